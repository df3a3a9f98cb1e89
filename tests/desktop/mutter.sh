#!/usr/bin/env bash
# The program through XWayland on mutter (headless, as in a GNOME session: XDG_CURRENT_DESKTOP
# GNOME, Xft.dpi = 96 x the scale, as GNOME's settings daemon loads it), started several times
# in one mutter session: each time the capital dialog, the info window, the stake dialog and
# both notices are mapped from their first map on without interruption and stand centred over
# the table with the keyboard, and the capital typed is taken (oft.sh).
# Usage: mutter.sh PROGRAM SCALE STARTS
# WAY=native (tools/desktops/viele_starts.sh): natively instead, followed by the program's
# accessibility tree (mutter has no window list of its own to ask headless) and given keys
# through mutter's RemoteDesktop.
# The system's own python3 (/usr/bin), whose Debian packages hold the D-Bus module.
set -uo pipefail
. "$(dirname "$0")/gemeinsam.sh"
benoetigt mutter Xwayland xdotool xwininfo xprop xrdb dbus-run-session python3
/usr/bin/python3 -c 'import dbus' 2>/dev/null || { echo "SKIP: python3-dbus is missing (bash scripts/test.sh installs it)"; exit 77; }
programm=$1
skala=$2
starts=$3
hier=$(cd "$(dirname "$0")" && pwd)
laufzeit=$arbeit/rt
mkdir -m 700 "$laufzeit"
mkdir -p "$arbeit/home/.config"
sockel=mutter-test-$$
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix

# mutter takes the monitor in device pixels; 1280 x 1024 logical ones, the scale set over
# D-Bus once it runs (a virtual monitor has no size to choose one by).
monitor=$(awk -v s="$skala" 'BEGIN { printf "%dx%d", 1280 * s, 1024 * s }')
kind="echo \$\$ > $arbeit/kind.pid; env > $arbeit/kind.env; exec sleep 600"
XDG_RUNTIME_DIR=$laufzeit HOME=$arbeit/home XDG_CONFIG_HOME=$arbeit/home/.config XDG_CURRENT_DESKTOP=GNOME \
  setsid dbus-run-session -- mutter --headless --wayland --wayland-display="$sockel" --virtual-monitor "$monitor" \
  -- sh -c "$kind" >"$arbeit/mutter.log" 2>&1 &
pids+=($!)
mutter_gruppe=$!
# mutter and its XWayland run in a session of their own: the whole group goes at the end.
trap 'kill -- -"$mutter_gruppe" 2>/dev/null; [ -s "$arbeit/kind.pid" ] && kill "$(cat "$arbeit/kind.pid")" 2>/dev/null; aufraeumen' EXIT
muss "mutter starts with XWayland" warte test -s "$arbeit/kind.env"
export DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS
DISPLAY=$(grep ^DISPLAY= "$arbeit/kind.env" | cut -d= -f2-)
XAUTHORITY=$(grep ^XAUTHORITY= "$arbeit/kind.env" | cut -d= -f2-)
DBUS_SESSION_BUS_ADDRESS=$(grep ^DBUS_SESSION_BUS_ADDRESS= "$arbeit/kind.env" | cut -d= -f2-)
export XDG_RUNTIME_DIR=$laufzeit XDG_CURRENT_DESKTOP=GNOME
muss "XWayland answers" warte sh -c "xwininfo -root >/dev/null"
if [ "$skala" != 1 ]; then
  muss "mutter takes scale $skala" timeout 30 /usr/bin/python3 "$hier/../../tools/desktops/lib/mutter_scale.py" "$skala" \
    >"$arbeit/skala.log" 2>&1
fi
dpi=$(awk -v s="$skala" 'BEGIN { printf "%d", 96 * s + 0.5 }')
echo "Xft.dpi: $dpi" | xrdb -merge
# XWayland's screen in device pixels (X programs scale themselves) or in logical ones.
wurzel_breite=$(xwininfo -root | awk '/^ *Width:/ { print $2 }')
faktor=$(awk -v b="$wurzel_breite" 'BEGIN { printf "%.4f", b / 1280 }')
echo "# mutter $(mutter --version | head -n1), scale $skala, X screen ${wurzel_breite} wide (${faktor} device pixels a logical one), Xft.dpi $dpi"

if [ "${WAY:-}" = native ]; then
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is missing (bash scripts/test.sh installs it)"; exit 77; }
  ARBEIT=$arbeit WAYLAND_DISPLAY=$sockel timeout 3600 /usr/bin/python3 "$hier/../../tools/desktops/lib/nativ_starts.py" \
    atspi rd "$starts" "$programm" || fehler=1
  ende
fi
. "$hier/oft.sh"
# As in a GNOME session, the program knows the compositor too: it runs through XWayland on a
# Wayland desktop.
starte_oft "$starts" env WAYLAND_DISPLAY="$sockel" QT_QPA_PLATFORM=xcb "$programm"
echo "mutter scale $skala through XWayland: $richtig of $starts starts right"
ende
