#!/bin/sh
# Whole-process figures of a saved setting with hyperfine: "zt config --http-timeout 30" (one
# settings file replaced) and "zt config --locale de_DE" (both files), each in a configuration
# directory of its own. A save syncs the file's content and then, on POSIX, its directory:
# on a disk, not in a memory file system (where a sync costs nothing), the figures show what
# that costs. Given a second binary (a build before a change), both are timed side by side.
#
#   bench/config_save_bench.sh [ZT_BINARY [OTHER_ZT_BINARY]]
#
# Default: build-release/zt. RUNS sets the runs per command; WORK_DIR the disk directory the
# configuration directories are made in (default: TMPDIR, else /tmp).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
zt=${1:-$root/build-release/zt}
other=${2:-}
runs=${RUNS:-300}

work=$(mktemp -d "${WORK_DIR:-${TMPDIR:-/tmp}}/zt-save-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
set --
for binary in "$zt" $other; do
  name=$(basename "$(dirname "$binary")")/$(basename "$binary")
  home="$work/$(printf '%s' "$name" | tr '/' '_')"
  mkdir -p "$home"
  ZANTREL_HOME="$home" HOME="$home" "$binary" config --locale en_US >/dev/null
  set -- "$@" \
    --command-name "$name config --http-timeout 30" \
    "env ZANTREL_HOME=$home HOME=$home $binary config --http-timeout 30" \
    --command-name "$name config --locale de_DE" \
    "env ZANTREL_HOME=$home HOME=$home $binary config --locale de_DE"
done
hyperfine -N --warmup 20 --runs "$runs" ${HYPERFINE_ARGS:-} "$@"
