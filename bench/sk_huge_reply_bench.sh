#!/bin/sh
# Peak memory (maximum resident set, GNU time) and exit code of "zt sk dns zone-list" when
# the infrastructure API answers with one reply of SIZE bytes (default 500 MB), over REST
# and over XML-RPC, with a declared length and without one (the reply then ends when the
# connection closes), from a local HTTPS stand-in (bench/sk_huge_reply_fake.py).
#
#   bench/sk_huge_reply_bench.sh [ZT_BINARY]
#
# Default: build-release/zt.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build-release/zt}
size=${SIZE:-500000000}

for declared in 1 0; do
  (
    export DECLARED=$declared
    fake=sk_huge_reply_fake.py count=$size
    . "$root/bench/sk_fake.sh"
    for endpoint in "https://localhost:$port/rest/v3.1" "https://localhost:$port/xmlrpc/v3.1/"; do
      case $endpoint in */xmlrpc/*) transport=XML-RPC ;; *) transport=REST ;; esac
      case $declared in 1) how="declared length" ;; *) how="no declared length" ;; esac
      code=0
      ENV_SK_API_ENDPOINT=$endpoint /usr/bin/time -o "$work/time" -f "%M KiB, %e s" \
        "$zt" sk dns zone-list >/dev/null 2>"$work/err" || code=$?
      echo "$transport, $size bytes, $how: peak $(tail -n 1 "$work/time"), exit $code: $(head -c 200 "$work/err" | tr '\n' ' ')"
    done
  )
done
