#!/bin/sh
# Whole-process time of a warm "./run.sh --version" (packages checked, build configured and
# up to date) beside the "zt --version" it runs in the end: what run.sh adds is the check of
# its stamp and the build's no-op check.
#
#   bench/run_sh_warm.sh
#
# RUNS sets the hyperfine runs.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-30}

# Warms it: checks the packages, configures and builds as needed.
"$root/run.sh" --version >/dev/null

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export ZANTREL_HOME="$home"
hyperfine -N --warmup 3 --runs "$runs" \
  --command-name "./run.sh --version (warm)" "$root/run.sh --version" \
  --command-name "zt --version" "$root/build-run/zt --version"
