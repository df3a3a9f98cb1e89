#!/usr/bin/env bash
# The program on X screens of each depth Xvfb offers: on 15, 16, 24 and 30 bits the table opens
# and is drawn; on 8 bits, where Qt has no image format for the pixels and its style crashed at
# the first paint, the start ends with words and code 2 before any window. Then on one screen
# of 1280 x 1024: scale values that would leave no usable window (QT_SCALE_FACTOR 0 and 1e9,
# QT_FONT_DPI not a number, Xft.dpi 2000) are refused with words, and the table opens at the
# desktop's scale; a value at which the table fits is taken.
# Usage: bildschirm.sh PROGRAM
set -uo pipefail
programm=$1

hier=$(dirname "$0")
source "$hier/gemeinsam.sh"
benoetigt Xvfb xdotool xrdb
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI

starte_x() { # depth: an X server of 1280 x 1024 at that depth; sets DISPLAY
  rm -f "$arbeit/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x"$1" -nolisten tcp 3>"$arbeit/display" >"$arbeit/xvfb.log" 2>&1 &
  pids+=($!)
  warte test -s "$arbeit/display" || { echo "FAIL Xvfb did not start at depth $1"; cat "$arbeit/xvfb.log"; exit 1; }
  export DISPLAY=:$(head -n1 "$arbeit/display")
}
tisch() { T=$(xdotool search --onlyvisible --name "Cylindor V.2.0" 2>/dev/null | head -n1); [ -n "$T" ]; }
groesse() { (eval "$(xdotool getwindowgeometry --shell "$T" 2>/dev/null)"; echo "${WIDTH}x${HEIGHT}"); }
laeuft() { kill -0 "${pids[-1]}" 2>/dev/null; }
beendet() { ! laeuft; }

for tiefe in 8 15 16 24 30; do
  starte_x $tiefe
  "$programm" >"$arbeit/programm.log" 2>&1 &
  pids+=($!)
  if [ $tiefe -eq 8 ]; then
    pruefe "depth 8: the program ends by itself" warte beendet
    wait "${pids[-1]}"
    code=$?
    unset 'pids[-1]'
    pruefe "depth 8: with code 2, no crash (got $code)" test $code -eq 2
    pruefe "depth 8: and says why" grep -q "Der Bildschirm hat 8 Bit Farbtiefe" "$arbeit/programm.log"
    pruefe "depth 8: no window was shown" sh -c '! xdotool search --name "Cylindor V.2.0" >/dev/null 2>&1'
  else
    pruefe "depth $tiefe: the table opens" warte tisch
    dialog() { D=$(xdotool search --onlyvisible --classname cylindor 2>/dev/null | grep -v "^$T$" | head -n1); [ -n "$D" ]; }
    pruefe "depth $tiefe: the capital dialog opens over it" warte dialog
    # Keys come after the windows' first paints in the program's queue: once the typed capital
    # has closed the dialog, both windows were drawn.
    xdotool type --window "$D" 100
    xdotool key --window "$D" Return
    zu() { ! xdotool search --onlyvisible --classname cylindor 2>/dev/null | grep -q "^$D$"; }
    pruefe "depth $tiefe: the dialog takes the capital" warte zu
    pruefe "depth $tiefe: the program still runs" laeuft
    beende_letztes
  fi
  beende_letztes
done

starte_x 24
versuch() { # what, expected table size, expected words or "", environment...
  local was=$1 soll=$2 worte=$3
  shift 3
  env "$@" "$programm" >"$arbeit/programm.log" 2>&1 &
  pids+=($!)
  if pruefe "$was: the table opens" warte tisch; then
    pruefe "$was: at $soll (got $(groesse))" test "$(groesse)" == "$soll"
  fi
  if [ -n "$worte" ]; then
    pruefe "$was: refused in words" grep -q "^cylindor: $worte wird nicht genommen" "$arbeit/programm.log"
  else
    pruefe "$was: no words" sh -c "! grep -q 'wird nicht genommen' '$arbeit/programm.log'"
  fi
  beende_letztes
}
versuch "QT_SCALE_FACTOR=0" 955x637 "QT_SCALE_FACTOR=0" QT_SCALE_FACTOR=0
versuch "QT_SCALE_FACTOR=1e9" 955x637 "QT_SCALE_FACTOR=1e9" QT_SCALE_FACTOR=1e9
versuch "QT_FONT_DPI=abc" 955x637 "QT_FONT_DPI=abc" QT_FONT_DPI=abc
versuch "QT_SCALE_FACTOR=1.25" 1194x796 "" QT_SCALE_FACTOR=1.25
echo "Xft.dpi: 2000" | xrdb -nocpp -merge
versuch "Xft.dpi 2000" 955x637 "Xft.dpi=2000" PATH="$PATH"
echo "Xft.dpi: 120" | xrdb -nocpp -merge
versuch "Xft.dpi 120" 1194x796 "" PATH="$PATH"
ende
