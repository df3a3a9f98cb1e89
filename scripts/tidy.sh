#!/usr/bin/env bash
# Runs clang-tidy with the checks in .clang-tidy (bugprone, performance, the static analyser)
# over the project's own sources, two at a time, from the compile database of BUILD_DIR
# (default build/, configured with CMAKE_EXPORT_COMPILE_COMMANDS=ON and built, so the
# generated moc headers exist). Any finding fails.
# Newer clang-tidy releases bring checks the code has not been read against, so this runs
# with Debian 12's clang-tidy 14 only and says so when it is not there.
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
lauf=$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)
if [ -z "$ct" ] || [ -z "$lauf" ]; then
  echo "clang-tidy skipped: clang-tidy 14 (Debian 12's) is not installed"
  exit 0
fi
if [ ! -f "$baum/compile_commands.json" ]; then
  echo "clang-tidy: $baum/compile_commands.json missing; configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON" >&2
  exit 1
fi
# The program's own sources (not the tests, which would take several times as long, nor the
# generated moc and rcc files).
"$lauf" -clang-tidy-binary "$(command -v "$ct")" -p "$baum" -j 2 -quiet \
  -header-filter="^$PWD/(app|game|windows|tools|bench|assets)/" \
  "$PWD/(app|game|windows|tools|bench)/[^/]*(/[^/]*)*\.cpp$" >"$baum/clang-tidy.log" 2>&1 || true
if grep -q -E '(warning|error): ' "$baum/clang-tidy.log"; then
  grep -E -A3 '(warning|error): ' "$baum/clang-tidy.log" >&2
  echo "clang-tidy: findings above (whole output in $baum/clang-tidy.log)" >&2
  exit 1
fi
echo "clang-tidy: no findings"
