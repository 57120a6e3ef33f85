#!/bin/sh
# Whole-process figures of "zt iam service-ids" and "zt iam api-keys" over 10,000 records
# in 100 pages from a local HTTPS stand-in of the identity service: time with hyperfine,
# peak memory (maximum resident set) with GNU time, and the requests one run sends.
#
#   bench/iam_listing_bench.sh [ZT_BINARY]
#
# Default: build-release/zt. RUNS sets the hyperfine runs, COUNT and PAGES the listings.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build-release/zt}
runs=${RUNS:-20}
count=${COUNT:-10000}
pages=${PAGES:-100}

work=$(mktemp -d)
server=""
trap 'if [ -n "$server" ]; then kill "$server"; fi; rm -rf "$work"' EXIT
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost \
  -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
python3 "$root/bench/iam_listing_fake.py" "$work" "$work/cert.pem" "$work/key.pem" \
  "$count" "$pages" >"$work/port" &
server=$!
while [ ! -s "$work/port" ]; do sleep 0.1; done

export ZANTREL_HOME="$work" HOME="$work" SSL_CERT_FILE="$work/cert.pem"
for command in service-ids api-keys; do
  : >"$work/requests.log"
  lines=$("$zt" iam "$command" | wc -l)
  requests=$(wc -l <"$work/requests.log")
  echo "zt iam $command printed $lines lines ($count records in $pages pages)" \
    "with $requests requests"
  hyperfine -N --warmup 2 --runs "$runs" \
    --command-name "zt iam $command ($count records, $pages pages)" "$zt iam $command"
  /usr/bin/time -f "zt iam $command peak memory: %M KiB, elapsed %e s" \
    "$zt" iam "$command" >/dev/null
done
