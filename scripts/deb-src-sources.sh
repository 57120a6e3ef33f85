#!/usr/bin/env bash
# Usage: deb-src-sources.sh SOURCE_LIST SOURCE_PARTS OUT_DIR
# Writes OUT_DIR/machine.list and OUT_DIR/machine.sources: every "deb" entry of apt's
# SOURCE_LIST and of the *.list and *.sources files in SOURCE_PARTS, as "deb-src" with the
# same URIs, suites, components and keys. The source packages of the Windows build come from
# wherever this machine gets its packages (a mirror or a proxy of its own), so no host is
# named here.
#
# The lists are read as apt reads them (sources.list(5), and apt's own reading where that
# page says less), so that the private list holds what apt would fetch from:
# - SOURCE_LIST is read when it is a regular file (a link to one counts), in the one-line form
#   unless its name ends in ".sources". In SOURCE_PARTS only regular files named of letters,
#   digits, "_", "-", ".", ":" and ending in ".list" (one-line) or ".sources" (deb822) are
#   read, in byte order; dangling links, folders and every other name are skipped silently.
# - One-line form: a "#" begins a comment unless it stands inside the options' brackets;
#   spaces, tabs and carriage returns around an entry do not count.
# - deb822 form: a carriage return ending a line does not count; a line that begins with "#"
#   is left out; only an empty line ends a stanza, while a line that begins with a space or a
#   tab, even one of blanks only, goes on the field before it; of a field given twice in a
#   stanza the later counts; "Enabled" is false when it says no, false, off, without,
#   disable (in any case) or 0.
# - A list, or a folder of them, that cannot be read is left out with a warning that names it,
#   and the others are read, as apt warns ("Unable to read ...") and reads the rest.
set -euo pipefail
# Byte order, as apt sorts the parts, and ASCII letters only.
export LC_ALL=C
list="${1:?a source list}"
parts="${2:?a folder of source lists}"
out="${3:?an output folder}"
# apt's own setting names the folder with a "/" at the end; the files in it are named with one.
while [[ "$parts" == ?*/ ]]; do parts="${parts%/}"; done

# True for a list that can be read; a warning for one that cannot.
readable() {
  [ -r "$1" ] && return 0
  echo "warning: cannot read the package source list $1: its entries are left out, as apt" \
    "leaves them out" >&2
  return 1
}

one_line=()
stanzas=()
if [ -f "$list" ] && readable "$list"; then
  case "$list" in
    *.sources) stanzas+=("$list") ;;
    *) one_line+=("$list") ;;
  esac
fi
# A folder that cannot be listed (no read right, also through a link), or listed but not
# searched (no search right: its lists cannot be opened, and apt warns for each of them), is
# warned about once, as apt warns ("Unable to read ...") when it cannot open it, and the main
# list is still read.
if [ -d "$parts" ] && { [ ! -r "$parts" ] || [ ! -x "$parts" ]; }; then
  echo "warning: cannot read the folder of package source lists $parts/: its lists are left" \
    "out, as apt leaves them out" >&2
elif [ -d "$parts" ]; then
  for file in "$parts"/*; do
    name="${file##*/}"
    if ! [[ "$name" =~ ^[A-Za-z0-9_:.-]+$ ]] || [ ! -f "$file" ]; then continue; fi
    case "$name" in
      *.list) if readable "$file"; then one_line+=("$file"); fi ;;
      *.sources) if readable "$file"; then stanzas+=("$file"); fi ;;
    esac
  done
fi
mkdir -p "$out"
awk '{
       line = $0; opened = 0; closed = 0
       for (i = 1; i <= length(line); ++i) {
         c = substr(line, i, 1)
         if (c == "[") ++opened
         else if (c == "]") ++closed
         else if (c == "#" && opened <= closed) { line = substr(line, 1, i - 1); break }
       }
       sub(/^[ \t\r]+/, "", line); sub(/[ \t\r]+$/, "", line)
       type = line; sub(/[ \t\v].*/, "", type)
       if (type == "deb" && line != type) print "deb-src" substr(line, 4)
     }' \
  /dev/null ${one_line[@]+"${one_line[@]}"} >"$out/machine.list"
awk 'function end_field() {
       if (field == "types") {
         is_deb = 0
         n = split(value, types, /[ \t\n]+/)
         for (i = 1; i <= n; ++i) if (types[i] == "deb") is_deb = 1
       } else if (field == "enabled") {
         flag = tolower(value); gsub(/^[ \t\n]+|[ \t\n]+$/, "", flag)
         enabled = flag !~ /^(no|false|off|without|disable|[+-]?0+|[+-]?0x0+)$/
       }
       field = ""
     }
     function flush() {
       end_field()
       if (fields && is_deb && enabled) { if (printed++) print ""; print "Types: deb-src"; printf "%s", body }
       body = ""; fields = 0; is_deb = 0; enabled = 1
     }
     BEGIN { enabled = 1 }
     FNR == 1 { flush() }
     { sub(/\r$/, "") }
     /^#/ { next }
     /^$/ { flush(); next }
     /^[ \t]/ {
       if (!fields) next
       value = value "\n" $0
       if (field != "types") body = body $0 "\n"
       next
     }
     {
       end_field()
       ++fields
       field = tolower($0); sub(/:.*/, "", field)
       value = $0; sub(/^[^:]*:/, "", value)
       if (field != "types") body = body $0 "\n"
     }
     END { flush() }' \
  /dev/null ${stanzas[@]+"${stanzas[@]}"} >"$out/machine.sources"

if [ ! -s "$out/machine.list" ] && [ ! -s "$out/machine.sources" ]; then
  echo "no \"deb\" entry in $list nor in $parts (*.list, *.sources): configure apt's package" \
    "sources (a Debian archive, mirror or proxy) so that the source packages of pugixml, RE2" \
    "and ldns can be fetched" >&2
  exit 1
fi
