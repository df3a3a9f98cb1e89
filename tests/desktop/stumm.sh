#!/usr/bin/env bash
# The start beside a compositor or an X server that takes the connection and never answers (a
# stopped or stuck one): the program asks each with a deadline, and starts on the other within
# seconds, where it used to wait for good. With both silent it says so and ends. The same holds
# for the window system the player names in QT_QPA_PLATFORM: when it is silent, the program
# starts on the other one the environment names, and says so.
# Usage: stumm.sh PROGRAM
set -uo pipefail
programm=$1

hier=$(dirname "$0")
source "$hier/gemeinsam.sh"
benoetigt Xvfb weston xdotool python3
chmod 700 "$arbeit"
export XDG_RUNTIME_DIR=$arbeit
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM WAYLAND_SOCKET

# A server that is silent at a socket path: "nimmt" accepts every connection and holds it,
# "voll" accepts none and has its queue filled, so that a plain connect would wait.
stummer_server() { # path nimmt|voll
  python3 -c '
import os, socket, sys, time
pfad, art = sys.argv[1], sys.argv[2]
s = socket.socket(socket.AF_UNIX)
s.bind(pfad)
s.listen(0 if art == "voll" else 8)
gehalten = []
if art == "voll":
    while True:
        c = socket.socket(socket.AF_UNIX)
        c.setblocking(False)
        try:
            c.connect(pfad)
        except BlockingIOError:
            break
        gehalten.append(c)
open(pfad + ".bereit", "w").close()
while True:
    if art == "voll":
        time.sleep(60)
    else:
        gehalten.append(s.accept()[0])' "$1" "$2" &
  pids+=($!)
  warte test -e "$1.bereit" || { echo "FAIL the silent server at $1 did not start"; exit 1; }
}

# A silent X server needs a display number of its own: taken, as X servers take them, by its
# lock file.
mkdir -p -m 1777 /tmp/.X11-unix 2>/dev/null
x_nummer=
for n in $(seq 200 260); do
  if (set -C && echo $$ >"/tmp/.X$n-lock") 2>/dev/null; then
    [ -e "/tmp/.X11-unix/X$n" ] && { rm -f "/tmp/.X$n-lock"; continue; }
    x_nummer=$n
    break
  fi
done
[ -n "$x_nummer" ] || { echo "FAIL no free X display number"; exit 1; }
x_sockel=/tmp/.X11-unix/X$x_nummer
trap 'aufraeumen; rm -f "$x_sockel" "$x_sockel.bereit" "/tmp/.X$x_nummer-lock"' EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$arbeit/display" >/dev/null 2>&1 &
pids+=($!)
warte test -s "$arbeit/display" || { echo "FAIL Xvfb did not start"; exit 1; }
xvfb=:$(head -n1 "$arbeit/display")

# Seconds since the program was started, for the log.
dauer() { echo "     after $((SECONDS - anfang)) s"; }
auf_x() { DISPLAY=$xvfb xdotool search --onlyvisible --name "Cylindor V.2.0" >/dev/null 2>&1; }

# A silent compositor, with a working X server: the table opens on the X server.
for art in nimmt voll; do
  stummer_server "$arbeit/stumm-$art" $art
  anfang=$SECONDS
  WAYLAND_DISPLAY=stumm-$art DISPLAY=$xvfb "$programm" >"$arbeit/programm.log" 2>&1 &
  pids+=($!)
  pruefe "silent compositor ($art): the table opens on the X server" warte auf_x
  dauer
  beende_letztes
done

# The player's QT_QPA_PLATFORM=wayland on a silent compositor: the table opens on the X server.
anfang=$SECONDS
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=stumm-nimmt DISPLAY=$xvfb "$programm" >"$arbeit/programm.log" 2>&1 &
pids+=($!)
pruefe "QT_QPA_PLATFORM=wayland, silent compositor: the table opens on the X server" warte auf_x
dauer
pruefe "QT_QPA_PLATFORM=wayland, silent compositor: and says so" \
  grep -q "QT_QPA_PLATFORM=wayland antwortet nicht; das Spiel startet über X11" "$arbeit/programm.log"
