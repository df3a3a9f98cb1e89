#!/usr/bin/env bash
# Checks the Debian package as a packager would:
# - the same commit built twice by scripts/paket.sh, from two clones in two different folders,
#   gives the same bytes; where not, diffoscope shows the difference;
# - lintian finds no error and no warning;
# - with --installieren (as root): `apt install` of the package, the game started by its menu
#   entry on an X server of its own, then `apt remove --purge`, which must leave none of the
#   package's files behind (scripts/paket_einbau.sh).
# The checked package is left in build-paket/.
#
# Both builds compile everything afresh, without ccache: an object cached from a compile in
# another folder would carry that folder's name into both packages alike and hide the very
# leak looked for.
#
# In a git clone the check builds the commit (HEAD); uncommitted changes are left out. A tree
# without git (the Debian 13 stage's copy) is copied twice as it is, and SOURCE_DATE_EPOCH is
# best given then (else the changelog's date is taken).
set -euo pipefail
cd "$(dirname "$0")/.."
installieren=0
[ "${1:-}" = --installieren ] && installieren=1
bash scripts/deps.sh lintian

tmp=$(mktemp -d "${TMPDIR:-/tmp}/cylindor-paket.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# Two folders of different names and depths.
eins=$tmp/eins/cylindor
zwei=$tmp/zwei/ein-anderer-ordner/cylindor
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  commit=$(git rev-parse HEAD)
  if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "paket: uncommitted changes are left out; this checks $commit"
  fi
  : "${SOURCE_DATE_EPOCH:=$(git log -1 --format=%ct)}"
  for ordner in "$eins" "$zwei"; do
    git clone -q --no-local --no-checkout . "$ordner"
    git -C "$ordner" checkout -q --detach "$commit"
  done
else
  : "${SOURCE_DATE_EPOCH:=$(dpkg-parsechangelog -l packaging/changelog -STimestamp)}"
  for ordner in "$eins" "$zwei"; do
    mkdir -p "$ordner"
    # -m: every file gets the time of the copy, as a fresh checkout gives it.
    tar --exclude='./build*' -cf - . | tar -xmf - -C "$ordner"
  done
fi
export SOURCE_DATE_EPOCH
export CCACHE_DISABLE=1
unset CMAKE_CXX_COMPILER_LAUNCHER

pakete=()
for ordner in "$eins" "$zwei"; do
  echo "== building the package in $ordner"
  anfang=$SECONDS
  bash "$ordner/scripts/paket.sh" >"$ordner.log" 2>&1 || {
    tail -n 40 "$ordner.log" >&2
    exit 1
  }
  echo "   $((SECONDS - anfang)) s"
  pakete+=("$(ls "$ordner"/build-paket/cylindor_*.deb)")
done

rc=0
echo "== SHA-256 (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"
sha256sum "${pakete[@]}"
if cmp -s "${pakete[0]}" "${pakete[1]}"; then
  echo "reproducible: both builds gave the same bytes"
else
  echo "NOT reproducible: the two packages differ; diffoscope:"
  command -v diffoscope >/dev/null || bash scripts/deps.sh diffoscope-minimal >&2
  diffoscope --text - "${pakete[@]}" | head -n 400 || true
  rc=1
fi

echo "== lintian"
# Every finding is shown (with the informational ones); errors and warnings fail the check.
lintian --display-info "${pakete[0]}" 2>&1 | grep -v '^running with root privileges' | tee "$tmp/lintian.txt" || true
if grep -q '^[EW]:' "$tmp/lintian.txt"; then
  echo "lintian: errors or warnings"
  rc=1
else
  echo "lintian: no error, no warning"
fi

mkdir -p build-paket
cp "${pakete[0]}" build-paket/
if [ $installieren -eq 1 ]; then
  echo "== install, start, purge"
  bash scripts/paket_einbau.sh --starten "build-paket/$(basename "${pakete[0]}")" || rc=1
fi
exit $rc
