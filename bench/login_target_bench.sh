#!/bin/sh
# Whole-process figures of "zt login --apikey KEY -c ACCOUNT -o ORG -s SPACE" and
# "zt target -r REGION" against the local fake platform of the test build (HTTPS on
# 127.0.0.1): time with hyperfine, and for one run of each the requests it sent and the
# configuration files it wrote (renames onto config.json, counted with strace).
#
#   bench/login_target_bench.sh [ZT_BINARY] [SESSION_PLATFORM_BINARY]
#
# Defaults: build/zt and build/fakes/session_platform (cmake --build build --target zt
# session_platform). RUNS sets the hyperfine runs.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build/zt}
fake=${2:-$(dirname "$zt")/fakes/session_platform}
runs=${RUNS:-50}

work=$(mktemp -d)
fake_pid=""
cleanup() {
  exec 3>&- 2>/dev/null || true
  if [ -n "$fake_pid" ]; then wait "$fake_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/control"
"$fake" <"$work/control" >"$work/replies" &
fake_pid=$!
exec 3>"$work/control"
while [ ! -s "$work/replies" ]; do sleep 0.1; done
read -r port relay ca <"$work/replies"

export ZANTREL_HOME="$work/home" HOME="$work/home" SSL_CERT_FILE="$ca" HTTPS_PROXY="$relay"
mkdir -p "$HOME"
"$zt" config --usage-stats-collect false >/dev/null 2>&1 || true
"$zt" api "https://api.zt.localhost:$port" >/dev/null

# Requests served since the last call: their count and then one line each.
requests() {
  before=$(wc -l <"$work/replies")
  echo count >&3
  while :; do
    after=$(wc -l <"$work/replies")
    if [ "$after" -gt "$before" ]; then
      n=$(sed -n "$((before + 1))p" "$work/replies")
      if [ "$after" -ge $((before + 1 + n)) ]; then break; fi
    fi
    sleep 0.05
  done
  sed -n "$((before + 1)),$((before + 1 + n))p" "$work/replies"
}

# One run of a command: its requests and the configuration writes.
measure_once() {
  requests >/dev/null
  strace -f -qq -e trace=rename,renameat,renameat2 -o "$work/strace" "$@" >/dev/null
  writes=$(grep -c 'config\.json"' "$work/strace" || true)
  echo "== $*"
  echo "requests (count, then method host path):"
  requests | sed 's/^/  /'
  echo "configuration-file writes: $writes"
  grep 'config\.json"' "$work/strace" | sed 's/.*, "/  -> /; s/".*//' | sort | uniq -c
}

login="$zt login --apikey my-api-key -c account-1 -o dev -s test"
target="$zt target -r eu-gb"
measure_once $login
measure_once $target

hyperfine -N --warmup 3 --runs "$runs" \
  --command-name "zt login --apikey KEY -c ACCOUNT -o ORG -s SPACE" "$login" \
  --command-name "zt target -r REGION" "$target"