beende_letztes

# A silent X server, with a compositor beside it: the table opens natively, at scale 1 where
# XWayland would be the choice as well as at 2 (where the X server is asked for Xft.dpi).
stummer_server "$x_sockel" nimmt
for massstab in 1 2; do
  WAYLAND_DISPLAY=cylindor-$$ weston --backend=headless-backend.so --use-pixman --no-config --idle-time=0 \
    --socket=cylindor-$$ --width=1280 --height=1024 --scale=$massstab >"$arbeit/weston.log" 2>&1 &
  weston_pid=$!
  pids+=($weston_pid)
  warte antwortet "$arbeit/cylindor-$$" || { echo "FAIL weston did not start"; cat "$arbeit/weston.log"; exit 1; }
  anfang=$SECONDS
  # The shell opens the log in the new process: an old one would be read as this start's.
  rm -f "$arbeit/wayland.log"
  WAYLAND_DEBUG=client WAYLAND_DISPLAY=cylindor-$$ DISPLAY=:$x_nummer "$programm" >"$arbeit/programm.log" \
    2>"$arbeit/wayland.log" &
  pids+=($!)
  nativ() { grep -q 'xdg_toplevel[@#][0-9]*.set_title("    Cylindor V.2.0' "$arbeit/wayland.log"; }
  pruefe "silent X server at scale $massstab: the table opens natively" warte nativ
  dauer
  beende_letztes
  if [ $massstab -eq 1 ]; then
    anfang=$SECONDS
    rm -f "$arbeit/wayland.log"
    QT_QPA_PLATFORM=xcb WAYLAND_DEBUG=client WAYLAND_DISPLAY=cylindor-$$ DISPLAY=:$x_nummer "$programm" \
      >"$arbeit/programm.log" 2>"$arbeit/wayland.log" &
    pids+=($!)
    pruefe "QT_QPA_PLATFORM=xcb, silent X server: the table opens natively" warte nativ
    dauer
    pruefe "QT_QPA_PLATFORM=xcb, silent X server: and says so" \
      grep -q "QT_QPA_PLATFORM=xcb antwortet nicht; das Spiel startet über Wayland" "$arbeit/wayland.log"
    beende_letztes
  fi
  kill $weston_pid 2>/dev/null
  wait $weston_pid 2>/dev/null
  unset 'pids[-1]'
  rm -f "$arbeit/cylindor-$$" "$arbeit/cylindor-$$.lock"
done

# Nothing answering: no window system to start on; the program says so and ends, after a
# second chance of some seconds, for the compositor or, on X alone, for the X server.
# So too with the player's choice, where nothing else is named or the other is silent as well.
for wer in both "X alone" "QT_QPA_PLATFORM=xcb, X alone" "QT_QPA_PLATFORM=wayland, both"; do
  anfang=$SECONDS
  case $wer in
    both) WAYLAND_DISPLAY=stumm-nimmt DISPLAY=:$x_nummer "$programm" >"$arbeit/programm.log" 2>&1 & ;;
    "X alone") DISPLAY=:$x_nummer "$programm" >"$arbeit/programm.log" 2>&1 & ;;
    *xcb*) QT_QPA_PLATFORM=xcb DISPLAY=:$x_nummer "$programm" >"$arbeit/programm.log" 2>&1 & ;;
    *) QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=stumm-nimmt DISPLAY=:$x_nummer "$programm" \
      >"$arbeit/programm.log" 2>&1 & ;;
  esac
  pid=$!
  pids+=($pid)
  beendet() { ! kill -0 $pid 2>/dev/null; }
  pruefe "$wer silent: the program ends by itself" wiederhole 600 0.1 beendet
  dauer
  wait $pid
  code=$?
  pruefe "$wer silent: with code 2" test $code -eq 2
  pruefe "$wer silent: and says why" grep -q "Keine grafische Anzeige erreichbar" "$arbeit/programm.log"
  unset 'pids[-1]'
done
ende
