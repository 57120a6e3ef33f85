#!/bin/sh
# Start-up figures per language with hyperfine: "zt --version" and "zt help" with the Locale
# setting en_US, de_DE and ja_JP, each in its own configuration directory. The catalogs are
# compiled tables, so a language costs a lookup, not a JSON decode; the figures show it.
#
#   bench/locale_bench.sh [ZT_BINARY]
#
# Default: build-release/zt. RUNS sets the runs per command.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build-release/zt}
runs=${RUNS:-300}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for locale in en_US de_DE ja_JP; do
  mkdir -p "$work/$locale"
  ZANTREL_HOME="$work/$locale" HOME="$work/$locale" "$zt" config --locale "$locale" >/dev/null
done

run() { echo "env ZANTREL_HOME=$work/$1 HOME=$work/$1 $zt $2"; }
hyperfine -N --warmup 20 --runs "$runs" \
  --command-name "zt --version (en_US)" "$(run en_US --version)" \
  --command-name "zt --version (de_DE)" "$(run de_DE --version)" \
  --command-name "zt --version (ja_JP)" "$(run ja_JP --version)" \
  --command-name "zt help (en_US)" "$(run en_US help)" \
  --command-name "zt help (de_DE)" "$(run de_DE help)" \
  --command-name "zt help (ja_JP)" "$(run ja_JP help)"
