#!/usr/bin/env bash
# Installs the dependencies, builds zt and runs it with the given arguments.
# Builds in build-run/, apart from the test build of test.sh (build/), so neither
# reconfigures the other and a plain ctest in build/ never runs stale binaries.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh" >&2
cmake -S "$here" -B "$here/build-run" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZT_BUILD_TESTS=OFF >/dev/null
cmake --build "$here/build-run" --target zt >&2
exec "$here/build-run/zt" "$@"
