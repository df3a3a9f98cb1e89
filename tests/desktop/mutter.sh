#!/usr/bin/env bash
# The program through XWayland on mutter (headless, as in a GNOME session: XDG_CURRENT_DESKTOP
# GNOME, Xft.dpi = 96 x the scale, as GNOME's settings daemon loads it), started several times
# in one mutter session: each time the capital dialog is mapped from its first map on without
# interruption, stands centred over the table with the keyboard and takes the capital typed into
# it, and the info window opened then does the same.
# Usage: mutter.sh PROGRAM SCALE STARTS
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

# "x y w h map_state" of an X window, absolute, in the X screen's pixels.
lage() {
  # Without an id xwininfo would wait for a click.
  [ -n "$1" ] || return 1
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } /Map State:/ { m = $NF } END { if (m != "") print x, y, w, h, m }'
}
# The program's top-level X windows that are mapped, by pid.
fenster_von() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }
# The program's first mapped window whose property (xprop) holds a text: the table by its title,
# the window that holds it by its owner.
fenster_mit() { # pid property text
  local w
  for w in $(fenster_von "$1"); do
    xprop -id "$w" "$2" 2>/dev/null | grep -q "$3" && { echo "$w"; return 0; }
  done
  return 1
}
dialog_von() { fenster_mit "$1" WM_TRANSIENT_FOR "window id"; }
tisch_von() { fenster_mit "$1" WM_NAME "Cylindor V.2.0"; }

# Watches the program's window that is transient for the table from its first map on, for two
# seconds: never unmapped, never moved, centred over the table within 3 logical pixels, with
# the keyboard. Sets befund (what was seen) and gut (1 when all of that held).
beobachte() { # pid
  local pid=$1 fenster="" tisch unterbrochen=0 verschieden l i dx dy dw dh tx ty tw th ab mittig fokus
  local -a lagen=()
  gut=0
  wiederhole 400 0.05 dialog_von "$pid" >/dev/null && fenster=$(dialog_von "$pid")
  if [ -z "$fenster" ]; then
    befund="not mapped within 20 s"
    return
  fi
  for ((i = 0; i < 40; i++)); do
    l=$(lage "$fenster")
    [ "${l##* }" = IsViewable ] || unterbrochen=$((unterbrochen + 1))
    lagen+=("${l% *}")
    sleep 0.05
  done
  verschieden=$(printf '%s\n' "${lagen[@]}" | sort -u | wc -l)
  tisch=$(tisch_von "$pid")
  read -r dx dy dw dh _ <<<"$(lage "$fenster")"
  read -r tx ty tw th _ <<<"$(lage "$tisch")"
  # How far the window's middle stands from the table's, in logical pixels.
  ab=$(awk -v dx="$dx" -v dy="$dy" -v dw="$dw" -v dh="$dh" -v tx="$tx" -v ty="$ty" -v tw="$tw" -v th="$th" -v f="$faktor" \
    'BEGIN { if (tw == "" || dw == "") print "?"; else printf "%+.0f,%+.0f", (dx + dw / 2 - tx - tw / 2) / f, (dy + dh / 2 - ty - th / 2) / f }')
  mittig=$(awk -v a="$ab" 'BEGIN { n = split(a, p, ","); print (n == 2 && p[1] <= 3 && p[1] >= -3 && p[2] <= 3 && p[2] >= -3) ? 1 : 0 }')
  fokus=$(xdotool getwindowfocus 2>/dev/null)
  befund="unmapped ${unterbrochen}x of 40, ${verschieden} place(s), middle ${ab} from the table's, keyboard $([ "$fokus" = "$fenster" ] && echo there || echo "at $fokus")"
  [ "$unterbrochen" = 0 ] && [ "$verschieden" = 1 ] && [ "$mittig" = 1 ] && [ "$fokus" = "$fenster" ] && gut=1
  beobachtet=$fenster
}

# Each start: the capital dialog, 100 typed and Return, then the info window (F1); the program
# ends with the info window up, and the next start follows at once, as a player who closes the
# game and starts it again.
richtig=0
for ((start = 1; start <= starts; start++)); do
  # As in a GNOME session, the program knows the compositor too: it runs through XWayland on a
  # Wayland desktop.
  WAYLAND_DISPLAY=$sockel QT_QPA_PLATFORM=xcb "$programm" >"$arbeit/programm.log" 2>&1 &
  pids+=($!)
  pid=$!
  beobachtet=
  beobachte "$pid"
  kapital=$befund
  recht=$gut
  genommen=0
  if [ -n "$beobachtet" ]; then
    xdotool type --delay 50 100
    xdotool key Return
    wiederhole 100 0.05 sh -c "! xwininfo -id $beobachtet 2>/dev/null | grep -q IsViewable" && genommen=1
  fi
  [ "$genommen" = 1 ] || recht=0
  kapital+=", capital $([ "$genommen" = 1 ] && echo taken || echo "not taken")"
  info="not tried"
  if [ "$genommen" = 1 ]; then
    # F1 goes to the table, which has the keyboard again.
    sleep 0.3
    xdotool key F1
    beobachte "$pid"
    info=$befund
    [ "$gut" = 1 ] || recht=0
  fi
  if [ "$recht" = 1 ]; then
    richtig=$((richtig + 1))
    echo "ok   start $start: capital dialog $kapital; info window $info"
  else
    echo "FAIL start $start: capital dialog $kapital; info window $info"
    fehler=1
  fi
  beende_letztes
done
echo "mutter scale $skala through XWayland: $richtig of $starts starts right"
ende
