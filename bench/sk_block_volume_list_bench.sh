#!/bin/sh
# Whole-process figures of "zt sk block volume-list --sortby bytes_used" over COUNT volumes
# (default 10,000) in one reply from the local HTTPS stand-in (bench/sk_listing_fake.py):
# time with hyperfine, peak memory (maximum resident set) with GNU time. SPACE=file runs the
# same listing under "sk file".
#
#   bench/sk_block_volume_list_bench.sh [ZT_BINARY]
#
# Default: build-release/zt. RUNS sets the hyperfine runs.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build-release/zt}
runs=${RUNS:-20}
count=${COUNT:-10000}
space=${SPACE:-block}

. "$root/bench/sk_fake.sh"
: >"$work/requests.log"
lines=$("$zt" sk "$space" volume-list --sortby bytes_used | wc -l)
requests=$(wc -l <"$work/requests.log")
echo "zt sk $space volume-list printed $lines lines ($count volumes) with $requests requests"

hyperfine -N --warmup 2 --runs "$runs" \
  --command-name "zt sk $space volume-list --sortby bytes_used ($count volumes)" \
  "$zt sk $space volume-list --sortby bytes_used"
/usr/bin/time -f "--sortby bytes_used: peak memory %M KiB, elapsed %e s" \
  "$zt" sk "$space" volume-list --sortby bytes_used >/dev/null
