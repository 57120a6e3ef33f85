#!/usr/bin/env bash
# Peak memory (maximum resident set, GNU time's "Maximum resident set size") and outcome of
# the platform's and the catalog's listings when the service answers with one page whose text
# is small beside what its records hold (bench/listing_fake.py's shapes): empty objects,
# objects of members no record declares, one record whose declared list holds the whole page,
# records of long names. Each binary given runs every case, one line each, so that two builds
# can be set side by side; the bound of a listing is 1 GiB.
#
#   bench/listing_peak_bench.sh [ZT_BINARY...]
#
# Default: build-release/zt. CASES lists the cases as "COMMAND|SHAPE|BYTES;..." (default
# below).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
if (($# == 0)); then set -- "$root/build-release/zt"; fi
default_cases="resource service-instances|empty|3000000;resource service-instances|empty|9000000;\
resource service-instances|empty|30000000;resource groups|undeclared|20000000;\
resource groups|undeclared|30000000;resource groups|empty|30000000;\
resource groups|members|30000000;resource service-instances|members|30000000;\
resource groups|nested|30000000;resource service-instances|nested|30000000;\
catalog search|nested|3000000;catalog search|nested|30000000;catalog search|empty|30000000;\
catalog search|undeclared|30000000;resource service-instances|strings|300000000;\
resource groups|strings|300000000"
cases=${CASES:-$default_cases}

python=python3
# shellcheck source=bench/fake_servers.sh
. "$root/bench/fake_servers.sh"

printf '%-28s %-10s %7s  %-10s %9s %6s %5s  %s\n' listing shape "MB" binary "peak MB" s exit \
  "last line"
IFS=';' read -ra all <<<"$cases"
for one in "${all[@]}"; do
  IFS='|' read -r listing shape size <<<"$one"
  home=$work/${listing// /-}-$shape-$size
  start_server "$home" listing_fake.py "$listing" 1 "shape:$shape:$size"
  for zt in "$@"; do
    code=0
    # shellcheck disable=SC2086
    ZANTREL_HOME="$home" HOME="$home" SSL_CERT_FILE="$work/cert.pem" \
      RESOURCE_CONTROLLER_ENDPOINT="https://localhost:$port" \
      RESOURCE_CATALOG_ENDPOINT="https://localhost:$port" \
      /usr/bin/time -v -o "$work/time" "$zt" $listing >"$work/out" 2>"$work/err" || code=$?
    peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time")
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/time")
    # Failures go to standard output for some commands: keep the last line of either.
    printf '%-28s %-10s %7.1f  %-10s %9.1f %6s %5d  %s\n' "$listing" "$shape" \
      "$(echo "$size / 1000000" | bc -l)" "$(basename "$(dirname "$zt")")" \
      "$(echo "$peak / 1024" | bc -l)" "${wall##*:}" "$code" \
      "$(cat "$work/out" "$work/err" | grep -v '^ *$' | tail -n 1 | head -c 90)"
  done
  stop_server
done
