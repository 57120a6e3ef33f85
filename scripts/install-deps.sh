#!/usr/bin/env bash
# Installs every build and test dependency of zt from Debian packages.
# Safe to run repeatedly; skips apt entirely when everything is already present.
# With --fuzz it also installs what fuzz/run.sh needs (optional).
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libcurl4-openssl-dev   # HTTP transport
  nlohmann-json3-dev     # JSON value tree and parser
  libpugixml-dev         # XML-RPC replies of the infrastructure API
  libre2-dev             # the catalog plug-in's endpoint rule
  libssl-dev             # SHA-1, SHA-256, HMAC, base64; TLS for test servers
  zlib1g-dev             # gzip of embedded message catalogs
  libgtest-dev libgmock-dev  # unit tests
  libcpp-httplib-dev     # fake platform server in end-to-end tests
  libbenchmark-dev       # micro-benchmarks
  openssl                # generates the test certificate authority
  tinyproxy              # forward proxy for the proxy tests
  hyperfine              # whole-process timings (benchmarks only)
  python3                # the include-graph check of the test command
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(
    clang-16             # builds the fuzz targets with the sanitizers
    libclang-rt-16-dev   # libFuzzer and the sanitizer runtimes
  )
fi

missing=()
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
