#!/bin/sh
# Whole-process figures of "zt sk vs list" over COUNT virtual servers (default 10,000) in one
# reply from a local HTTPS stand-in of the infrastructure API (bench/sk_listing_fake.py),
# sorted by host name (the default) and by public_ip: time with hyperfine, peak memory
# (maximum resident set) with GNU time.
#
#   bench/sk_vs_list_bench.sh [ZT_BINARY]
#
# Default: build-release/zt. RUNS sets the hyperfine runs.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build-release/zt}
runs=${RUNS:-20}
count=${COUNT:-10000}

. "$root/bench/sk_fake.sh"
: >"$work/requests.log"
lines=$("$zt" sk vs list | wc -l)
requests=$(wc -l <"$work/requests.log")
echo "zt sk vs list printed $lines lines ($count servers) with $requests requests"

for sort in hostname public_ip; do
  hyperfine -N --warmup 2 --runs "$runs" \
    --command-name "zt sk vs list --sortby $sort ($count servers)" "$zt sk vs list --sortby $sort"
  /usr/bin/time -f "--sortby $sort: peak memory %M KiB, elapsed %e s" \
    "$zt" sk vs list --sortby "$sort" >/dev/null
done
