#!/usr/bin/env bash
# Installs the dependencies, builds zt and runs it with the given arguments.
# Builds in build-run/, apart from the test build of test.sh (build/), so neither
# reconfigures the other and a plain ctest in build/ never runs stale binaries.
# A warm run costs the build's no-op check and zt itself: the packages are checked once
# (again when scripts/install-deps.sh changes or packages come and go), and the build is
# configured once (ninja configures it again itself when the build files change).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$here/build-run"
"$here/scripts/install-deps.sh" --stamp "$build/dependencies.stamp" >&2
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZT_BUILD_TESTS=OFF >/dev/null
fi
# Ninja itself rather than through "cmake --build", which only adds a start of cmake; in the
# build directory, where ninja does not announce entering it.
(cd "$build" && exec ninja zt) >&2
exec "$build/zt" "$@"
