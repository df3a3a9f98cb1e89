#!/usr/bin/env bash
# Fails when a C++ source is not formatted as .clang-format says, and names the files.
# With --fix it formats them in place instead.
# Other clang-format releases than Debian 12's 14 break some lines differently, so the check
# runs with 14 only and says it skipped when it is not there.
set -euo pipefail
cd "$(dirname "$0")/.."
cf=
for k in "${CLANG_FORMAT:-}" clang-format-14 clang-format; do
  if [ -n "$k" ] && command -v "$k" >/dev/null && "$k" --version | grep -q 'version 14\.'; then
    cf=$k
    break
  fi
done
# Ends with 77, CTest's code for a skip, so no caller takes the missing check for a pass.
if [ -z "$cf" ]; then
  echo "skipped: clang-format 14 (Debian 12's) is not installed"
  exit 77
fi
mapfile -d '' dateien < <(git ls-files -z '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  "$cf" -i "${dateien[@]}"
  exit 0
fi
# Each difference is reported as FILE:LINE:COL: error: ...; the files are what matters here.
falsch=$("$cf" --dry-run --Werror "${dateien[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/  \1/p' | sort -u) || true
if [ -n "$falsch" ]; then
  echo "not formatted as .clang-format says (bash scripts/format.sh --fix formats them):" >&2
  echo "$falsch" >&2
  exit 1
fi
echo "format: ${#dateien[@]} files as .clang-format says"
