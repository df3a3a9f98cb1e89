#!/usr/bin/env bash
# Installs a Cylindor package as a player would (apt, its dependencies without the
# recommended packages), checks that the menu entry names the binary in /usr/games, with
# --starten starts the game the way the menu entry does on an X server of its own (it must
# still run after 8 s), then removes it with `apt remove --purge`: none of the package's files
# may be left.
#
#   bash scripts/paket_einbau.sh [--starten] PAKET.deb      # as root
#
# Needs nothing of the source tree, so the Debian 13 stage runs it in a bare root.
set -euo pipefail
starten=0
if [ "${1:-}" = --starten ]; then
  starten=1
  shift
fi
deb=$(readlink -f "$1")
if [ "$(id -u)" -ne 0 ]; then
  echo "paket_einbau: needs root for apt" >&2
  exit 1
fi
name=$(dpkg-deb -f "$deb" Package)
stand() { dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || true; }
if [ -n "$(stand)" ] && [ "$(stand)" != not-installed ]; then
  echo "paket_einbau: $name is installed here already ($(stand)); remove it first" >&2
  exit 1
fi
tmp=$(mktemp -d)
x=
aufraeumen() {
  [ -z "$x" ] || kill "$x" 2>/dev/null || true
  rm -rf "$tmp"
}
trap aufraeumen EXIT
apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600 "$@" >"$tmp/apt.log" 2>&1 || {
    tail -n 20 "$tmp/apt.log" >&2
    return 1
  }
}

zusatz=()
if [ $starten -eq 1 ] && ! command -v Xvfb >/dev/null; then zusatz+=(xvfb); fi
apt_get install --no-install-recommends "$deb" "${zusatz[@]}"
mapfile -t dateien < <(dpkg-query -L "$name")
echo "installed: $name $(dpkg-query -W -f='${Version}' "$name"), ${#dateien[@]} paths"

rc=0
menueintrag=/usr/share/applications/io.github.cylindor.Cylindor.desktop
programm=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$menueintrag" | head -n 1)
if [ "$(dpkg-query -S "$programm" 2>/dev/null)" != "$name: $programm" ] || [ ! -x "$programm" ]; then
  echo "the menu entry starts '$programm', which is no program of $name" >&2
  rc=1
elif [ "${programm%/*}" != /usr/games ]; then
  echo "the binary is $programm, not in /usr/games" >&2
  rc=1
fi

if [ $starten -eq 1 ] && [ $rc -eq 0 ]; then
  Xvfb -displayfd 3 -nolisten tcp 3>"$tmp/anzeige" 2>/dev/null &
  x=$!
  for _ in $(seq 100); do
    [ -s "$tmp/anzeige" ] && break
    sleep 0.1
  done
  # A PATH without /usr/games: the menu entry must not depend on it.
  mkdir -m 700 "$tmp/laufzeit"
  r=0
  env -i PATH=/usr/bin:/bin HOME="$tmp" XDG_RUNTIME_DIR="$tmp/laufzeit" LANG=C.UTF-8 DISPLAY=":$(cat "$tmp/anzeige")" \
    timeout 8 "$programm" 2>"$tmp/spiel.err" || r=$?
  cat "$tmp/spiel.err"
  if [ $r -ne 124 ]; then
    echo "the game started by the menu entry ($programm) ended by itself (exit $r)" >&2
    rc=1
  else
    echo "started by the menu entry: $programm runs"
  fi
fi

apt_get remove --purge "$name"
if [ -n "$(stand)" ] && [ "$(stand)" != not-installed ]; then
  echo "after apt remove --purge, $name is still $(stand)" >&2
  rc=1
fi
# Left behind: any file or link of the package, and any folder of it that is empty and that
# no other package owns (dpkg would have removed it).
reste=()
for pfad in "${dateien[@]}"; do
  [ "$pfad" = /. ] && continue
  if [ -L "$pfad" ] || { [ -e "$pfad" ] && [ ! -d "$pfad" ]; }; then
    reste+=("$pfad")
  elif [ -d "$pfad" ] && [ -z "$(ls -A "$pfad")" ] && ! dpkg-query -S "$pfad" >/dev/null 2>&1; then
    reste+=("$pfad/")
  fi
done
if [ ${#reste[@]} -gt 0 ]; then
  echo "left behind after apt remove --purge:" >&2
  printf '  %s\n' "${reste[@]}" >&2
  rc=1
else
  echo "purged: none of the ${#dateien[@]} paths left behind"
fi
exit $rc
