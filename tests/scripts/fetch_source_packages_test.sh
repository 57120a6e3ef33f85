#!/usr/bin/env bash
# Runs scripts/fetch-source-packages.sh on a machine of this test's (an APT_CONFIG whose
# sources, lists, caches, package database and update hooks are all in a work folder), whose
# one source is a small archive on the local disk: offline. Each archive of the table either
# serves the source package (it must be unpacked) or none (the script must say that the
# machine's sources carry no source packages, not apt's advice about deb-src URIs). Either
# way the machine's apt must be as it was: no list, no cache written, no hook run.
# Exit 77 (a skip) where apt or dpkg-source is not installed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
script="$here/../../scripts/fetch-source-packages.sh"
for tool in apt-get dpkg-source; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed here"
    exit 77
  fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# An archive of one suite and component; with "source" it serves the source package ztdemo.
make_archive() {
  local archive="$1" with="$2" dists="$1/dists/bookworm" pool="$1/pool/main/z/ztdemo" file
  mkdir -p "$dists/main/binary-amd64" "$pool" "$work/src/ztdemo-1.0/debian"
  : >"$dists/main/binary-amd64/Packages"
  local indexes=(main/binary-amd64/Packages)
  if [ "$with" = source ]; then
    echo "a source package" >"$work/src/ztdemo-1.0/README"
    printf '#!/usr/bin/make -f\n' >"$work/src/ztdemo-1.0/debian/rules"
    tar -C "$work/src" -czf "$pool/ztdemo_1.0.tar.gz" ztdemo-1.0
    {
      printf 'Format: 1.0\nSource: ztdemo\nBinary: ztdemo\nArchitecture: any\nVersion: 1.0\n'
      printf 'Maintainer: Zantrel Builders <builders@example.test>\nChecksums-Sha256:\n'
      checksum sha256sum "$pool/ztdemo_1.0.tar.gz"
      printf 'Files:\n'
      checksum md5sum "$pool/ztdemo_1.0.tar.gz"
    } >"$pool/ztdemo_1.0.dsc"
    mkdir -p "$dists/main/source"
    {
      printf 'Package: ztdemo\nBinary: ztdemo\nVersion: 1.0\nArchitecture: any\nFormat: 1.0\n'
      printf 'Maintainer: Zantrel Builders <builders@example.test>\n'
      printf 'Directory: pool/main/z/ztdemo\nFiles:\n'
      checksum md5sum "$pool/ztdemo_1.0.dsc" "$pool/ztdemo_1.0.tar.gz"
      printf 'Checksums-Sha256:\n'
      checksum sha256sum "$pool/ztdemo_1.0.dsc" "$pool/ztdemo_1.0.tar.gz"
    } >"$dists/main/source/Sources"
    indexes+=(main/source/Sources)
  fi
  {
    printf 'Suite: bookworm\nCodename: bookworm\nDate: Thu, 01 Jan 2026 00:00:00 UTC\n'
    printf 'Components: main\nArchitectures: amd64\nSHA256:\n'
    for file in "${indexes[@]}"; do
      printf ' %s %s %s\n' "$(sha256sum <"$dists/$file" | cut -d' ' -f1)" \
        "$(stat -c %s "$dists/$file")" "$file"
    done
  } >"$dists/Release"
}
checksum() {
  local sum="$1" file
  shift
  for file in "$@"; do
    printf ' %s %s %s\n' "$("$sum" <"$file" | cut -d' ' -f1)" "$(stat -c %s "$file")" "${file##*/}"
  done
}

# The machine: everything apt would write or run is in its folder, to be found afterwards.
make_machine() {
  local machine="$1" archive="$2"
  mkdir -p "$machine/sources.list.d" "$machine/state/lists/partial" "$machine/cache"
  : >"$machine/status"
  echo "deb [trusted=yes] file:$archive bookworm main" >"$machine/sources.list"
  cat >"$machine/apt.conf" <<EOF
Dir::Etc::main "/dev/null";
Dir::Etc::parts "/dev/null";
Dir::Etc::sourcelist "$machine/sources.list";
Dir::Etc::sourceparts "$machine/sources.list.d";
Dir::State "$machine/state";
Dir::State::status "$machine/status";
Dir::Cache "$machine/cache";
APT::Update::Pre-Invoke { "touch $machine/pre-invoke-ran"; };
APT::Update::Post-Invoke { "touch $machine/post-invoke-ran"; };
APT::Update::Post-Invoke-Success { "touch $machine/post-invoke-success-ran"; };
EOF
}

failures=0
fail() {
  echo "$1: $2" >&2
  failures=$((failures + 1))
}

# archive's index  expected
cases=(
  "source          unpacked"
  "none            the machine's package sources carry no source packages"
)
for row in "${cases[@]}"; do
  read -r with expected <<<"$row"
  make_archive "$work/$with/archive" "$with"
  make_machine "$work/$with/machine" "$work/$with/archive"
  if APT_CONFIG="$work/$with/machine/apt.conf" "$script" "$work/$with/deps" ztdemo \
       >"$work/$with/out" 2>&1; then
    [ "$expected" = unpacked ] || fail "$with" "succeeded"
    [ -f "$work/$with/deps/ztdemo-1.0/README" ] || fail "$with" "ztdemo is not unpacked"
  elif [ "$expected" = unpacked ]; then
    fail "$with" "failed: $(cat "$work/$with/out")"
  else
    grep -qF -- "$expected" "$work/$with/out" || fail "$with" "said $(cat "$work/$with/out")"
    [ ! -e "$work/$with/deps/ztdemo-1.0" ] || fail "$with" "unpacked something"
  fi
  # The machine's own files: the sources, the configuration and the empty package database.
  left="$(cd "$work/$with/machine" && find . ! -type d | sort | tr '\n' ' ')"
  [ "$left" = "./apt.conf ./sources.list ./status " ] || fail "$with" "the machine now holds $left"
  [ ! -s "$work/$with/machine/status" ] || fail "$with" "the package database changed"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures of the fetches are not as expected" >&2
  exit 1
fi
echo "the source packages come through private lists and caches"
