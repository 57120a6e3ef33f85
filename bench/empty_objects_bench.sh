#!/usr/bin/env bash
# Peak memory (maximum resident set, GNU time), time and outcome of the listings when the
# service answers with one page or reply of empty objects ({},{},... and XML-RPC's
# <value><struct></struct></value>) of SIZE bytes, whose records take far more than their
# text: the platform's and the catalog's paged listings (bench/listing_fake.py) and an
# infrastructure listing over REST and XML-RPC (bench/sk_huge_reply_fake.py).
#
#   bench/empty_objects_bench.sh [ZT_BINARY]
#
# Default: build-release/zt. SIZES lists the sizes in bytes (default "20000000 60000000").
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build-release/zt}
sizes=${SIZES:-20000000 60000000}

python=python3
# shellcheck source=bench/fake_servers.sh
. "$root/bench/fake_servers.sh"

# run NAME ZT_ARGS...: one line: peak, time, exit code and the first line of the failure.
run() {
  local name=$1 code=0
  shift
  /usr/bin/time -o "$work/time" -f "%M %e" "$zt" "$@" >/dev/null 2>"$work/err" || code=$?
  read -r peak seconds < <(tail -n 1 "$work/time")
  printf '%-34s peak %7.1f MB  %6.2f s  exit %d  %s\n' "$name" "$(echo "$peak / 1024" | bc -l)" \
    "$seconds" "$code" "$(grep -v '^ *$' "$work/err" | tail -n 1 | head -c 110)"
}

for size in $sizes; do
  for listing in "resource groups" "resource service-instances" "iam api-keys" "catalog search"; do
    home=$work/${listing// /-}
    start_server "$home" listing_fake.py "$listing" 1 "empty:$size"
    # Failures go to standard output for these commands: keep its last line.
    code=0
    ZANTREL_HOME="$home" HOME="$home" SSL_CERT_FILE="$work/cert.pem" \
      RESOURCE_CONTROLLER_ENDPOINT="https://localhost:$port" \
      RESOURCE_CATALOG_ENDPOINT="https://localhost:$port" \
      /usr/bin/time -o "$work/time" -f "%M %e" "$zt" $listing >"$work/out" 2>"$work/err" || code=$?
    read -r peak seconds < <(tail -n 1 "$work/time")
    printf '%-34s peak %7.1f MB  %6.2f s  exit %d  %s\n' "$listing, $size bytes" \
      "$(echo "$peak / 1024" | bc -l)" "$seconds" "$code" \
      "$(cat "$work/out" "$work/err" | grep -v '^ *$' | tail -n 1 | head -c 110)"
    stop_server
  done
  (
    export ITEM=empty DECLARED=1
    home=$work/sk
    start_server "$home" sk_huge_reply_fake.py "$size"
    export ZANTREL_HOME="$home" HOME="$home" SSL_CERT_FILE="$work/cert.pem"
    for endpoint in "https://localhost:$port/rest/v3.1" "https://localhost:$port/xmlrpc/v3.1/"; do
      case $endpoint in */xmlrpc/*) transport=XML-RPC ;; *) transport=REST ;; esac
      ENV_SK_API_ENDPOINT=$endpoint run "sk dns zone-list $transport, $size bytes" sk dns zone-list
    done
    stop_server
  )
done
