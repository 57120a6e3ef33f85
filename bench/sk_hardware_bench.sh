#!/bin/sh
# Whole-process figures of "zt sk hardware create-options" and "zt sk hardware create
# --test" (five extras) over a bare-metal package of COUNT items (default 3,000, a multiple
# of ten) with 20 prices each, from a local HTTPS stand-in of the infrastructure API
# (bench/sk_hardware_fake.py): time with hyperfine, peak memory (maximum resident set) with
# GNU time.
#
#   bench/sk_hardware_bench.sh [ZT_BINARY]
#
# Default: build-release/zt. RUNS sets the hyperfine runs.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build-release/zt}
runs=${RUNS:-20}
count=${COUNT:-3000}
fake=sk_hardware_fake.py

. "$root/bench/sk_fake.sh"
# The items the order names lie near the end of the list, so every search walks it.
item() { printf 'ITEM_%05d' $((count - $1)); }
os=$(printf 'OS_%05d' $((count - 7)))
create="$zt sk hardware create --test -s PRESET_07 -H web1 -D example.com -o $os -d dc29 -p 1000 \
-e $(item 4) -e $(item 3) -e $(item 2) -e $(item 14) -e $(item 13)"

: >"$work/requests.log"
lines=$($create | wc -l)
echo "zt sk hardware create --test printed $lines lines with $(wc -l <"$work/requests.log") requests"
lines=$("$zt" sk hardware create-options | wc -l)
echo "zt sk hardware create-options printed $lines lines ($count items)"

hyperfine -N --warmup 2 --runs "$runs" \
  --command-name "zt sk hardware create-options ($count items)" "$zt sk hardware create-options" \
  --command-name "zt sk hardware create --test, five extras ($count items)" "$create"
/usr/bin/time -f "create-options: peak memory %M KiB, elapsed %e s" \
  "$zt" sk hardware create-options >/dev/null
# shellcheck disable=SC2086
/usr/bin/time -f "create --test: peak memory %M KiB, elapsed %e s" $create >/dev/null
