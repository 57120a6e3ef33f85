#!/bin/sh
# Whole-process start-up figures with hyperfine, against a fresh configuration directory:
#   1. no plug-in installed: "zt --version", "zt help" and a built-in plug-in's metadata
#      answer ("run-builtin"), with /bin/true as the machine's floor for starting a process;
#   2. one and ten copies of the compiled test plug-in installed: "zt --version" and
#      "zt help" again (every run asks each installed plug-in for its metadata), and a
#      command of the plug-in (zt starts it as a child).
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

# What "plugin install" leaves for COUNT plug-ins: each executable in its directory, the
# metadata in the store. The copies answer with the same metadata; each is still asked.
install_plugins() {
  count=$1
  rm -rf "$home/.zantrel/plugins"
  mkdir -p "$home/.zantrel/plugins"
  entries=""
  i=1
  while [ "$i" -le "$count" ]; do
    name=test-plugin
    [ "$i" -gt 1 ] && name="test-plugin-$i"
    mkdir -p "$home/.zantrel/plugins/$name"
    cp "$plugin" "$home/.zantrel/plugins/$name/$name"
    metadata=$("$home/.zantrel/plugins/$name/$name" SendMetadata | sed "s/\"Name\":\"test-plugin\"/\"Name\":\"$name\"/")
    [ -n "$entries" ] && entries="$entries,"
    entries="$entries\"$name\": $metadata"
    i=$((i + 1))
  done
  printf '{"Plugins": {%s}}' "$entries" >"$home/.zantrel/plugins/config.json"
}

for count in 1 10; do
  install_plugins "$count"
  hyperfine -N --warmup 10 --runs "$runs" \
    --command-name "/bin/true" "/bin/true" \
    --command-name "zt --version ($count plug-ins installed)" "$zt --version" \
    --command-name "zt help ($count plug-ins installed)" "$zt help" \
    --command-name "zt tp echo ($count plug-ins installed)" "$zt tp echo a b"
done
