#!/usr/bin/env bash
# Fails, naming each file, when a C++ source differs from the repository's .clang-format.
#   scripts/check-format.sh            every tracked .cpp and .h (the check-include test
#                                      trees aside: their lines are the cases they test)
#   scripts/check-format.sh FILE...    those files
#   scripts/check-format.sh --fix      formats every tracked file in place
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
format="${CLANG_FORMAT:-clang-format}"
fix=""
if [ "${1:-}" = "--fix" ]; then
  fix=1
  shift
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!:tests/scripts/fixtures/**')
fi
if [ -n "$fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 50 "$format" -i
  exit 0
fi
unformatted=$(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -n 50 "$format" --dry-run 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
  echo "not formatted (scripts/check-format.sh --fix formats them):"
  echo "$unformatted"
  exit 1
fi
echo "${#files[@]} files formatted"
