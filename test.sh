#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite (in build/).
# ZT_CMAKE_ARGS adds configuration options (the CI build sets -DZT_WERROR=ON).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh"
jobs="$(nproc)"
# shellcheck disable=SC2086
cmake -S "$here" -B "$here/build" -G Ninja -DZT_BUILD_TESTS=ON ${ZT_CMAKE_ARGS:-}
cmake --build "$here/build" -j "$jobs"
cd "$here/build"
ctest --output-on-failure -j "$jobs" --timeout 300
