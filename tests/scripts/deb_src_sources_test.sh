#!/usr/bin/env bash
# Runs scripts/deb-src-sources.sh on a machine's source lists of every form and compares
# what it writes with the expected lists; then on lists with no "deb" entry, and with one
# that cannot be read, each of which must fail with a message that says what to configure.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
script="$here/../../scripts/deb-src-sources.sh"
fixtures="$here/fixtures/apt_sources"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

"$script" "$fixtures/machine/sources.list" "$fixtures/machine/sources.list.d" "$out/machine"
diff -u "$fixtures/expected/machine.list" "$out/machine/machine.list"
diff -u "$fixtures/expected/machine.sources" "$out/machine/machine.sources"

expect_failure() {
  local name="$1" message="$2"
  if "$script" "$fixtures/$name/sources.list" "$fixtures/$name/sources.list.d" "$out/$name" \
       2>"$out/$name.err"; then
    echo "$name: succeeded" >&2
    exit 1
  fi
  grep -qF -- "$message" "$out/$name.err" || { echo "$name: said" >&2; cat "$out/$name.err" >&2; exit 1; }
}
expect_failure none "configure apt's package sources"
expect_failure unreadable "cannot read the package source list $fixtures/unreadable/sources.list.d/folder.list"
echo "the deb-src lists match"
