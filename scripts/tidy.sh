#!/usr/bin/env bash
# Runs clang-tidy with the checks in .clang-tidy (bugprone, performance, the static analyser)
# over the project's own sources, as many at a time as the machine has cores (CYLINDOR_JOBS
# chooses), from the compile database of BUILD_DIR (default build/, configured with
# CMAKE_EXPORT_COMPILE_COMMANDS=ON and built, so the generated moc headers exist). Any
# finding fails.
# A file found clean is remembered under the whole of its preprocessed input (scripts/
# tidy_lauf.py) and checked again only once that changes; the memory lives in
# CYLINDOR_TIDY_CACHE (default BUILD_DIR/clang-tidy-cache). CI keeps it outside the clone.
# Newer clang-tidy releases bring checks the code has not been read against, so this runs
# with Debian 12's clang-tidy 14 only and says it skipped when it is not there.
set -euo pipefail
cd "$(dirname "$0")/.."
baum=${1:-build}
ct=
for k in clang-tidy-14 clang-tidy; do
  if command -v "$k" >/dev/null && "$k" --version | grep -q 'version 14\.'; then
    ct=$k
    break
  fi
done
# Ends with 77, CTest's code for a skip, so no caller takes the missing check for a pass.
if [ -z "$ct" ]; then
  echo "skipped: clang-tidy 14 (Debian 12's) is not installed"
  exit 77
fi
if [ ! -f "$baum/compile_commands.json" ]; then
  echo "clang-tidy: $baum/compile_commands.json missing; configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON" >&2
  exit 1
fi
# The program's own sources (not the tests, which would take several times as long, nor the
# generated moc and rcc files).
log=$baum/clang-tidy.log
python3 scripts/tidy_lauf.py "$(command -v "$ct")" "$baum" "${CYLINDOR_TIDY_CACHE:-$baum/clang-tidy-cache}" "${CYLINDOR_JOBS:-$(nproc)}" \
  "^$PWD/(app|game|windows|tools|bench|assets)/" "^$PWD/(app|game|windows|tools|bench)/[^/]*(/[^/]*)*\.cpp$" "$log" && r=0 || r=$?
if [ $r -ne 0 ]; then
  grep -E -A3 '(warning|error): ' "$log" >&2 || cat "$log" >&2
  echo "clang-tidy: findings above (whole output in $log)" >&2
  exit 1
fi
echo "clang-tidy: no findings"
