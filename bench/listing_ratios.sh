#!/usr/bin/env bash
# The large listings side by side with their yardsticks, one line each: zt, a Python script
# that does the same (fetch, json.loads, the table; bench/listing_python.py) and the bare
# receiving of the same replies, against the local HTTPS stand-ins (bench/listing_fake.py,
# bench/sk_listing_fake.py). Prints the ratios the listings are held to:
#   CPU     zt's user+system time / the Python script's           (goal: at most 0.3)
#   memory  zt's peak resident set / the bytes of all its replies (goal: at most 3)
#   wall    zt's elapsed time / the receiving's
#
#   bench/listing_ratios.sh [ZT_BINARY]
#
# Default: build-release/zt. COUNT records per listing (default 100,000), PAGES pages for
# the platform's paged listings (default 1,000), RUNS rounds in which zt, the script and the
# receiving take turns, the best of each kept (default 3). ONLY=WORD keeps the listings whose command holds WORD.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build-release/zt}
count=${COUNT:-100000}
pages=${PAGES:-1000}
runs=${RUNS:-3}
only=${ONLY:-}
script=$root/bench/listing_python.py
# The interpreter itself: a version manager's shim in front of it would be timed too.
python=$(python3 -c 'import sys; print(sys.executable)')

# shellcheck source=bench/fake_servers.sh
. "$root/bench/fake_servers.sh"

# once COMMAND...: one run as "wall cpu peak_kib", the CPU time (user and system, of the
# command and the children it waited for) to the microsecond: a listing takes a fifth of a
# second, so time's hundredths would move a ratio by 0.02.
timer='
import resource, subprocess, sys, time
start = time.monotonic()
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
wall = time.monotonic() - start
used = resource.getrusage(resource.RUSAGE_CHILDREN)
print("%.3f %.4f %d" % (wall, used.ru_utime + used.ru_stime, used.ru_maxrss))
'
once() {
  "$python" -c "$timer" "$@"
}

# keep NAME WALL CPU PEAK: NAME_wall, NAME_cpu and NAME_peak become the least seen of each.
keep() {
  local name=$1 value old k
  shift
  for k in wall cpu peak; do
    value=$1
    shift
    old=${name}_$k
    if [ -z "${!old:-}" ] || (($(echo "$value < ${!old}" | bc))); then
      printf -v "$old" %s "$value"
    fi
  done
}

printf '%-28s %9s %7s %7s %8s %7s %7s %7s   %6s %7s %6s\n' listing "reply MB" "zt s" \
  "zt CPU" "zt MB" "py CPU" "py MB" "recv s" CPU memory wall
# measure NAME PAGES ZT_ARGS...: one line of figures for a listing whose stand-in is up.
measure() {
  local name=$1 listing_pages=$2
  shift 2
  # Set by keep, which sees them as the caller's: not all of them are printed.
  # shellcheck disable=SC2034
  local bytes zt_wall zt_cpu zt_peak py_wall py_cpu py_peak recv_wall recv_cpu recv_peak
  bytes=$("$python" "$script" receive "$name" "$port" "$work/cert.pem" "$listing_pages")
  # A run that fails or prints no row is no figure.
  local lines
  lines=$("$zt" "$@" | wc -l)
  if ((lines < count / 2)); then
    echo "$name: zt printed $lines lines for $count records" >&2
    exit 1
  fi
  # The three take turns, RUNS rounds, each keeping its best: a change in the machine's load
  # during the rounds weighs on all three alike.
  local i
  for ((i = 0; i < runs; i++)); do
    # shellcheck disable=SC2046
    keep zt $(once "$zt" "$@")
    # shellcheck disable=SC2046
    keep py $(once "$python" "$script" table "$name" "$port" "$work/cert.pem")
    # shellcheck disable=SC2046
    keep recv $(once "$python" "$script" receive "$name" "$port" "$work/cert.pem" "$listing_pages")
  done
  awk -v n="$name" -v b="$bytes" -v zw="$zt_wall" -v zc="$zt_cpu" -v zp="$zt_peak" \
    -v pc="$py_cpu" -v pp="$py_peak" -v rw="$recv_wall" 'BEGIN {
      mb = 1024 * 1024
      printf "%-28s %9.1f %7.2f %7.3f %8.1f %7.3f %7.1f %7.2f   %5.2fx %6.2fx %5.2fx\n",
        n, b / mb, zw, zc, zp * 1024 / mb, pc, pp * 1024 / mb, rw,
        zc / (pc > 0 ? pc : 0.01), zp * 1024 / b, zw / (rw > 0 ? rw : 0.01)
    }'
}

wanted() { [ -z "$only" ] || [[ $1 == *"$only"* ]]; }

for listing in "iam api-keys" "resource service-instances" "catalog search"; do
  wanted "$listing" || continue
  home=$work/${listing// /-}
  start_server "$home" listing_fake.py "$listing" "$count" "$pages"
  # shellcheck disable=SC2086
  ZANTREL_HOME="$home" HOME="$home" SSL_CERT_FILE="$work/cert.pem" \
    RESOURCE_CONTROLLER_ENDPOINT="https://localhost:$port" \
    RESOURCE_CATALOG_ENDPOINT="https://localhost:$port" \
    measure "$listing" "$pages" $listing
  stop_server
done

if wanted "sk vs list" || wanted "sk block volume-list" || wanted "sk dns record-list"; then
  home=$work/sk
  start_server "$home" sk_listing_fake.py "$count"
  export ZANTREL_HOME="$home" HOME="$home" SSL_CERT_FILE="$work/cert.pem"
  export ENV_SK_API_ENDPOINT="https://localhost:$port/rest/v3.1"
  "$zt" --version >/dev/null
  if wanted "sk vs list"; then measure "sk vs list" 1 sk vs list; fi
  if wanted "sk block volume-list"; then measure "sk block volume-list" 1 sk block volume-list; fi
  if wanted "sk dns record-list"; then
    measure "sk dns record-list" 1 sk dns record-list example.com
  fi
  stop_server
fi
echo "goals: CPU at most 0.30x, memory at most 3.00x"
