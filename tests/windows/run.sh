#!/usr/bin/env bash
# Runs the cross-built Windows tests of build-windows/ under Wine, in a fresh Wine prefix in a
# temporary directory that is removed afterwards. Each step has a time limit; a suite that
# fails is run once more before it counts as failed, so a Wine hiccup (a server that starts
# slowly, a prefix update on first use) does not fail the run, while a real failure does.
# The last line reads "windows: N passed, M failed".
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${ZT_WINDOWS_BUILD_DIR:-$here/build-windows}"
native="${ZT_NATIVE_BUILD_DIR:-$here/build}"
prefix="$(mktemp -d "${TMPDIR:-/tmp}/zt-wine.XXXXXX")"
# Wine's own errors stay on, its other messages off: a process that Wine fails to start (an
# address it cannot map, a DLL that does not initialize) ends with an exit code of Wine's, and
# without its error not a word says why (a run of zt.exe then looks like one that exited 1
# silently).
export WINEPREFIX="$prefix" WINEDEBUG=-all,err+all WINEARCH=win64
# No installer dialogs for the .NET and HTML engines that a console program never needs.
export WINEDLLOVERRIDES="mscoree=;mshtml="
finish() {
  timeout 30 wineserver -k >/dev/null 2>&1 || true
  rm -rf "$prefix"
}
trap finish EXIT

# One persistent server for the whole run: every Wine process sees the registry as the last
# one left it (the end-to-end run adds the test authority there), with no server restarts.
boot() {
  timeout 180 wineboot -i >/dev/null 2>&1 && timeout 60 wineserver -w >/dev/null 2>&1 &&
    timeout 30 wineserver -p >/dev/null 2>&1
}
if ! boot; then
  echo "wineboot failed; trying once more with a new prefix" >&2
  timeout 30 wineserver -k >/dev/null 2>&1 || true
  rm -rf "$prefix" && mkdir -p "$prefix"
  boot || { echo "windows: Wine cannot start a prefix here" >&2; exit 1; }
fi

passed=0
failed=0
# Run from the source tree, so that Z: is the current drive and the tests' fixture paths
# (POSIX paths under it) resolve.
cd "$here"
for suite in platform_tests toolkit_tests console_tests plugins_tests; do
  exe="$build/tests/$suite.exe"
  [ -f "$exe" ] || { echo "missing $exe" >&2; failed=$((failed + 1)); continue; }
  for attempt in 1 2; do
    log="$prefix/$suite.log"
    timeout 600 wine "$exe" --gtest_brief=1 >"$log" 2>&1
    status=$?
    if [ $status -eq 0 ]; then break; fi
    echo "== $suite failed (exit $status, attempt $attempt):" >&2
    tail -n 40 "$log" >&2
  done
  count="$(grep -Eo '^\[  PASSED  \] [0-9]+' "$log" | grep -Eo '[0-9]+$' || echo 0)"
  if [ $status -eq 0 ]; then
    echo "$suite (Wine): $count tests passed"
    passed=$((passed + count))
  else
    bad="$(grep -Eo '^\[  FAILED  \] [0-9]+ test' "$log" | grep -Eo '[0-9]+' || echo 1)"
    passed=$((passed + count))
    failed=$((failed + ${bad:-1}))
  fi
done
# zt.exe end to end, driven by the Linux test suite against its fake platform.
e2e="$native/tests/commands_tests"
if [ -x "$e2e" ]; then
  for attempt in 1 2; do
    log="$prefix/e2e.log"
    ZT_WINDOWS_EXE="$build/zt.exe" timeout 900 "$e2e" --gtest_filter='WindowsSession*' \
      --gtest_brief=1 >"$log" 2>&1
    status=$?
    if [ $status -eq 0 ]; then break; fi
    echo "== zt.exe end to end failed (exit $status, attempt $attempt):" >&2
    tail -n 60 "$log" >&2
  done
  count="$(grep -Eo '^\[  PASSED  \] [0-9]+' "$log" | grep -Eo '[0-9]+$' || echo 0)"
  passed=$((passed + count))
  if [ $status -eq 0 ]; then
    echo "zt.exe end to end (Wine): $count tests passed"
  else
    failed=$((failed + 1))
  fi
else
  echo "no native build at $native: zt.exe end to end not run" >&2
  failed=$((failed + 1))
fi
echo "windows: $passed passed, $failed failed"
[ $failed -eq 0 ]
