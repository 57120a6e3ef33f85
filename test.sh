#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh"
jobs="$(nproc)"
cmake -S "$here" -B "$here/build" -G Ninja -DZT_BUILD_TESTS=ON
cmake --build "$here/build" -j "$jobs"
cd "$here/build"
ctest --output-on-failure -j "$jobs" --timeout 300
