#!/usr/bin/env bash
# Usage: deb_src_sources_test.sh [--against-apt]
# Runs scripts/deb-src-sources.sh on each machine of the table below. A machine is a folder of
# fixtures/apt_sources/ with apt's main list (sources.list, or sources.sources in the deb822
# form) and its parts (sources.list.d/); beside them, expected/ holds the machine.list and
# machine.sources that the script must write, or the error it must end with.
# With --against-apt the same machines are read by apt itself, offline, under a configuration
# of this test's (exit 77, a skip, where apt is not installed): the repositories (URI, suite,
# component) of apt's "deb" entries must be those of the "deb-src" entries the script wrote,
# and apt must read the machine's sources and the written ones together without a conflict
# of options (Signed-By, Trusted ...), which a key cut short would be.
# Fixture names spell as %XX the characters that not every system takes in a file name.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
script="$here/../../scripts/deb-src-sources.sh"
fixtures="$here/fixtures/apt_sources"
against_apt="${1:-}"

machines=(
  machine           # every form at once
  none              # no "deb" entry: says what to configure
  not_a_file        # a folder and a dangling link named *.list are skipped, a link to a file read
  crlf              # a .sources file with CR LF line ends
  continued         # a Types value continued on the next line
  hash_in_options   # a "#" inside the options' brackets is no comment
  line_of_blanks    # stanzas parted by a line of blanks are one
  names             # ":" in a name is read; other characters, endings, hidden files skipped
  disabled          # Enabled: false, 0 and off, as no
  main_list_deb822  # apt's main list named *.sources
)
# apt refuses the whole of these machines' sources, so there is no reading of its to compare.
apt_refuses=" machine "

if [ "$against_apt" = --against-apt ] && ! command -v apt-get >/dev/null; then
  echo "skipped: apt-get is not installed here, so apt's own reading cannot be compared"
  exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Copies a machine into the work folder, the names spelt out.
