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

hier=$(dirname "$0")
source "$hier/gemeinsam.sh"
benoetigt weston weston-screenshooter Xwayland xdotool xprop xwininfo xrdb
chmod 700 "$arbeit"

# Its own runtime directory, socket and X display: weston's XWayland takes the first free one.
export XDG_RUNTIME_DIR=$arbeit
unset DISPLAY QT_QPA_PLATFORM
# Starts weston with an output of 1280 x 1024 at the given scale; sets WAYLAND_DISPLAY and DISPLAY.
starte_weston() { # scale
  local log=$arbeit/weston$1.log
  export WAYLAND_DISPLAY=cylindor-$$-$1
  # --debug lets weston-screenshooter take the screen.
  weston --backend=headless-backend.so --use-pixman --xwayland --no-config --idle-time=0 --debug \
    --socket="$WAYLAND_DISPLAY" --width=1280 --height=1024 --scale="$1" >"$log" 2>&1 &
  pids+=($!)
  x_display() { X=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log"); [ -n "$X" ]; }
  warte x_display || { echo "FAIL weston did not start with XWayland"; cat "$log"; exit 1; }
  warte antwortet "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || { echo "FAIL weston does not answer"; cat "$log"; exit 1; }
  export DISPLAY=$X
}
starte_weston 1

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

beende_letztes

# The player's choice stays the player's: natively, nothing of the program on the X display.
WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland "$programm" >"$arbeit/programm.log" 2>"$arbeit/wayland.log" &
pids+=($!)
nativ() { grep -q 'xdg_toplevel[@#][0-9]*.set_title("    Cylindor V.2.0' "$arbeit/wayland.log"; }
pruefe "QT_QPA_PLATFORM=wayland: the table opens natively" warte nativ
pruefe "QT_QPA_PLATFORM=wayland: nothing on the X display" sh -c "! xdotool search --name 'Cylindor V.2.0' >/dev/null 2>&1"
# Qt would put the program's name in; the compositor is told the empty title after it.
leer_zuletzt() { grep 'set_title(' "$arbeit/wayland.log" | tail -n1 | grep -q 'set_title("")'; }
pruefe "QT_QPA_PLATFORM=wayland: the capital dialog's title is empty" warte leer_zuletzt
beende_letztes
beende_letztes

# A screen scaled to 2: weston's XWayland counts logical pixels, so its windows would be drawn
# at 1x and enlarged, even where the X server tells its programs to scale themselves (Xft.dpi
# set as a desktop sets it). So the program goes native, and the table's pictures stand on the
# screen pixel for pixel as their @2x files.
starte_weston 2
echo 'Xft.dpi: 192' | xrdb -merge
bilder=$hier/../../assets/bilder
scharf_genug=2
schaerfe() { # the screen's smallest difference from the @2x pictures, 0..255
  local bild
  rm -f "$arbeit"/wayland-screenshot*.png
  (cd "$arbeit" && weston-screenshooter >/dev/null 2>&1)
  bild=$(ls "$arbeit"/wayland-screenshot*.png 2>/dev/null | head -n1)
  [ -n "$bild" ] || { echo 255; return; }
  /usr/bin/python3 "$hier/schaerfe.py" "$bild" "$bilder/Image1@2x.png" "$bilder/Image2@2x.png"
}
# A screenshot and its measure take seconds: ten tries, until the program has drawn.
versuche() { wiederhole 10 0.5 "$@"; }
scharf() { (($(schaerfe | awk -v g=$scharf_genug '{ print ($1 != "nicht" && $1 <= g) }'))); }
WAYLAND_DEBUG=client "$programm" >"$arbeit/programm.log" 2>"$arbeit/wayland.log" &
pids+=($!)
pruefe "scale 2: the table opens natively without QT_QPA_PLATFORM" warte nativ
pruefe "scale 2: the table's pictures are sharp" versuche scharf || schaerfe
beende_letztes
# The measure tells soft from sharp: the same through XWayland, where weston enlarges the
# table drawn at 1x (without Xft.dpi). Soft, but there: far below what an empty screen gives.
xrdb -remove
QT_QPA_PLATFORM=xcb "$programm" >"$arbeit/programm.log" 2>&1 &
pids+=($!)
muss "scale 2, through XWayland: the table opens" warte finde "Cylindor V.2.0"
weich() { (($(schaerfe | awk -v g=$scharf_genug '{ print ($1 != "nicht" && $1 > 2 * g && $1 < 40) }'))); }
pruefe "scale 2, through XWayland: the same measure finds them soft" versuche weich || schaerfe

ende
