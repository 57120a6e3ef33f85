#!/bin/sh
# Whole-process figures of "zt sk cdn load" of URLS content URLs (default 1,000) against a
# local HTTPS stand-in of the infrastructure API (bench/sk_listing_fake.py): the requests one
# load sends (a group of five URLs each) and a hyperfine timing of the load.
#
#   bench/sk_cdn_load_bench.sh [ZT_BINARY]
#
# Default: build-release/zt. RUNS sets the hyperfine runs (default 10).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build-release/zt}
runs=${RUNS:-10}
urls=${URLS:-1000}

. "$root/bench/sk_fake.sh"
python3 -c "import sys; print(' '.join('http://example.com/f%d.css' % i for i in range(int(sys.argv[1]))))" \
  "$urls" >"$work/urls"

: >"$work/requests.log"
# shellcheck disable=SC2046 # one argument per URL
"$zt" sk cdn load 5 $(cat "$work/urls") >"$work/out" 2>&1 || { tail -5 "$work/out"; exit 1; }
requests=$(grep -c "/loadContent.json" "$work/requests.log")
loaded=$(grep -c "^Content .* is loaded on CDN account 5\.$" "$work/out" || true)
echo "zt sk cdn load of $urls URLs: $loaded loaded lines with $requests requests"

hyperfine -N --warmup 2 --runs "$runs" --command-name "zt sk cdn load ($urls URLs)" \
  "$zt sk cdn load 5 $(cat "$work/urls")"
