#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs each for a given time, one after another, at low priority.
#
#   fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]     (default: 60 seconds, every target)
#   fuzz/run.sh --check
#
# --check (CI's clang pass) only compiles, syntax-only and with warnings as errors, the
# targets and the sources of zt they are built from, with the flags of a fuzz build, into
# build-clang-check/: it fails when clang refuses any of them, and builds and runs nothing.
#
# Each target runs over a working copy of its corpus (build-fuzz/work/<target>/) seeded
# with the checked-in fuzz/corpus/<target>/; crashes and property failures are written to
# build-fuzz/crashes/<target>/. Add a crash input to fuzz/corpus/<target>/ once it is
# fixed, so the ordinary test command replays it. Environment: CLANG (default clang++-16),
# JOBS (build jobs, default 4), PARALLEL (targets run at once, default 1).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="$root/build-fuzz"
check=""
if [ "${1:-}" = "--check" ]; then
  check=yes
  build="$root/build-clang-check"
  shift
fi
seconds="${1:-60}"
shift || true
clang="${CLANG:-clang++-16}"
jobs="${JOBS:-4}"
parallel="${PARALLEL:-1}"

if ! command -v "$clang" > /dev/null; then
  echo "fuzz/run.sh: $clang not found (install clang-16, see scripts/install-deps.sh --fuzz)" >&2
  exit 1
fi
# clang 16 with the libstdc++ of Debian 12 offers std::expected only when told the concepts
# level that library expects; clang 14 has no usable std::expected at all.
flags="-U__cpp_concepts -D__cpp_concepts=202002L -g -O1 -fno-omit-frame-pointer"
flags+=" -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined"
# Everything a run writes stays in the build directory: the checkout is left as it was.
mkdir -p "$build"
options=()
[ -n "$check" ] && options=(-DZT_FUZZ_SYNTAX_ONLY=ON -DZT_WERROR=ON)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_CXX_FLAGS="$flags" \
  -DZT_BUILD_TESTS=OFF -DZT_BUILD_FUZZERS=ON -DZT_LEAN_STARTUP=OFF "${options[@]}" \
  > "$build/configure.log"
if [ -n "$check" ]; then
  # Every refusal at once (-k 0), not only the first.
  cmake --build "$build" -j "$jobs" --target zt_fuzz_syntax_check -- -k 0
  exit
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$here"/targets/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
run_target() {
  local target="$1"
  local work="$build/work/$target"
  local crashes="$build/crashes/$target"
  local log="$build/$target.log"
  mkdir -p "$work" "$crashes"
  cp -n "$here/corpus/$target"/* "$work/" 2> /dev/null || true
  local result="clean"
  local started=$SECONDS
  nice -n 19 "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" \
    "$work" > "$log" 2>&1 || result="FAILED"
  local runs
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
  echo "$target: $result, $runs executions in $((SECONDS - started))s, corpus $(ls "$work" | wc -l) inputs (log: $log)"
  [ "$result" = "clean" ]
}

echo "fuzzing ${#targets[@]} targets for ${seconds}s each, $parallel at a time"
status=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$parallel" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  run_target "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
