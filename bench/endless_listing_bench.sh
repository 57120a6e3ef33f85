#!/bin/sh
# Peak memory of a listing command against a local HTTPS stand-in whose pages never end:
# every page of COUNT records (default 2,000) links a new one, so the walk runs until one of
# its bounds stops it. Prints how the run ended (exit code and its last line), the requests
# it sent and the maximum resident set from GNU time.
#
#   bench/endless_listing_bench.sh "NAMESPACE COMMAND" [ZT_BINARY]
#
# KIND as for listing_bench.sh ("resource service-instances", "catalog search", ...).
# Default binary: build-release/zt. LAST=N makes the stand-in fail every page after the Nth,
# for a binary without a bound of bytes, which would otherwise run to 10,000 pages.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
kind=$1
zt=${2:-$root/build-release/zt}
count=${COUNT:-2000}

work=$(mktemp -d)
server=""
trap 'if [ -n "$server" ]; then kill "$server"; fi; rm -rf "$work"' EXIT
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost \
  -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
python3 "$root/bench/listing_fake.py" "$work" "$work/cert.pem" "$work/key.pem" \
  "$kind" "$count" "endless${LAST:+:$LAST}" >"$work/port" &
server=$!
while [ ! -s "$work/port" ]; do sleep 0.1; done
port=$(head -n 1 "$work/port")

export ZANTREL_HOME="$work" HOME="$work" SSL_CERT_FILE="$work/cert.pem"
export RESOURCE_CONTROLLER_ENDPOINT="https://localhost:$port"
export RESOURCE_CATALOG_ENDPOINT="https://localhost:$port"
: >"$work/requests.log"
code=0
# shellcheck disable=SC2086
/usr/bin/time -v -o "$work/time" "$zt" $kind >"$work/out" 2>&1 || code=$?
echo "zt $kind ($count records a page, endless): exit $code after $(wc -l <"$work/requests.log") requests"
grep -v '^$' "$work/out" | tail -n 1
grep -E 'Maximum resident set size|Elapsed \(wall clock\)' "$work/time"
