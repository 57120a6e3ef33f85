#!/usr/bin/env bash
# Installs every build and test dependency of zt from Debian packages.
# Safe to run repeatedly; skips apt entirely when everything is already present.
# With --fuzz it also installs what fuzz/run.sh needs (optional); with --windows what
# scripts/build-windows.sh and the Windows tests under Wine need, and the Debian source
# packages of pugixml, RE2 and ldns (unpacked into build-windows-deps/).
# With --stamp FILE (after the other option, if any) the check is made once: FILE records
# this script's hash and the option, and while both are the same and the package database
# has not changed since FILE was written, the packages are not asked for again (run.sh calls
# this on every run, and asking dpkg for each package took seconds).
set -euo pipefail

mode="${1:-}"
stamp=""
if [ "$mode" = "--stamp" ]; then
  mode=""
  stamp="${2:?--stamp needs a file}"
elif [ "${2:-}" = "--stamp" ]; then
  stamp="${3:?--stamp needs a file}"
fi
already_checked=""
if [ -n "$stamp" ]; then
  script_hash="$(sha256sum <"${BASH_SOURCE[0]}")"
  checked="${script_hash%% *} ${mode:-plain}"
  if [ -f "$stamp" ] && [ "$(<"$stamp")" = "$checked" ] &&
     ! [ /var/lib/dpkg/status -nt "$stamp" ]; then
    already_checked=yes
  fi
fi

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libcurl4-openssl-dev   # HTTP transport
  nlohmann-json3-dev     # JSON value tree and parser
  libpugixml-dev         # XML-RPC replies of the infrastructure API
  libre2-dev             # the catalog plug-in's endpoint rule
  libldns-dev            # zone files read by "sk dns import" (linked statically)
  libssl-dev             # SHA-1, SHA-256, HMAC, base64; TLS for test servers
  zlib1g-dev             # gzip of embedded message catalogs
  libgtest-dev libgmock-dev  # unit tests
  libcpp-httplib-dev     # fake platform server in end-to-end tests
  libbenchmark-dev       # micro-benchmarks
  openssl                # generates the test certificate authority
  tinyproxy              # forward proxy for the proxy tests
  hyperfine              # whole-process timings (benchmarks only)
  valgrind               # start-up instruction counts (bench/startup_instructions.sh)
  strace                 # the tests that trace a save of the settings files
  python3                # the include-graph check of the test command
  clang-format           # the formatting check of the test command
)
if [ "$mode" = "--windows" ]; then
  packages+=(
    g++-mingw-w64-x86-64-posix  # the cross compiler (GCC 12, POSIX threads)
    libz-mingw-w64-dev          # zlib for the Windows build
    wine wine64                 # runs the Windows tests
    dpkg-dev                    # unpacks the source packages of pugixml, RE2 and ldns
    unicode-data python3-six perl  # generate RE2's Unicode tables
  )
fi
if [ "$mode" = "--fuzz" ]; then
  packages+=(
    clang-16             # builds the fuzz targets with the sanitizers
    libclang-rt-16-dev   # libFuzzer and the sanitizer runtimes
  )
fi

missing=()
[ -n "$already_checked" ] && packages=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$mode" = "--windows" ]; then
  # Debian has no MinGW builds of pugixml, RE2 and ldns: their source packages are compiled
  # with the cross toolchain. Fetched from the machine's own sources with a private source
  # list, private index lists and caches, so the machine's apt set-up is untouched.
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  deps="$here/build-windows-deps"
  if ! ls -d "$deps"/pugixml-*/src "$deps"/re2-*/re2 "$deps"/ldns-*/ldns >/dev/null 2>&1; then
    rm -rf "$deps"/pugixml-* "$deps"/re2-* "$deps"/ldns-* "$deps"/ldns_*
    "$here/scripts/fetch-source-packages.sh" "$deps" pugixml re2 ldns
  fi
fi

if [ -n "$stamp" ] && [ -z "$already_checked" ]; then
  # Written after the installs, so that their own change of the package database is older.
  mkdir -p "$(dirname "$stamp")"
  printf '%s\n' "$checked" >"$stamp"
fi
