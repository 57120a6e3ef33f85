#!/usr/bin/env bash
# Cross-builds zt.exe and the Windows tests for 64-bit Windows in build-windows/, with
# Debian's MinGW-w64 toolchain (install it with scripts/install-deps.sh --windows).
# The build tools that run during the build come from a native build in build-windows/host.
# Extra CMake options: ZT_WINDOWS_CMAKE_ARGS. Targets: the arguments (default: all).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${ZT_WINDOWS_BUILD_DIR:-$here/build-windows}"
jobs="${ZT_JOBS:-$(nproc)}"
pugixml="$(ls -d "$here"/build-windows-deps/pugixml-*/ 2>/dev/null | head -n 1 || true)"
re2="$(ls -d "$here"/build-windows-deps/re2-*/ 2>/dev/null | head -n 1 || true)"
if [ -z "$pugixml" ] || [ -z "$re2" ]; then
  echo "pugixml's or RE2's source is missing: run scripts/install-deps.sh --windows" >&2
  exit 1
fi

cmake -S "$here" -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZT_BUILD_TESTS=OFF \
  -DZT_DEBUG_INFO=OFF >/dev/null
cmake --build "$out/host" -j "$jobs" --target zt_host_tools

# shellcheck disable=SC2086
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
  -DZT_HOST_TOOLS_DIR="$out/host/tools" -DZT_PUGIXML_SOURCE_DIR="${pugixml%/}" -DZT_RE2_SOURCE_DIR="${re2%/}" \
  -DZT_BUILD_TESTS=ON -DZT_WERROR=ON -DZT_DEBUG_INFO=OFF ${ZT_WINDOWS_CMAKE_ARGS:-} >/dev/null
cmake --build "$out" -j "$jobs" ${1:+--target "$@"}
