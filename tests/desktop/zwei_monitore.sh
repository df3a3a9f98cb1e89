#!/usr/bin/env bash
# The program on an X server with two RandR monitors side by side (Xorg with its dummy driver,
# under openbox): with the pointer on the second monitor the table opens centred there, and
# every window that holds it, the capital and stake dialogs, both notices and the info window,
# opens over the table on that monitor, never on the first.
# Usage: zwei_monitore.sh PROGRAM
set -uo pipefail
programm=$1

hier=$(dirname "$0")
source "$hier/gemeinsam.sh"
benoetigt Xorg openbox xdotool xrandr xwininfo
[ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] \
  || { echo "SKIP: Xorg's dummy driver is missing (bash scripts/test.sh installs it)"; exit 77; }
[ "$(id -u)" -eq 0 ] || { echo "SKIP: Xorg without a screen of its own starts only as root here"; exit 77; }

starte_xorg_zwei_monitore
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

openbox --sm-disable >"$arbeit/openbox.log" 2>&1 &
pids+=($!)
warte sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
  || { echo "FAIL openbox did not start"; cat "$arbeit/openbox.log"; exit 1; }
xdotool mousemove 1920 512

QT_QPA_PLATFORM=xcb "$programm" >"$arbeit/programm.log" 2>&1 &
pids+=($!)

# The program's visible windows: "id<TAB>title<TAB>centre x,y" of the inner area.
fenster() {
  local w x y b h
  for w in $(xdotool search --onlyvisible --classname cylindor 2>/dev/null); do
    read -r x y b h < <(xwininfo -id "$w" 2>/dev/null | sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): *//p' | tr '\n' ' ')
    [ -n "$h" ] && printf '%s\t%s\t%d,%d\n' "$w" "$(xdotool getwindowname "$w" 2>/dev/null)" $((x + b / 2)) $((y + h / 2))
  done
}
tisch_titel="    Cylindor V.2.0     (Roulette der Cylindor-Entwickler)   "
tisch_zeile() { fenster | awk -F'\t' -v t="$tisch_titel" '$2 == t'; }
zahl_der_fenster() { [ "$(fenster | wc -l)" -eq "$1" ]; }
# The middle of the second monitor, to a pixel.
mitte_rechts() { # centre x,y
  local x=${1%,*} y=${1#*,}
  ((x - 1920 <= 1 && 1920 - x <= 1 && y - 512 <= 1 && 512 - y <= 1)) || { echo "     at $1"; return 1; }
}
# The active window: not the table, N windows up, its middle on the table's.
neues_aktiv() { # N
  local aktiv
  aktiv=$(xdotool getactivewindow 2>/dev/null) || return 1
  zahl_der_fenster "$1" && fenster | awk -F'\t' -v a="$aktiv" -v t="$tisch_titel" '$1 == a && $2 != t { ok = 1 } END { exit !ok }'
}
ueber_tisch() {
  local a d t
  a=$(xdotool getactivewindow 2>/dev/null)
  d=$(fenster | awk -F'\t' -v a="$a" '$1 == a { print $3 }') t=$(tisch_zeile | cut -f3)
  # Odd sizes put a middle half a pixel off.
  [ -n "$d" ] && [ -n "$t" ] && (((${d%,*} - ${t%,*}) ** 2 + (${d#*,} - ${t#*,}) ** 2 <= 2)) && mitte_rechts "$d" \
    || { echo "     window at $d, table at $t"; return 1; }
}
pruefe_neues() { # name, windows then
  muss "$1 opens with the keyboard" warte neues_aktiv "$2"
  pruefe "$1 over the table on the second monitor" ueber_tisch
}
tippe() { xdotool type --delay 40 "$1"; }

muss "the table opens" warte sh -c "[ -n \"\$(xdotool search --onlyvisible --name 'Cylindor V.2.0')\" ]"
pruefe "the table centred on the second monitor" warte mitte_rechts "$(tisch_zeile | cut -f3)"
pruefe_neues "the capital dialog" 2
tippe 100
xdotool key Return
muss "the capital dialog closes" warte zahl_der_fenster 1
# The keyboard rests on the zero: Enter opens its stake dialog.
xdotool key Return
pruefe_neues "the stake dialog" 2
tippe 200
xdotool key Return
pruefe_neues "the over-capital notice" 3
xdotool key Return
muss "the over-capital notice closes" warte zahl_der_fenster 2
tippe 100
xdotool key Return
muss "the stake dialog closes" warte zahl_der_fenster 1
# The whole capital is set: the next field brings the no-capital notice.
xdotool key Right Return
pruefe_neues "the no-capital notice" 2
xdotool key Return
muss "the no-capital notice closes" warte zahl_der_fenster 1
xdotool key F1
pruefe_neues "the info window" 2
xdotool key Return
pruefe "the info window closes by Enter" warte zahl_der_fenster 1
ende
