#!/bin/sh
# Whole-process figures of a listing command ("resource service-keys", "resource
# service-instances", "iam service-ids", "iam api-keys", "catalog search" or "catalog
# locations", which reads COUNT geographies and then each one's tree) over 10,000
# records in 100 pages from a local HTTPS stand-in of the resource controller, the identity
# service or the global catalog: time with
# hyperfine, peak memory (maximum resident set) with GNU time, and the requests one run sends.
#
#   bench/listing_bench.sh "NAMESPACE COMMAND" [ZT_BINARY]
#
# Default: build-release/zt. RUNS sets the hyperfine runs, COUNT and PAGES the listing.
# PAGES=1 with a large COUNT makes one large reply: 76,000 service instances are a 60 MB
# page, 60,000 catalog entries a 50 MB one. Such a page is read in one pass (its records
# made while it is parsed), so the peak is about the body and the records: 76,000 instances
# peak near 230 MB (the records' own room is about 120 MB of it), 72,000 catalog entries near
# 250 MB.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
kind=$1
zt=${2:-$root/build-release/zt}
runs=${RUNS:-20}
count=${COUNT:-10000}
pages=${PAGES:-100}

work=$(mktemp -d)
server=""
trap 'if [ -n "$server" ]; then kill "$server"; fi; rm -rf "$work"' EXIT
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost \
  -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
python3 "$root/bench/listing_fake.py" "$work" "$work/cert.pem" "$work/key.pem" \
  "$kind" "$count" "$pages" >"$work/port" &
server=$!
while [ ! -s "$work/port" ]; do sleep 0.1; done
port=$(head -n 1 "$work/port")

export ZANTREL_HOME="$work" HOME="$work" SSL_CERT_FILE="$work/cert.pem"
export RESOURCE_CONTROLLER_ENDPOINT="https://localhost:$port"
export RESOURCE_CATALOG_ENDPOINT="https://localhost:$port"
: >"$work/requests.log"
# shellcheck disable=SC2086
lines=$("$zt" $kind | wc -l)
requests=$(wc -l <"$work/requests.log")
echo "zt $kind printed $lines lines ($count records in $pages pages) with $requests requests"

hyperfine -N --warmup 2 --runs "$runs" \
  --command-name "zt $kind ($count records, $pages pages)" "$zt $kind"
# shellcheck disable=SC2086
/usr/bin/time -f "peak memory: %M KiB, elapsed %e s" "$zt" $kind >/dev/null
