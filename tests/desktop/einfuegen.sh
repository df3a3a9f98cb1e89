#!/usr/bin/env bash
# Runs a window test on an Xvfb of its own: the stake dialog's every way into the amount field,
# where the middle button pastes the X selection, or what the windows do only with a window
# system (offscreen there is neither).
# Usage: einfuegen.sh TEST_PROGRAM [TEST_FUNCTION...]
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
