#!/bin/sh
# Whole-process time of "zt sk vs create --test" (the flag check, the template and one
# generateOrderTemplate call) against the local HTTPS stand-in of the infrastructure API
# (bench/sk_listing_fake.py), and of the same order written to a file with --export (no
# request at all), with hyperfine.
#
#   bench/sk_vs_create_bench.sh [ZT_BINARY]
#
# Default: build-release/zt. RUNS sets the hyperfine runs.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build-release/zt}
runs=${RUNS:-50}
count=0

. "$root/bench/sk_fake.sh"
order="-H web -D example.com -c 2 -m 4096 -d dal10 -o ORVANE_LATEST --disk 25 --disk 100 -k 7"
"$zt" sk vs create $order --test
hyperfine -N --warmup 3 --runs "$runs" \
  --command-name "zt sk vs create --test" "$zt sk vs create $order --test" \
  --command-name "zt sk vs create --export" "$zt sk vs create $order --export $work/vs.json"
