#!/usr/bin/env bash
# Makes docs/table.png: the table window under Xvfb after a capital entry, a few placements
# and three spins, as a player would leave it. Needs xvfb, xdotool and imagemagick.
# Usage: tools/screenshot_tisch.sh [BUILD_DIR] [OUT.png]
# With QT_SCALE_FACTOR=2 in the environment it makes the picture of a dense screen:
#   QT_SCALE_FACTOR=2 tools/screenshot_tisch.sh build docs/table@2x.png
set -eu
build=${1:-build}; out=${2:-docs/table.png}
skala=${QT_SCALE_FACTOR:-1}   # whole numbers only: the clicks below are multiplied by it
disp=:$(( 150 + RANDOM % 50 ))
Xvfb "$disp" -screen 0 $((1280 * skala))x$((1024 * skala))x24 >/dev/null 2>&1 & xv=$!
trap 'kill $app $xv 2>/dev/null' EXIT
sleep 1
export DISPLAY=$disp
"$build/app/cylindor" >/dev/null 2>&1 & app=$!
until xdotool search --onlyvisible --name "Cylindor V.2.0" >/dev/null 2>&1; do sleep 0.1; done
sleep 1.5
fenster=$(xdotool search --onlyvisible --name "Cylindor V.2.0" | head -1)
eval "$(xdotool getwindowgeometry --shell "$fenster")"   # X, Y of the client area
klick() { xdotool mousemove $((X + $1 * skala)) $((Y + $2 * skala)) click 1; sleep 0.5; }
setze() { klick "$1" "$2"; xdotool type --delay 60 "$3"; xdotool key Return; sleep 0.5; }
spiele() { klick 572 332; sleep 11.5; }

xdotool type --delay 60 2500; xdotool key Return; sleep 0.5
setze 298 381 20; setze 205 239 10; setze 130 55 5; setze 94 458 10; setze 168 104 10
spiele
klick 418 498; spiele
setze 242 178 10; setze 298 381 20; setze 56 55 4; setze 234 442 10
spiele
mkdir -p "$(dirname "$out")"
import -window "$fenster" "$out"
echo "wrote $out"
