#!/usr/bin/env bash
# Installs the dependencies, builds zt and runs it with the given arguments.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh" >&2
cmake -S "$here" -B "$here/build" -G Ninja -DZT_BUILD_TESTS=OFF >/dev/null
cmake --build "$here/build" --target zt >&2
exec "$here/build/zt" "$@"
