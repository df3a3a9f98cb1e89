#!/usr/bin/env bash
# The program through XWayland on KWin (--virtual, as in a Plasma session: XDG_CURRENT_DESKTOP
# KDE), started several times in one KWin session: each time the capital dialog and every later
# window are mapped from their first map on without interruption and stand centred over the
# table with the keyboard, and the capital typed is taken (oft.sh).
# Usage: kwin.sh PROGRAM SCALE STARTS
# WAY=native (tools/desktops/viele_starts.sh): natively instead, followed by KWin's own window
# events and given keys through KWin's fake input, which it offers only without its permission checks.
set -uo pipefail
. "$(dirname "$0")/gemeinsam.sh"
programm=$1
skala=$2
starts=$3
hier=$(cd "$(dirname "$0")" && pwd)
benoetigt kwin_wayland Xwayland xdotool xwininfo xprop dbus-run-session
mkdir -m 700 "$arbeit/rt"
mkdir -p "$arbeit/home/.config"
kw=/usr/bin/kwin_wayland
# Debian gives kwin_wayland file capabilities, with which exec fails in a container; a copy
# without them behaves the same.
if ! "$kw" --version >/dev/null 2>&1; then
  mkdir -p "$arbeit/bin"
  cp "$kw" "$arbeit/bin/"
  kw=$arbeit/bin/kwin_wayland
fi
sockel=kwin-test-$$
kind="echo \$\$ > $arbeit/kind.pid; env > $arbeit/kind.env; exec sleep 3600"
nativ=()
[ "${WAY:-}" = native ] && nativ=(KWIN_WAYLAND_NO_PERMISSION_CHECKS=1)
env "${nativ[@]}" XDG_RUNTIME_DIR=$arbeit/rt HOME=$arbeit/home XDG_CONFIG_HOME=$arbeit/home/.config XDG_CURRENT_DESKTOP=KDE \
  setsid dbus-run-session -- "$kw" --virtual --width 1280 --height 1024 --scale "$skala" --xwayland \
  --socket "$sockel" "sh -c '$kind'" >"$arbeit/kwin.log" 2>&1 &
pids+=($!)
gruppe=$!
trap 'kill -- -"$gruppe" 2>/dev/null; [ -s "$arbeit/kind.pid" ] && kill "$(cat "$arbeit/kind.pid")" 2>/dev/null; aufraeumen' EXIT
# A KWin that does not come up (a part of Plasma missing) could check nothing: skipped, said so.
if ! warte test -s "$arbeit/kind.env"; then
  echo "SKIP: KWin did not start with XWayland"
  tail -n 20 "$arbeit/kwin.log"
  exit 77
fi
DISPLAY=$(grep ^DISPLAY= "$arbeit/kind.env" | cut -d= -f2-)
XAUTHORITY=$(grep ^XAUTHORITY= "$arbeit/kind.env" | cut -d= -f2-)
export DISPLAY XAUTHORITY XDG_RUNTIME_DIR=$arbeit/rt XDG_CURRENT_DESKTOP=KDE
muss "XWayland answers" warte sh -c "xwininfo -root >/dev/null"
wurzel_breite=$(xwininfo -root | awk '/^ *Width:/ { print $2 }')
faktor=$(awk -v b="$wurzel_breite" 'BEGIN { printf "%.4f", b / 1280 }')
# Where XWayland's screen counts device pixels (KWin 6: X11 programs scale themselves), Plasma's
# settings load Xft.dpi = 96 x that scale; headless, nothing else would.
dpi=96
if awk -v f="$faktor" 'BEGIN { exit !(f > 1.01) }'; then
  benoetigt xrdb
  dpi=$(awk -v f="$faktor" 'BEGIN { printf "%d", 96 * f + 0.5 }')
  echo "Xft.dpi: $dpi" | xrdb -merge
fi
echo "# $("$kw" --version), scale $skala, X screen ${wurzel_breite} wide, Xft.dpi $dpi"

if [ "${WAY:-}" = native ]; then
  DBUS_SESSION_BUS_ADDRESS=$(grep ^DBUS_SESSION_BUS_ADDRESS= "$arbeit/kind.env" | cut -d= -f2-)
  export DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY=$sockel
  ARBEIT=$arbeit timeout 3600 /usr/bin/python3 "$hier/../../tools/desktops/lib/nativ_starts.py" kwin fake "$starts" \
    "$programm" "$arbeit/kwin.log" || fehler=1
  ende
fi
. "$hier/oft.sh"
starte_oft "$starts" env WAYLAND_DISPLAY="$sockel" QT_QPA_PLATFORM=xcb "$programm"
echo "KWin scale $skala through XWayland: $richtig of $starts starts right"
ende
