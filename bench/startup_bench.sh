#!/bin/sh
# Whole-process start-up figures with hyperfine, against a fresh configuration directory:
#   1. no plug-in installed: "zt --version", "zt help" and a built-in plug-in's metadata
#      answer ("run-builtin"), with /bin/true as the machine's floor for starting a process;
#   2. the test plug-in installed: a command of it (zt starts it as a child) and
#      "zt --version" again, since every run asks each installed plug-in for its metadata.
#
#   bench/startup_bench.sh [ZT_BINARY] [TEST_PLUGIN_BINARY]
#
# Defaults: build-release/zt and the test plug-in of the same build (built with the tests:
# cmake --build build-release --target zt test_plugin). RUNS sets the runs per command.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build-release/zt}
plugin=${2:-$(dirname "$zt")/fakes/test_plugin}
runs=${RUNS:-300}

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export ZANTREL_HOME="$home"
export HOME="$home"

# The first run writes the configuration, so every measured run finds it in place.
"$zt" --version >/dev/null

hyperfine -N --warmup 20 --runs "$runs" \
  --command-name "/bin/true" "/bin/true" \
  --command-name "zt --version" "$zt --version" \
  --command-name "zt help" "$zt help" \
  --command-name "zt run-builtin resource-catalog SendMetadata" \
  "$zt run-builtin resource-catalog SendMetadata"

if [ ! -x "$plugin" ]; then
  echo "no test plug-in at $plugin: plug-in commands are not measured" >&2
  exit 0
fi
# What "plugin install" leaves: the executable in its directory, its metadata in the store.
mkdir -p "$home/.zantrel/plugins/test-plugin"
cp "$plugin" "$home/.zantrel/plugins/test-plugin/test-plugin"
metadata=$("$home/.zantrel/plugins/test-plugin/test-plugin" SendMetadata)
printf '{"Plugins": {"test-plugin": %s}}' "$metadata" >"$home/.zantrel/plugins/config.json"

hyperfine -N --warmup 20 --runs "$runs" \
  --command-name "zt tp echo (installed plug-in)" "$zt tp echo a b" \
  --command-name "zt --version (one plug-in installed)" "$zt --version"
