#!/bin/sh
# Whole-process figures of "zt sk loadbal detail" of one load balancer of SERVERS virtual
# servers (default 200) of one service group of five services each, in one reply from the
# local HTTPS stand-in of the infrastructure API (bench/sk_listing_fake.py): time with
# hyperfine, peak memory (maximum resident set) with GNU time.
#
#   bench/sk_loadbal_detail_bench.sh [ZT_BINARY]
#
# Default: build-release/zt. RUNS sets the hyperfine runs.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build-release/zt}
runs=${RUNS:-20}
BALANCER_SERVERS=${SERVERS:-200}
export BALANCER_SERVERS

. "$root/bench/sk_fake.sh"
: >"$work/requests.log"
lines=$("$zt" sk loadbal detail 17 | wc -l)
echo "zt sk loadbal detail printed $lines lines ($BALANCER_SERVERS virtual servers of 5 services) with $(wc -l <"$work/requests.log") requests"
hyperfine -N --warmup 2 --runs "$runs" \
  --command-name "zt sk loadbal detail ($BALANCER_SERVERS virtual servers of 5 services)" \
  "$zt sk loadbal detail 17"
/usr/bin/time -f "peak memory %M KiB, elapsed %e s" "$zt" sk loadbal detail 17 >/dev/null
