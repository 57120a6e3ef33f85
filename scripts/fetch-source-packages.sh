#!/usr/bin/env bash
# Usage: fetch-source-packages.sh DEST PACKAGE...
# Fetches the Debian source packages PACKAGE... and unpacks them into DEST, from the "deb"
# sources apt is configured with on this machine (as "deb-src", see deb-src-sources.sh). apt
# runs with a private source list, private index lists, private caches and none of the
# machine's update hooks, so that apt's own set-up, lists and caches are left as they were
# (the package database is only read).
set -euo pipefail
dest="${1:?a destination folder}"
shift
[ $# -gt 0 ] || { echo "usage: fetch-source-packages.sh DEST PACKAGE..." >&2; exit 2; }
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

apt_dir="$(mktemp -d)"
trap 'rm -rf "$apt_dir"' EXIT
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$dest"
eval "$(apt-config shell source_list Dir::Etc::sourcelist/f source_parts Dir::Etc::sourceparts/d)"
source_list="${source_list:-/etc/apt/sources.list}"
source_parts="${source_parts:-/etc/apt/sources.list.d}"
"$here/deb-src-sources.sh" "$source_list" "$source_parts" "$apt_dir/parts"

# Read after the machine's configuration, so these settings win over it. The update hooks
# (a desktop's refresh of its package catalog, say) would act on the machine for a list it
# never asked for.
cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt_dir/parts";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
Dir::Cache::pkgcache "$apt_dir/cache/pkgcache.bin";
Dir::Cache::srcpkgcache "$apt_dir/cache/srcpkgcache.bin";
APT::Sandbox::User "root";
#clear APT::Update::Pre-Invoke;
#clear APT::Update::Post-Invoke;
#clear APT::Update::Post-Invoke-Success;
EOF
apt-get -c "$apt_dir/apt.conf" update -qq
if ! compgen -G "$apt_dir/lists/*_Sources*" >/dev/null; then
  echo "the machine's package sources carry no source packages: the archives named by the" \
    "\"deb\" entries of $source_list and $source_parts offer no source index (deb-src)," \
    "so the source packages of $* cannot be fetched; configure apt's package sources with" \
    "a Debian archive, mirror or proxy that serves source packages too" >&2
  exit 1
fi
(cd "$dest" && apt-get -c "$apt_dir/apt.conf" source -qq "$@")
