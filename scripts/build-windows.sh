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

cmake -S "$here" -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZT_BUILD_TESTS=OFF \
  -DZT_DEBUG_INFO=OFF >/dev/null
cmake --build "$out/host" -j "$jobs" --target zt_host_tools

# shellcheck disable=SC2086
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
  -DZT_HOST_TOOLS_DIR="$out/host/tools" -DZT_PUGIXML_SOURCE_DIR="${pugixml%/}" -DZT_RE2_SOURCE_DIR="${re2%/}" \
  -DZT_LDNS_INCLUDE_DIR="$ldns_build" -DZT_LDNS_ARCHIVE="$ldns_build/.libs/libldns.a" \
  -DZT_BUILD_TESTS=ON -DZT_WERROR=ON -DZT_DEBUG_INFO=OFF ${ZT_WINDOWS_CMAKE_ARGS:-} >/dev/null
cmake --build "$out" -j "$jobs" ${1:+--target "$@"}