lay_out() {
  local from="$1" to="$2" path name
  cp -a "$from" "$to"
  while IFS= read -r -d '' path; do
    name="${path##*/}"
    mv "$path" "${path%/*}/$(printf '%b' "${name//%/\\x}")"
  done < <(find "$to" -depth -name '*%*' -print0)
}

main_list() {
  if [ -e "$1/sources.sources" ]; then echo "$1/sources.sources"; else echo "$1/sources.list"; fi
}

# "URI SUITE COMPONENT" of each repository of apt's TYPE entries in LIST and PARTS, sorted.
apt_repositories() {
  local list="$1" parts="$2" type="$3"
  cat >"$work/apt.conf" <<EOF
Dir::Etc::main "/dev/null";
Dir::Etc::parts "/dev/null";
Dir::Etc::sourcelist "$list";
Dir::Etc::sourceparts "$parts";
Dir::State "$work/apt-state";
Dir::State::status "/dev/null";
Dir::Cache "$work/apt-cache";
EOF
  mkdir -p "$work/apt-state/lists/partial" "$work/apt-cache"
  # shellcheck disable=SC2016 # apt's own fields, not the shell's
  APT_CONFIG="$work/apt.conf" apt-get indextargets --no-release-info \
      --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' >"$work/targets" \
      2>"$work/apt.err" || { cat "$work/apt.err" >&2; return 1; }
  awk -v type="$type" '$1 == type { print $2, $3, $4 }' "$work/targets" | sort -u
}

failures=0
fail() {
  echo "$1: $2" >&2
  failures=$((failures + 1))
}

compare_with_apt() {
  local name="$1" tree="$2" out="$3" both
  if [[ "$apt_refuses" == *" $name "* ]]; then
    echo "$name: not compared, apt refuses these sources"
    return
  fi
  apt_repositories "$(main_list "$tree")" "$tree/sources.list.d" deb >"$out.apt-deb" ||
    { fail "$name" "apt cannot read the machine's sources"; return; }
  if [ ! -d "$out" ]; then
    # The script found nothing to fetch from: neither does apt.
    [ ! -s "$out.apt-deb" ] || fail "$name" "apt reads deb entries: $(cat "$out.apt-deb")"
    echo "$name: no deb entry, as apt reads it"
    return
  fi
  if ! apt_repositories /dev/null "$out" deb-src >"$out.apt-src" ||
     ! apt_repositories /dev/null "$out" deb >"$out.apt-written-deb"; then
    fail "$name" "apt cannot read the written list"
    return
  fi
  [ ! -s "$out.apt-written-deb" ] || fail "$name" "the written list holds deb entries"
  diff -u --label "apt's deb entries" --label "the written deb-src entries" \
    "$out.apt-deb" "$out.apt-src" >&2 || fail "$name" "the repositories differ"
  # Read after the machine's own, so that an option of the written list that differs is a
  # conflict for apt.
  both="$tree/sources.list.both"
  mkdir -p "$both"
  [ ! -d "$tree/sources.list.d" ] || cp -a "$tree/sources.list.d/." "$both/"
  cp "$out/machine.list" "$both/zzzz-written.list"
  cp "$out/machine.sources" "$both/zzzz-written.sources"
  apt_repositories "$(main_list "$tree")" "$both" deb-src >/dev/null ||
    fail "$name" "apt does not read the machine's and the written sources together"
  echo "$name: the repositories that apt reads: $(wc -l <"$out.apt-src")"
}

check() {
  local name="$1" tree="$2" expected="$3" out="$work/$1.out" message
  if "$script" "$(main_list "$tree")" "$tree/sources.list.d" "$out" 2>"$out.err"; then
    if [ -e "$expected/error" ]; then
      fail "$name" "succeeded"
    else
      diff -u "$expected/machine.list" "$out/machine.list" >&2 || fail "$name" "machine.list differs"
      diff -u "$expected/machine.sources" "$out/machine.sources" >&2 ||
        fail "$name" "machine.sources differs"
    fi
  else
    rm -rf "$out"
    message="$(sed "s|@CASE@|$tree|g" "$expected/error" 2>/dev/null)" || message=""
    if [ -z "$message" ] || ! grep -qF -- "$message" "$out.err"; then
      fail "$name" "said $(cat "$out.err")"
    fi
  fi
  if [ "$against_apt" = --against-apt ]; then compare_with_apt "$name" "$tree" "$out"; fi
}

for name in "${machines[@]}"; do
  lay_out "$fixtures/$name" "$work/$name"
  check "$name" "$work/$name" "$fixtures/$name/expected"
done

# A list, or the folder of lists, that cannot be read is left out with a warning that names it
# once, as apt warns, and the other lists are still read; the folder is given as apt's setting
# gives it, with a "/" at the end. Root reads every file, so there the script runs as nobody,
# from the work folder (the checkout may be closed to others). Each case: its name, what it
# closes, the text named once in the warning, and the hosts of the lists still read.
unreadable_cases=(
  "list|file|cannot read the package source list @PARTS@/secret.list:|deb parts"
  "folder_000|folder 000|cannot read the folder of package source lists @PARTS@/:|deb"
  "folder_111|folder 111|cannot read the folder of package source lists @PARTS@/:|deb"
  "folder_444|folder 444|cannot read the folder of package source lists @PARTS@/:|deb"
  "folder_644|folder 644|cannot read the folder of package source lists @PARTS@/:|deb"
  "link_to_folder_000|link|cannot read the folder of package source lists @PARTS@/:|deb"
)
if [ "$against_apt" != --against-apt ]; then
  cp "$script" "$work/deb-src-sources.sh"
  chmod 755 "$work"
  run_as=()
  if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  for case in "${unreadable_cases[@]}"; do
    IFS='|' read -r name closes named hosts <<<"$case"
    tree="$work/unreadable_$name"
    parts="$tree/sources.list.d"
    mkdir -p "$tree/out" "$tree/lists"
    printf 'deb http://deb.example.test/debian bookworm main\n' >"$tree/sources.list"
    printf 'deb http://secret.example.test/debian bookworm main\n' >"$tree/lists/secret.list"
    printf 'deb http://parts.example.test/debian bookworm main\n' >"$tree/lists/more.list"
    chmod 777 "$tree/out"
    case "$closes" in
      file) mv "$tree/lists" "$parts" && chmod 000 "$parts/secret.list" ;;
      folder*) mv "$tree/lists" "$parts" && chmod "${closes#folder }" "$parts" ;;
      link) ln -s "$tree/lists" "$parts" && chmod 000 "$tree/lists" ;;
    esac
    warning="warning: ${named//@PARTS@/$parts}"
    if [ "$(id -u)" -eq 0 ] && { [ ${#run_as[@]} -eq 0 ] ||
         ! "${run_as[@]}" test -x "$work/deb-src-sources.sh"; }; then
      echo "unreadable $name: not checked, root cannot hand the run to another user here"
    elif ! ${run_as[@]+"${run_as[@]}"} "$work/deb-src-sources.sh" "$tree/sources.list" \
           "$parts/" "$tree/out" 2>"$tree.err"; then
      fail "unreadable $name" "failed: $(cat "$tree.err")"
    elif ! grep -qF -- "$warning" "$tree.err" || [ "$(wc -l <"$tree.err")" -ne 1 ]; then
      fail "unreadable $name" "warned $(cat "$tree.err")"
    else
      # shellcheck disable=SC2086 # one word per host
      printf 'deb-src http://%s.example.test/debian bookworm main\n' $hosts |
        diff -u - "$tree/out/machine.list" >&2 || fail "unreadable $name" "machine.list differs"
      [ ! -s "$tree/out/machine.sources" ] || fail "unreadable $name" "machine.sources is not empty"
    fi
    chmod -R u+rwx "$tree" 2>/dev/null || true
    [ ! -d "$tree/lists" ] || chmod 755 "$tree/lists"
  done
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures of the machines' lists are not as expected" >&2
  exit 1
fi
echo "the deb-src lists match"
