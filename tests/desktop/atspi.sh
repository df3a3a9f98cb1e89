#!/usr/bin/env bash
# Starts a D-Bus session, the AT-SPI bus and Xvfb of its own, the program on them with its
# accessibility on, and lets atspi_lesen.py play and read. Stops everything it started.
# Skips (77) only when a desktop part is not installed at all.
set -uo pipefail
programm=$1
hier=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher

for teil in Xvfb xdotool xdpyinfo dbus-launch dbus-send /usr/bin/python3 "$launcher"; do
  command -v "$teil" >/dev/null || { echo "SKIP: $teil is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

pids=()
aufraeumen() {
  # Children first (the AT-SPI launcher starts a bus daemon and the registry), then the parents.
  for p in "${pids[@]}"; do pkill -TERM -P "$p" 2>/dev/null; kill "$p" 2>/dev/null; done
  wait 2>/dev/null
}
trap aufraeumen EXIT

arbeit=$(mktemp -d)
export XDG_RUNTIME_DIR=$arbeit

# Xvfb picks a free display itself and names it once it is ready, so parallel tests never meet.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$arbeit/anzeige" >"$arbeit/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$arbeit/anzeige" ] && break; sleep 0.1; done
[ -s "$arbeit/anzeige" ] || { echo "Xvfb did not start"; cat "$arbeit/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n1 "$arbeit/anzeige")
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb on $DISPLAY does not answer"; exit 1; }

eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
"$launcher" --launch-immediately >"$arbeit/atspi.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$programm" >"$arbeit/programm.log" 2>&1 &
pids+=($!)

/usr/bin/python3 "$hier/atspi_lesen.py"
ergebnis=$?
if [ $ergebnis -ne 0 ]; then
  echo "--- program output"; cat "$arbeit/programm.log"
fi
aufraeumen
trap - EXIT
rm -rf "$arbeit"
exit $ergebnis
