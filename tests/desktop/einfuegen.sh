#!/usr/bin/env bash
# Runs the stake dialog's test of every way into the amount field on an Xvfb of its own,
# where the middle button pastes the X selection (offscreen there is none).
set -uo pipefail
. "$(dirname "$0")/gemeinsam.sh"
benoetigt Xvfb
test_programm=$1
shift

# Xvfb picks a free display itself and names it once it is ready, so parallel tests never meet.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$arbeit/anzeige" >"$arbeit/xvfb.log" 2>&1 &
pids+=($!)
warte test -s "$arbeit/anzeige" || { echo "Xvfb did not start"; cat "$arbeit/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n1 "$arbeit/anzeige")
export XDG_RUNTIME_DIR=$arbeit
QT_QPA_PLATFORM=xcb "$test_programm" "$@"
