#!/usr/bin/env bash
# Usage: deb-src-sources.sh SOURCE_LIST SOURCE_PARTS OUT_DIR
# Writes OUT_DIR/machine.list and OUT_DIR/machine.sources: every "deb" entry of apt's
# SOURCE_LIST and of the *.list and *.sources files in SOURCE_PARTS, as "deb-src" with the
# same URIs, suites, components and keys. The source packages of the Windows build come from
# wherever this machine gets its packages (a mirror or a proxy of its own), so no host is
# named here. Files apt itself would skip (other endings, disabled stanzas) are skipped too.
set -euo pipefail
list="${1:?a source list}"
parts="${2:?a folder of source lists}"
out="${3:?an output folder}"

one_line=()
stanzas=()
[ -e "$list" ] && one_line+=("$list")
if [ -d "$parts" ]; then
  for file in "$parts"/*; do
    name="${file##*/}"
    # apt reads only these names, in this order.
    [[ "$name" =~ ^[A-Za-z0-9_.-]+$ ]] || continue
    case "$name" in
      *.list) one_line+=("$file") ;;
      *.sources) stanzas+=("$file") ;;
    esac
  done
fi
for file in ${one_line[@]+"${one_line[@]}"} ${stanzas[@]+"${stanzas[@]}"}; do
  if [ ! -r "$file" ] || [ ! -f "$file" ]; then
    echo "cannot read the package source list $file: make it readable, or configure apt's" \
      "sources in $list or $parts" >&2
    exit 1
  fi
done

mkdir -p "$out"
# One-line form: "deb [options] URI SUITE [COMPONENT...]", a "#" beginning a comment.
awk '{ sub(/#.*/, "") }
     $1 == "deb" { sub(/^[ \t]*deb/, "deb-src"); sub(/[ \t]+$/, ""); print }' \
  /dev/null ${one_line[@]+"${one_line[@]}"} >"$out/machine.list"
# deb822 form: stanzas parted by blank lines; a field's value may go on in indented lines.
awk 'function flush() {
       if (is_deb && enabled) { if (printed++) print ""; print "Types: deb-src"; printf "%s", body }
       body = ""; is_deb = 0; enabled = 1; field = ""
     }
     BEGIN { enabled = 1 }
     FNR == 1 { flush() }
     /^#/ { next }
     /^[ \t]*$/ { flush(); next }
     /^[ \t]/ { if (field != "types") body = body $0 "\n"; next }
     {
       field = tolower($0); sub(/:.*/, "", field)
       value = $0; sub(/^[^:]*:[ \t]*/, "", value)
       if (field == "types") {
         n = split(value, types, /[ \t]+/)
         for (i = 1; i <= n; ++i) if (types[i] == "deb") is_deb = 1
         next
       }
       if (field == "enabled" && tolower(value) == "no") enabled = 0
       body = body $0 "\n"
     }
     END { flush() }' \
  /dev/null ${stanzas[@]+"${stanzas[@]}"} >"$out/machine.sources"

if [ ! -s "$out/machine.list" ] && [ ! -s "$out/machine.sources" ]; then
  echo "no \"deb\" entry in $list nor in $parts (*.list, *.sources): configure apt's package" \
    "sources (a Debian archive, mirror or proxy) so that the source packages of pugixml, RE2" \
    "and ldns can be fetched" >&2
  exit 1
fi
