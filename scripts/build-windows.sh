#!/usr/bin/env bash
# Cross-builds zt.exe and the Windows tests for 64-bit Windows in build-windows/, with
# Debian's MinGW-w64 toolchain (install it with scripts/install-deps.sh --windows).
# The build tools that run during the build come from the native build in build/ when it is
# this tree's, else from one of their own in build-windows/host.
# Extra CMake options: ZT_WINDOWS_CMAKE_ARGS. Targets: the arguments (default: all).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${ZT_WINDOWS_BUILD_DIR:-$here/build-windows}"
jobs="${ZT_JOBS:-$(nproc)}"
pugixml="$(ls -d "$here"/build-windows-deps/pugixml-*/ 2>/dev/null | head -n 1 || true)"
re2="$(ls -d "$here"/build-windows-deps/re2-*/ 2>/dev/null | head -n 1 || true)"
ldns="$(ls -d "$here"/build-windows-deps/ldns-*/ 2>/dev/null | head -n 1 || true)"
if [ -z "$pugixml" ] || [ -z "$re2" ] || [ -z "$ldns" ]; then
  echo "pugixml's, RE2's or ldns's source is missing: run scripts/install-deps.sh --windows" >&2
  exit 1
fi

# ldns builds with its own configure script, in a copy (the build writes into its tree), as
# the zone-file reader only: no DNSSEC, so no OpenSSL. Its headers forget the socket headers
# that the Windows build needs first, hence the forced includes.
ldns_build="$out/ldns"
if [ ! -f "$ldns_build/.libs/libldns.a" ]; then
  rm -rf "$ldns_build" && mkdir -p "$out" && cp -a "${ldns%/}" "$ldns_build"
  (cd "$ldns_build" &&
    ./configure --host=x86_64-w64-mingw32 --disable-shared --enable-static --without-ssl \
      --disable-sha2 --disable-gost --disable-ecdsa --disable-dane --disable-ed25519 \
      --disable-ed448 --without-drill --without-examples >"$out/ldns-configure.log" 2>&1 &&
    make -j "$jobs" lib CFLAGS="-O2 -w" \
      CPPFLAGS="-I. -DHAVE_CONFIG_H -include winsock2.h -include ws2tcpip.h -include time.h" \
      >"$out/ldns-make.log" 2>&1) || {
    echo "ldns did not build for Windows; see $out/ldns-configure.log and $out/ldns-make.log" >&2
    exit 1
  }
fi

# The host tools come from the native build in build/ when it is this tree's (test.sh made
# it): building their target there brings them up to date with these sources, and costs
# nothing when they are. Otherwise (no native build, or one of another checkout) they get a
# native build of their own in build-windows/host.
native="${ZT_NATIVE_BUILD_DIR:-$here/build}"
native_home="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$native/CMakeCache.txt" 2>/dev/null || true)"
if [ -n "$native_home" ] && [ "$(cd "$native_home" 2>/dev/null && pwd -P)" = "$(cd "$here" && pwd -P)" ]; then
  host="$native"
else
  host="$out/host"
  cmake -S "$here" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZT_BUILD_TESTS=OFF \
    -DZT_DEBUG_INFO=OFF >/dev/null
fi
cmake --build "$host" -j "$jobs" --target zt_host_tools

# shellcheck disable=SC2086
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
  -DZT_HOST_TOOLS_DIR="$host/tools" -DZT_PUGIXML_SOURCE_DIR="${pugixml%/}" -DZT_RE2_SOURCE_DIR="${re2%/}" \
  -DZT_LDNS_INCLUDE_DIR="$ldns_build" -DZT_LDNS_ARCHIVE="$ldns_build/.libs/libldns.a" \
  -DZT_BUILD_TESTS=ON -DZT_WERROR=ON -DZT_DEBUG_INFO=OFF ${ZT_WINDOWS_CMAKE_ARGS:-} >/dev/null
cmake --build "$out" -j "$jobs" ${1:+--target "$@"}
