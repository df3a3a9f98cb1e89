#!/usr/bin/env bash
# The program under a real window manager (openbox on an X server of its own): the stake
# dialog, the two notices and the info window open centred, the same place each time, carry
# their titles, empty where they have none, and stay above the window they hold, however the
# player or a script tries to bring that window to the front; a minimised dialog comes back.
# Usage: fenstermanager.sh PROGRAM
set -uo pipefail
programm=$1

hier=$(dirname "$0")
source "$hier/gemeinsam.sh"
benoetigt Xvfb openbox xdotool xprop

# The X server picks a free display itself, so parallel tests do not collide.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$arbeit/display" >/dev/null 2>&1 &
pids+=($!)
warte test -s "$arbeit/display" || { echo "FAIL Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -n1 "$arbeit/display")
unset WAYLAND_DISPLAY

openbox --sm-disable >"$arbeit/openbox.log" 2>&1 &
pids+=($!)
warte sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
  || { echo "FAIL openbox did not start"; cat "$arbeit/openbox.log"; exit 1; }

QT_QPA_PLATFORM=xcb "$programm" >"$arbeit/programm.log" 2>&1 &
pids+=($!)

# STAPEL: the program's mapped windows, ids in decimal, bottom to top as the window manager
# stacks them. Read in the shell itself: under load every extra process costs time.
lies_stapel() {
  local liste w
  STAPEL=()
  liste=$(xprop -root _NET_CLIENT_LIST_STACKING)
  [[ $liste == *#* ]] || return 0
  liste=${liste#*#}
  for w in ${liste//,/ }; do STAPEL+=($((w))); done
}
# NEU: the mapped windows other than the ones given; true when there is exactly one.
eins_neu() {
  local w
  lies_stapel
  NEU=()
  for w in "${STAPEL[@]}"; do [[ " $* " == *" $w "* ]] || NEU+=("$w"); done
  [ ${#NEU[@]} -eq 1 ]
}
weg() { lies_stapel; [[ " ${STAPEL[*]} " != *" $1 "* ]]; }
liegt_ueber() { # upper, lower
  local i oben=-1 unten=-1
  lies_stapel
  for i in "${!STAPEL[@]}"; do
    [ "${STAPEL[i]}" -eq "$1" ] && oben=$i
    [ "${STAPEL[i]}" -eq "$2" ] && unten=$i
  done
  [ "$unten" -ge 0 ] && [ "$oben" -gt "$unten" ]
}
# EIGEN: what the window manager knows of one window.
lies_fenster() { EIGEN=$(xprop -id "$1" -notype _NET_WM_NAME _NET_WM_VISIBLE_NAME WM_TRANSIENT_FOR); }
eigenschaft() { # atom: its value from EIGEN, quotes taken off
  local zeile
  while IFS= read -r zeile; do
    case $zeile in
    "$1 = "*) zeile=${zeile#"$1 = "}; zeile=${zeile#\"}; echo "${zeile%\"}"; return ;;
    "$1: window id # "*) echo $((${zeile#*# })); return ;;
    esac
  done <<<"$EIGEN"
}
hat_titel() { # expected title, as the program names it and as the window manager shows it
  local atom wert
  for atom in _NET_WM_NAME _NET_WM_VISIBLE_NAME; do
    wert=$(eigenschaft $atom)
    [ "$wert" == "$1" ] || { echo "     $atom is '$wert'"; return 1; }
  done
}
gehoert_zu() { [ "$(eigenschaft WM_TRANSIENT_FOR)" == "$1" ]; }
groesse() { # window, width x height of its client area
  [ "$(xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: //p')" == "$2" ]
}
# A click on the table, left of where the centred windows lie, then every way to bring it
# to the front. The program answers the table's activation by handing the keyboard back to
# the window that holds it (arg 1); the pause lets the window manager act first, and a slow
# one only makes the check weaker, never wrong.
tisch_nach_vorn() {
  xdotool mousemove --window "$tisch" 100 100 click 1 windowraise "$tisch" windowactivate "$tisch" 2>/dev/null
  sleep 0.3
  warte aktiv "$1"
}
aktiv() { [ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]; }
# Keys go to the active window; Qt needs a moment after activation to give its field the focus.
fokus() {
  aktiv "$1" || { xdotool windowactivate "$1" 2>/dev/null; warte aktiv "$1"; }
  sleep 0.05
}
# ORT: the inner area's top left corner on the screen.
lies_ort() { ORT=$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | tr '\n' ' '); }
# The inner area's middle on the screen's middle (1280 x 1024, no panels), to a pixel.
mittig() { # window, width x height
  local x y b=${2%x*} h=${2#*x}
  lies_ort "$1"
  read -r x y <<<"$ORT"
  (( x + b / 2 - 640 <= 1 && 640 - x - b / 2 <= 1 && y + h / 2 - 512 <= 1 && 512 - y - h / 2 <= 1 ))
}
# Checks one window that holds another: its size and place, its title, its owner, and that it
# stays above the owner and the table when the table is clicked and raised.
pruefe_fenster() { # name, window, owner, size, title
  local name=$1 w=$2 besitzer=$3
  pruefe "$name: size $4" groesse "$w" "$4"
  pruefe "$name: centred on the screen" mittig "$w" "$4"
  lies_fenster "$w"
  pruefe "$name: title '$5'" hat_titel "$5"
  pruefe "$name: belongs to its owner" gehoert_zu "$besitzer"
  pruefe "$name: above its owner" liegt_ueber "$w" "$besitzer"
  pruefe "$name: keeps the keyboard when the table is clicked and raised" tisch_nach_vorn "$w"
  pruefe "$name: above its owner after the table was clicked and raised" liegt_ueber "$w" "$besitzer"
  pruefe "$name: above the table after the table was clicked and raised" liegt_ueber "$w" "$tisch"
}

finde_tisch() {
  local w
  lies_stapel
  for w in "${STAPEL[@]}"; do
    lies_fenster "$w"
    [[ $(eigenschaft _NET_WM_NAME) == *"Cylindor V.2.0"* ]] && { tisch=$w; return 0; }
  done
  return 1
}
# Rot, Schwarz and the info button, in table-window coordinates.
rot=(298 381)
schwarz=(113 381)
info=(22 22)

tisch=
warte finde_tisch || { echo "FAIL the table window did not appear"; cat "$arbeit/programm.log"; exit 1; }
pruefe "table: its title" hat_titel "    Cylindor V.2.0     (Roulette der Cylindor-Entwickler)   "
pruefe "table: centred on the screen" mittig "$tisch" 955x637

# The capital dialog opens by itself at start.
warte eins_neu "$tisch" || { echo "FAIL the capital dialog did not appear"; exit 1; }
dialog=${NEU[0]}
pruefe_fenster "capital dialog" "$dialog" "$tisch" 360x316 ""
lies_ort "$dialog"
erster_ort=$ORT
# Minimised by the window manager (openbox gives the dialog a minimise box whatever the
# program asks), it comes back with the keyboard as soon as the table is activated.
xdotool windowminimize "$dialog" 2>/dev/null
warte sh -c "xwininfo -id $dialog | grep -q IsUnMapped"
xdotool windowactivate "$tisch" 2>/dev/null
pruefe "capital dialog: back and active after it was minimised and the table activated" warte aktiv "$dialog"
fokus "$dialog"
xdotool type 100
xdotool key Return
muss "capital dialog: closed by Enter" warte weg "$dialog"

# The stake dialog, and over it the over-capital notice.
xdotool mousemove --window "$tisch" "${rot[@]}" click 1
muss "stake dialog: opens on Rot" warte eins_neu "$tisch"
dialog=${NEU[0]}
pruefe_fenster "stake dialog" "$dialog" "$tisch" 360x316 ""
lies_ort "$dialog"
pruefe "stake dialog: where the capital dialog was" test "$ORT" == "$erster_ort"
fokus "$dialog"
xdotool type 200
xdotool key Return
muss "over-capital notice: opens on 200 against 100" warte eins_neu "$tisch" "$dialog"
hinweis=${NEU[0]}
pruefe_fenster "over-capital notice" "$hinweis" "$dialog" 196x168 "   Hinweis..."
pruefe "stake dialog: above the table while the notice is up" liegt_ueber "$dialog" "$tisch"
fokus "$hinweis"
xdotool key Return
muss "over-capital notice: closed by Enter" warte weg "$hinweis"
fokus "$dialog"
xdotool type 100
xdotool key Return
muss "stake dialog: closed by Enter on 100" warte weg "$dialog"

# With the whole capital on Rot, Schwarz brings the no-capital notice.
xdotool mousemove --window "$tisch" "${schwarz[@]}" click 1
muss "no-capital notice: opens on Schwarz" warte eins_neu "$tisch"
notiz=${NEU[0]}
pruefe_fenster "no-capital notice" "$notiz" "$tisch" 308x165 "     Hinweis..."
fokus "$notiz"
xdotool key Return
muss "no-capital notice: closed by Enter" warte weg "$notiz"

xdotool mousemove --window "$tisch" "${info[@]}" click 1
muss "info window: opens on the info button" warte eins_neu "$tisch"
form3=${NEU[0]}
pruefe_fenster "info window" "$form3" "$tisch" 376x307 ""
fokus "$form3"
xdotool key Return
muss "info window: closed by Enter" warte weg "$form3"

ende
