#!/bin/sh
# Whole-process start-up figures with hyperfine: "zt --version", "zt help", a command of an
# installed test plug-in (zt starts the plug-in as a child), and a built-in plug-in's
# metadata answer ("run-builtin"), all against a fresh configuration directory.
#
#   bench/startup_bench.sh [ZT_BINARY] [TEST_PLUGIN_BINARY]
#
# Defaults: build-release/zt and build-release/fakes/test_plugin (the fakes are built with the
# tests); /bin/true is measured alongside as the machine's floor for starting a process.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build-release/zt}
plugin=${2:-$(dirname "$zt")/fakes/test_plugin}
runs=${RUNS:-300}

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export ZANTREL_HOME="$home"
export HOME="$home"

# First run writes the configuration, so every measured run finds it in place.
"$zt" --version >/dev/null

set -- --command-name "zt --version" "$zt --version" \
       --command-name "zt help" "$zt help" \
       --command-name "zt run-builtin resource-catalog SendMetadata" \
       "$zt run-builtin resource-catalog SendMetadata" \
       --command-name "/bin/true" "/bin/true"

if [ -x "$plugin" ]; then
  # What "plugin install" leaves: the executable in its directory, its metadata in the store.
  mkdir -p "$home/.zantrel/plugins/test-plugin"
  cp "$plugin" "$home/.zantrel/plugins/test-plugin/test-plugin"
  metadata=$("$home/.zantrel/plugins/test-plugin/test-plugin" SendMetadata)
  printf '{"Plugins": {"test-plugin": %s}}' "$metadata" >"$home/.zantrel/plugins/config.json"
  set -- "$@" --command-name "zt tp echo (installed plug-in)" "$zt tp echo a b"
else
  echo "no test plug-in at $plugin: its command is not measured" >&2
fi

hyperfine -N --warmup 20 --runs "$runs" "$@"
