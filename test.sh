#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite (in build/).
# ZT_CMAKE_ARGS adds configuration options (the CI build sets -DZT_WERROR=ON). The packages
# are checked once per build tree, as in run.sh (a fresh clone always checks them). It prints
# the time of the build (with the packages' check and the configuration) and of the tests.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh" --stamp "$here/build/dependencies.stamp"
jobs="$(nproc)"
# shellcheck disable=SC2086
cmake -S "$here" -B "$here/build" -G Ninja -DZT_BUILD_TESTS=ON ${ZT_CMAKE_ARGS:-}
cmake --build "$here/build" -j "$jobs"
echo "== Linux build: ${SECONDS} s"
start=$SECONDS
cd "$here/build"
# Most tests wait (on child processes, time-outs, servers) rather than compute: four per core
# keep the cores busy; on two cores the suite passed the same at this many, in half the time.
ctest --output-on-failure -j "$((4 * jobs))" --timeout 300
echo "== Linux tests: $((SECONDS - start)) s"
