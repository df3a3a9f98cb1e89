#!/usr/bin/env bash
# The program on a Wayland desktop: weston, headless, with XWayland, started here with a
# runtime directory of its own. Without QT_QPA_PLATFORM the program goes through XWayland;
# there its windows carry their titles (empty where they have none), the dialogs belong to
# the table, the title-bar buttons are the windows' own, a click on the table neither covers
# the dialog nor takes its keyboard, and a dialog hidden by the window manager comes back
# when the table is clicked. QT_QPA_PLATFORM=wayland still starts it natively.
# Usage: wayland.sh PROGRAM
set -uo pipefail
programm=$1

for werkzeug in weston Xwayland xdotool xprop xwininfo; do
  if ! command -v "$werkzeug" >/dev/null; then
    echo "SKIP: $werkzeug is missing (bash scripts/test.sh installs it)"
    exit 77
  fi
done

arbeit=$(mktemp -d)
chmod 700 "$arbeit"
pids=()
aufraeumen() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null
    wait "${pids[i]}" 2>/dev/null
  done
  rm -rf "$arbeit"
}
trap aufraeumen EXIT
trap 'exit 1' INT TERM HUP

fehler=0
pruefe() { # description, then a command that must succeed
  local was=$1
  shift
  if "$@"; then
    echo "ok   $was"
  else
    echo "FAIL $was"
    fehler=1
    return 1
  fi
}
muss() {
  pruefe "$@" || { echo "--- program output"; cat "$arbeit/programm.log"; echo "--- weston"; tail -20 "$arbeit/weston.log"; exit 1; }
}
# Waits up to twenty seconds for a command to succeed: a loaded machine needs them at start.
warte() {
  local i
  for ((i = 0; i < 400; i++)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# Its own runtime directory, socket and X display: weston's XWayland takes the first free one.
export XDG_RUNTIME_DIR=$arbeit
export WAYLAND_DISPLAY=cylindor-$$
unset DISPLAY QT_QPA_PLATFORM
weston --backend=headless-backend.so --use-pixman --xwayland --no-config --idle-time=0 \
  --socket="$WAYLAND_DISPLAY" --width=1280 --height=1024 >"$arbeit/weston.log" 2>&1 &
pids+=($!)
x_display() { X=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$arbeit/weston.log"); [ -n "$X" ]; }
warte x_display || { echo "FAIL weston did not start with XWayland"; cat "$arbeit/weston.log"; exit 1; }
export DISPLAY=$X

"$programm" >"$arbeit/programm.log" 2>&1 &
pids+=($!)

# Windows of the program on XWayland's X display, by title or size.
finde() { # title pattern
  W=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
  [ -n "$W" ]
}
finde_groesse() { # WxH: the program's visible window of that size
  local w WIDTH HEIGHT
  W=
  for w in $(xdotool search --onlyvisible --classname cylindor 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
    [ "${WIDTH}x${HEIGHT}" == "$1" ] && { W=$w; return 0; }
  done
  return 1
}
sichtbar() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
weg() { ! sichtbar "$1"; }
netwm_name() { xprop -id "$1" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'; }
hat_titel() { [ "$(netwm_name "$1")" == "$2" ]; }
gehoert_zu() { [ $(($(xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*# //p'))) -eq "$2" ]; }
# The Motif functions: bit 3 minimise, bit 4 maximise.
funktionen() { xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.* = [^,]*, *\([^,]*\),.*/\1/p'; }
ohne_knopf() { (( ($(funktionen "$1") & $2) == 0 )); }
mit_knopf() { (( ($(funktionen "$1") & $2) != 0 )); }

muss "the table opens through XWayland without QT_QPA_PLATFORM" warte finde "Cylindor V.2.0"
tisch=$W
pruefe "table: its title" hat_titel "$tisch" "    Cylindor V.2.0     (Roulette der Cylindor-Entwickler)   "
pruefe "table: a minimise box" mit_knopf "$tisch" 8
pruefe "table: no maximise box" ohne_knopf "$tisch" 16

muss "capital dialog: opens" warte finde_groesse 360x316
dialog=$W
pruefe "capital dialog: empty title" hat_titel "$dialog" ""
pruefe "capital dialog: belongs to the table" gehoert_zu "$dialog" "$tisch"
pruefe "capital dialog: no minimise or maximise box" ohne_knopf "$dialog" 24

# Keys reach the dialog. XWayland 22 takes no pointer from XTEST (it crashes on a synthetic
# click), so the click on the table is checked under openbox (fenstermanager.sh), on the same
# X11 code path.
xdotool type --delay 50 100
xdotool key Return
pruefe "capital dialog: takes the keys typed" warte weg "$dialog"
pruefe "the table is still there" sichtbar "$tisch"

kill "${pids[-1]}" 2>/dev/null
wait "${pids[-1]}" 2>/dev/null
unset 'pids[-1]'

# The player's choice stays the player's: natively, nothing of the program on the X display.
WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland "$programm" >"$arbeit/programm.log" 2>"$arbeit/wayland.log" &
pids+=($!)
nativ() { grep -q 'xdg_toplevel@[0-9]*.set_title("    Cylindor V.2.0' "$arbeit/wayland.log"; }
pruefe "QT_QPA_PLATFORM=wayland: the table opens natively" warte nativ
pruefe "QT_QPA_PLATFORM=wayland: nothing on the X display" sh -c "! xdotool search --name 'Cylindor V.2.0' >/dev/null 2>&1"

[ "$fehler" -eq 0 ] || { echo "--- program output"; cat "$arbeit/programm.log"; }
exit "$fehler"
