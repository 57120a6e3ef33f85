#!/bin/sh
# Whole-process figures of "zt sk securitygroup rule-list" over COUNT rules (default 10,000)
# in one reply from the local HTTPS stand-in of the infrastructure API
# (bench/sk_listing_fake.py), a third of them without remoteIp, so that sorting by it falls
# back to the rule ids for those pairs: time with hyperfine, peak memory (maximum resident
# set) with GNU time, by remoteIp and by the default id.
#
#   bench/sk_securitygroup_rule_list_bench.sh [ZT_BINARY]
#
# Default: build-release/zt. RUNS sets the hyperfine runs.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build-release/zt}
runs=${RUNS:-20}
count=${COUNT:-10000}

. "$root/bench/sk_fake.sh"
lines=$("$zt" sk securitygroup rule-list 1 --sortby remoteIp | wc -l)
echo "zt sk securitygroup rule-list printed $lines lines ($count rules)"

for sort in remoteIp id; do
  hyperfine -N --warmup 2 --runs "$runs" \
    --command-name "zt sk securitygroup rule-list --sortby $sort ($count rules)" \
    "$zt sk securitygroup rule-list 1 --sortby $sort"
  /usr/bin/time -f "--sortby $sort: peak memory %M KiB, elapsed %e s" \
    "$zt" sk securitygroup rule-list 1 --sortby "$sort" >/dev/null
done
