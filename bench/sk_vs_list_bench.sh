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

work=$(mktemp -d)
server=""
trap 'if [ -n "$server" ]; then kill "$server"; fi; rm -rf "$work"' EXIT
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost \
  -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
python3 "$root/bench/sk_listing_fake.py" "$work" "$work/cert.pem" "$work/key.pem" "$count" \
  >"$work/port" &
server=$!
while [ ! -s "$work/port" ]; do sleep 0.1; done
port=$(head -n 1 "$work/port")

export ZANTREL_HOME="$work" HOME="$work" SSL_CERT_FILE="$work/cert.pem"
export ENV_SK_API_ENDPOINT="https://localhost:$port/rest/v3.1"
"$zt" --version >/dev/null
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
