#!/usr/bin/env bash
# The game itself, built with AddressSanitizer and UBSan, started as a player starts it, on
# an X server of its own: the capital typed into the stake dialog, one spin, then EXIT
# clicked. It must end by itself with 0 and without a word from the sanitizers (a leak
# is found only at that normal end). EXIT is clicked again and again from the spin's start:
# the table takes no click while the spin holds it, so an end sooner than the call and the
# wheel's run take (1.7 s + 3.7 s) means no spin ran.
# Usage: sanitizer_start.sh PROGRAM LSAN_SUPPRESSIONS
set -uo pipefail
programm=$1
unterdrueckt=$2

hier=$(dirname "$0")
source "$hier/gemeinsam.sh"
benoetigt Xvfb xdotool

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$arbeit/display" >"$arbeit/xvfb.log" 2>&1 &
pids+=($!)
warte test -s "$arbeit/display" || { echo "FAIL Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -n1 "$arbeit/display")
unset WAYLAND_DISPLAY

# No sound server is reached: the program must play on without one and never wait for it.
# Nor a session bus: without an address D-Bus forks to start one, and the forked child
# allocates before it runs the starter. The sanitizer's allocator, unlike the C library's, is
# not made safe across a fork: a child forked while a picture or font thread allocates can
# wait for good, and with it the program's first window (once in CI: no window in 60 s).
DBUS_SESSION_BUS_ADDRESS=unix:path=$arbeit/kein-bus PULSE_SERVER=unix:$arbeit/kein-server QT_QPA_PLATFORM=xcb \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 LSAN_OPTIONS=suppressions=$unterdrueckt \
  UBSAN_OPTIONS=print_stacktrace=1 "$programm" >"$arbeit/programm.log" 2>&1 &
programm_pid=$!
pids+=($programm_pid)

# FENSTER: the program's visible window of a size (the table 955x637, the dialog 360x316).
fenster_der_groesse() {
  local w
  FENSTER=
  for w in $(xdotool search --onlyvisible --pid "$programm_pid" 2>/dev/null); do
    if xdotool getwindowgeometry "$w" 2>/dev/null | grep -q "Geometry: $1\$"; then
      FENSTER=$w
      return 0
    fi
  done
  return 1
}
dialog_hat_tastatur() { fenster_der_groesse 360x316 && [ "$(xdotool getwindowfocus 2>/dev/null)" == "$FENSTER" ]; }
laeuft() { kill -0 "$programm_pid" 2>/dev/null; }

# Sanitized, the start takes several times as long as the player's build; a minute at most.
if ! pruefe "the stake dialog asks for the capital and has the keyboard" wiederhole 1200 0.05 dialog_hat_tastatur; then
  echo "--- the program's windows: $(xdotool search --pid "$programm_pid" 2>/dev/null | tr '\n' ' ')"
  echo "--- visible: $(xdotool search --onlyvisible --pid "$programm_pid" 2>/dev/null | tr '\n' ' ')"
  faeden_von "$programm_pid"
  protokolle
  exit 1
fi
xdotool type --delay 60 100
xdotool key Return
muss "the table is shown" warte fenster_der_groesse 955x637
tisch=$FENSTER
muss "the dialog closes with the capital taken" warte sh -c "! xdotool search --onlyvisible --pid $programm_pid 2>/dev/null | grep -qvx $tisch"

# "Spielen" (528,320 in the table, 89 x 25) clicked, not pressed by Alt+S: a key presses the
# button 100 ms later, and a click on EXIT would overtake it. The clicks reach the program in
# the order given, so the first EXIT click comes while the spin holds the table.
anfang=$SECONDS
xdotool mousemove --window "$tisch" 572 332 click 1
# EXIT lies at 800,576 in the table, 97 x 25.
for ((i = 0; i < 240; i++)); do
  laeuft || break
  xdotool mousemove --window "$tisch" 848 588 click 1 2>/dev/null
  sleep 0.5
done
if laeuft; then
  pruefe "the program ends on EXIT within two minutes" false
  ende
fi
wait "$programm_pid"
rc=$?
unset 'pids[-1]'
dauer=$((SECONDS - anfang))
pruefe "the program ends with 0 (got $rc)" test "$rc" -eq 0
pruefe "EXIT was taken only after the spin ($dauer s after Spielen)" test "$dauer" -ge 5
pruefe "the sanitizers found nothing" sh -c "! grep -qE 'Sanitizer|runtime error:' '$arbeit/programm.log'"
ende
