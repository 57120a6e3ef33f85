#!/usr/bin/env bash
# Runs .ci/run in a work folder where each step it calls is a fake that only takes its time:
# the Linux suite 1 s, the clang step 1 s, the Windows steps say that they ran. The Windows
# part's start limit counts everything before that part, so with a limit of 1 s the Windows
# part is skipped, saying what was counted, and with a limit of 60 s it runs.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/.ci" "$work/scripts" "$work/fuzz" "$work/tests/windows"
cp "$here/.ci/run" "$work/.ci/run"
fake() {
  printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/$1"
  chmod +x "$work/$1"
}
fake test.sh 'sleep 1'
fake scripts/install-deps.sh ':'
fake fuzz/run.sh 'sleep 1'
fake scripts/build-windows.sh 'echo "the Windows build ran"'
fake tests/windows/run.sh 'echo "the Wine tests ran"'

failures=0
# check LIMIT EXPECTED [UNEXPECTED]: a line of the output matches EXPECTED and none UNEXPECTED.
check() {
  local limit="$1" expected="$2" unexpected="${3:-}" out
  out="$(ZT_CI_WINDOWS_START_LIMIT="$limit" bash "$work/.ci/run" 2>&1)" ||
    { echo "limit $limit: .ci/run failed: $out" >&2; failures=$((failures + 1)); return; }
  if ! grep -qE -- "$expected" <<<"$out"; then
    echo "limit $limit: expected /$expected/, got:" >&2
    echo "$out" >&2
    failures=$((failures + 1))
  elif [ -n "$unexpected" ] && grep -qE -- "$unexpected" <<<"$out"; then
    echo "limit $limit: /$unexpected/ in:" >&2
    echo "$out" >&2
    failures=$((failures + 1))
  fi
}
check 1 '^== Windows part skipped: the Linux suite and the clang step took [0-9]+ s \(limit 1 s\)$' \
  'Windows build ran|Wine tests ran'
check 60 '^the Wine tests ran$'
[ "$failures" -eq 0 ] || exit 1
echo "the Windows part starts within its limit only"
