#!/bin/sh
# Start-up cost of a fixed list of command lines, in figures that do not depend on the
# machine's load: instructions (valgrind's callgrind; the process itself, a built-in plug-in's
# child process on a line of its own) and page faults (minor and major: perf stat where perf
# works, the mean of FAULT_RUNS runs (default 10: one run varies by a few), else /usr/bin/time,
# whose own fork adds about 20; the header line says which).
# Every line runs against a fresh configuration directory without a login, so a command
# stops at its first requirement. The third column leaves out the signing of the usage
# record a command run ends with (OpenSSL's first HMAC), which comes after the command.
#
#   bench/startup_instructions.sh [ZT_BINARY]
#
# Default: build-release/zt (cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
# -DZT_BUILD_TESTS=OFF && cmake --build build-release --target zt). HYPERFINE=1 adds one
# hyperfine run of /bin/true, "zt --version" and "zt help" (RUNS runs each, default 200).
# LOCALE=de_DE runs every line with that Locale setting (zt config --locale), to compare a
# language's start-up with en_US's.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build-release/zt}
command -v valgrind >/dev/null || { echo "valgrind is needed (scripts/install-deps.sh)" >&2; exit 1; }

home=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$home" "$out"' EXIT
export ZANTREL_HOME="$home" HOME="$home"
# The first run writes the configuration, so every measured run finds it in place.
"$zt" --version >/dev/null
if [ -n "${LOCALE:-}" ]; then
  "$zt" config --locale "$LOCALE" >/dev/null
fi

# "<all> <without the usage record>" in instructions.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" "$@" \
    >/dev/null 2>"$out/log" || true
  all=$(sed -n 's/^==[0-9]*== Collected : \([0-9]*\).*/\1/p' "$out/log" | tail -n 1)
  record=$(callgrind_annotate --inclusive=yes "$out/callgrind.out" 2>/dev/null |
    awk '/CommandRecoder::Stop/ { gsub(",", "", $1); print $1; exit }')
  echo "$all ${record:-0}"
}

if perf stat -e page-faults -x, -o /dev/null true >/dev/null 2>&1; then
  fault_counter="perf stat, mean of ${FAULT_RUNS:=10} runs"
else
  fault_counter="/usr/bin/time"
fi

page_faults() {
  if [ "$fault_counter" != "/usr/bin/time" ]; then
    perf stat -r "$FAULT_RUNS" -e page-faults -x, -o "$out/faults" "$@" >/dev/null 2>&1 || true
    awk -F, '$3 == "page-faults" { printf "%.0f\n", $1 }' "$out/faults"
  else
    /usr/bin/time -f '%R %F' -o "$out/faults" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$out/faults" | awk '{ print $1 + $2 }'
  fi
}

measure() {
  name=$1
  shift
  counts=$(instructions "$@")
  faults=$(page_faults "$@")
  echo "$counts" | awk -v name="$name" -v faults="$faults" \
    '{ printf "| `%s` | %.2f M | %.2f M | %d |\n", name, $1 / 1e6, ($1 - $2) / 1e6, faults }'
}

echo "| command line | instructions | without the usage record | page faults ($fault_counter) |"
echo "|---|---|---|---|"
measure "/bin/true" /bin/true
measure "zt --version" "$zt" --version
measure "zt help" "$zt" help
measure "zt account -h" "$zt" account -h
measure "zt account orgs -h" "$zt" account orgs -h
measure "zt account orgs" "$zt" account orgs
measure "zt iam api-keys" "$zt" iam api-keys
measure "zt plugin list" "$zt" plugin list
measure "zt sk init -h (the parent)" "$zt" sk init -h
measure "zt sk help" "$zt" sk help
measure "zt sk vs -h" "$zt" sk vs -h
measure "zt sk loadbal -h" "$zt" sk loadbal -h
(
  export ZANTREL_PLUGIN_NAMESPACE=sk
  measure "zt run-builtin skarneth init -h (the child)" "$zt" run-builtin skarneth init -h
)

if [ "${HYPERFINE:-0}" = 1 ] && command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 20 --runs "${RUNS:-200}" \
    --command-name "/bin/true" "/bin/true" \
    --command-name "zt --version" "$zt --version" \
    --command-name "zt help" "$zt help"
fi
