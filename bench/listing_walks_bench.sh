#!/usr/bin/env bash
# Peak memory (maximum resident set, GNU time's "Maximum resident set size") and outcome of
# the walks that keep a whole listing of many pages (resource groups, all service keys) from
# bench/listing_fake.py: large pages, many small ones, and listings on either side of the
# bound of 1 GiB. Each binary given runs every case, one line each, with a digest of what it
# printed, so that two builds can be set side by side and their output compared.
# INSTRUCTIONS=1 counts each run's instructions instead (valgrind's callgrind), for the
# listings of bench/listing_bench.sh's size (default cases below).
#
#   bench/listing_walks_bench.sh [ZT_BINARY...]
#
# Default: build-release/zt. CASES lists the cases as "COMMAND|COUNT|PAGES|RECORD;..." (RECORD
# as listing_fake.py takes it: empty for the kind's own records).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
if (($# == 0)); then set -- "$root/build-release/zt"; fi
# 3,567,246 records of one short name in ten pages take the bound all but a few bytes; one
# more passes it. 947,020 service keys in 4 pages are as near below it (947,021 pass it).
default_cases="resource groups|100000|100|full;resource groups|1000000|10|name;\
resource groups|3000000|3000|undeclared;resource groups|3567246|10|name;\
resource groups|3567247|10|name;resource service-keys|1000000|10|own;\
resource service-keys|947020|4|own"
instruction_cases="resource groups|20000|100|;resource groups|20000|100|full;\
resource groups|20000|20|full;resource service-keys|10000|100|;resource service-keys|20000|100|"
if [ -n "${INSTRUCTIONS:-}" ]; then
  command -v valgrind >/dev/null || { echo "valgrind is needed (scripts/install-deps.sh)" >&2; exit 1; }
  default_cases=$instruction_cases
fi
cases=${CASES:-$default_cases}

python=python3
# shellcheck source=bench/fake_servers.sh
. "$root/bench/fake_servers.sh"

if [ -n "${INSTRUCTIONS:-}" ]; then figure="M instr"; else figure="peak MB"; fi
printf '%-22s %8s %5s %-10s  %-20s %9s %6s %5s %-8s  %s\n' listing records pages record \
  binary "$figure" s exit output "last line"
IFS=';' read -ra all <<<"$cases"
for one in "${all[@]}"; do
  IFS='|' read -r listing count pages record <<<"$one"
  home=$work/${listing// /-}-$count-$pages-$record
  # shellcheck disable=SC2086
  start_server "$home" listing_fake.py "$listing" "$count" "$pages" $record
  for zt in "$@"; do
    code=0
    measure=(/usr/bin/time -v -o "$work/time")
    if [ -n "${INSTRUCTIONS:-}" ]; then
      measure=(valgrind --tool=callgrind --callgrind-out-file=/dev/null --log-file="$work/log")
    fi
    # shellcheck disable=SC2086
    ZANTREL_HOME="$home" HOME="$home" SSL_CERT_FILE="$work/cert.pem" \
      RESOURCE_CONTROLLER_ENDPOINT="https://localhost:$port" \
      "${measure[@]}" "$zt" $listing >"$work/out" 2>"$work/err" || code=$?
    if [ -n "${INSTRUCTIONS:-}" ]; then
      shown=$(sed -n 's/^==[0-9]*== Collected : \([0-9]*\).*/\1/p' "$work/log" | tail -n 1)
      shown=$(echo "$shown / 1000000" | bc -l)
      wall=-
    else
      shown=$(echo "$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time") / 1024" |
        bc -l)
      wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/time")
      wall=${wall##*:}
    fi
    digest=$(cat "$work/out" "$work/err" | md5sum | head -c 8)
    # Failures go to standard output for some commands: keep the last line of either.
    # The binary by its build's folder and the one above it.
    build=$(dirname "$zt")
    printf '%-22s %8d %5d %-10s  %-20s %9.1f %6s %5d %-8s  %s\n' "$listing" "$count" "$pages" \
      "${record:--}" "$(basename "$(dirname "$build")")/$(basename "$build")" "$shown" "$wall" \
      "$code" "$digest" \
      "$(cat "$work/out" "$work/err" | grep -v '^ *$' | tail -n 1 | head -c 70)"
  done
  stop_server
done
