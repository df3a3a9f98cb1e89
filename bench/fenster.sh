#!/usr/bin/env bash
# Window figures, by the X server's own events: map and first complete paint of the table
# beside a bare Qt window of its size (and beside cutemaze and gnome-mines where installed),
# in pairs run A B A B; memory (RSS, Pss, private) 3 s after the map and after a number of
# spins; the wheel's frame intervals; the CPU of the program and of the sound server while the
# table stands idle, and the sink's state meanwhile. A benchmark: it prints figures and fails
# nothing by being slow. Every program started here gets the same session bus with the
# accessibility bus up, as on a desktop.
# Usage: bench/fenster.sh [BUILD_DIR] [--kurz]   (needs Xvfb and dbus-daemon; pulseaudio and pactl for the sound server)
set -u
build=${1:-build}
kurz=${2:-}
paare=15; drehungen=20; ruhe=30
[ "$kurz" = "--kurz" ] && { paare=2; drehungen=1; ruhe=2; }
tisch="$build/app/cylindor"; leer="$build/bench/fenster/bench_leer"; dreh="$build/bench/fenster/bench_dreh"
zuschauer="$build/bench/fenster/bench_zuschauer"
for p in "$tisch" "$leer" "$dreh" "$zuschauer"; do [ -x "$p" ] || { echo "fehlt: $p (erst bauen)"; exit 1; }; done
command -v Xvfb >/dev/null || { echo "SKIP: braucht Xvfb"; exit 77; }

arbeit=$(mktemp -d /tmp/cylindor-bench.XXXXXX)
chmod 700 "$arbeit"
pids=()
# A process with all it started (the bus daemons start services of their own), children first.
nachkommen() {
  local k
  for k in $(pgrep -P "$1"); do nachkommen "$k"; done
  echo "$1"
}
aufraeumen() {
  local p k
  for p in "${pids[@]}"; do
    for k in $(nachkommen "$p"); do kill "$k" 2>/dev/null; done
    wait "$p" 2>/dev/null
  done
  rm -rf "$arbeit"
}
trap aufraeumen EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$arbeit/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do [ -s "$arbeit/display" ] && break; sleep 0.05; done
[ -s "$arbeit/display" ] || { echo "Xvfb startet nicht"; exit 1; }
export DISPLAY=:$(head -n1 "$arbeit/display")
# The program's sound output finds no server here and stays silent: the start is measured alone.
export XDG_RUNTIME_DIR=$arbeit PULSE_SERVER=unix:$arbeit/kein-server

# A session bus with the accessibility bus already up, as a desktop session has them (and no
# screen reader): every window started here finds both running, none starts a bus of its own.
command -v dbus-daemon >/dev/null || { echo "SKIP: braucht dbus-daemon"; exit 77; }
dbus-daemon --session --nofork --address="unix:path=$arbeit/bus" --print-address=4 4>"$arbeit/bus.adresse" \
  >"$arbeit/bus.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do [ -s "$arbeit/bus.adresse" ] && break; sleep 0.05; done
[ -s "$arbeit/bus.adresse" ] || { echo "der Sitzungsbus startet nicht"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$arbeit/bus.adresse")
startbus=/usr/libexec/at-spi-bus-launcher
if [ -x "$startbus" ]; then
  "$startbus" --launch-immediately >>"$arbeit/bus.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do
    # Asked of the bus itself, so that the question does not start a second launcher.
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" && break
    sleep 0.05
  done
  bus11="Zugangsbus $(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null |
    awk -F'"' '/string/ {print "unter " $2}')"
else
  bus11="ohne Zugangsbus (at-spi-bus-launcher fehlt)"
fi
echo "Sitzungsbus $DBUS_SESSION_BUS_ADDRESS, $bus11"

# Memory of a running process in MiB: "RSS Pss private private-dirty".
speicher() {
  awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} /^Private_(Clean|Dirty):/ {v += $2} /^Private_Dirty:/ {d = $2}
       END {printf "%.1f %.1f %.1f %.1f", r / 1024, p / 1024, v / 1024, d / 1024}' "/proc/$1/smaps_rollup"
}

# One start under the watcher: appends "map paint RSS Pss private" to $arbeit/NAME, the
# memory 3 s after the paint (only on the first start of each, to keep the rounds short).
messe() { # name title program...
  local name=$1 titel=$2 pid zeile
  shift 2
  # The watcher gives up after 20 s itself; this bounds it should it ever not.
  timeout -k 5 30 "$zuschauer" "$titel" "$@" >"$arbeit/zuschauer.out"
  pid=$(awk '/^pid/ {print $2}' "$arbeit/zuschauer.out")
  zeile=$(grep -F "$titel" "$arbeit/zuschauer.out" | tail -n1)
  if [ -n "$zeile" ]; then
    if [ ! -s "$arbeit/$name.speicher" ]; then
      sleep 3
      speicher "$pid" >"$arbeit/$name.speicher"
    fi
    awk '{print $2, $4}' <<<"$zeile" >>"$arbeit/$name"
  fi
  kill "$pid" 2>/dev/null
  while kill -0 "$pid" 2>/dev/null; do sleep 0.02; done
}

# Median and spread (lowest to highest) of column $2 of file $1.
mitte() {
  sort -n -k"$2" "$1" | awk -v k="$2" '{v[NR] = $k} END {
    if (NR == 0) { print "-"; exit }
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f ms (%.1f bis %.1f, %d Starts)", m, v[1], v[NR], NR }'
}
median() {
  sort -n -k"$2" "$1" | awk -v k="$2" '{v[NR] = $k} END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

PATH=$PATH:/usr/games
vergleich=()
command -v cutemaze >/dev/null && vergleich+=(cutemaze)
command -v gnome-mines >/dev/null && vergleich+=(gnome-mines)
for _ in $(seq "$paare"); do
  messe leer "Leeres Vergleichsfenster" "$leer"
  messe tisch "Cylindor V.2.0" "$tisch"
  for v in "${vergleich[@]}"; do
    case $v in
      cutemaze) messe cutemaze "CuteMaze" cutemaze ;;
      gnome-mines) messe gnome-mines "Mines" gnome-mines ;;
    esac
  done
done

echo "Erstes Fenster, nach den Ereignissen des X-Servers (Median, Spanne):"
for n in tisch leer "${vergleich[@]}"; do
  [ -s "$arbeit/$n" ] || { echo "  $n: nicht gemessen"; continue; }
  echo "  $n: abgebildet $(mitte "$arbeit/$n" 1), ganz gemalt $(mitte "$arbeit/$n" 2)"
done
if [ -s "$arbeit/tisch" ] && [ -s "$arbeit/leer" ]; then
  awk -v a="$(median "$arbeit/tisch" 1)" -v b="$(median "$arbeit/leer" 1)" \
      -v c="$(median "$arbeit/tisch" 2)" -v d="$(median "$arbeit/leer" 2)" \
      'BEGIN {printf "  Tisch gegen leeres Fenster: abgebildet %.2f x, ganz gemalt %.2f x\n", a / b, c / d}'
fi
echo "Speicher 3 s nach dem Bild (RSS / Pss / privat / davon schmutzig, MiB):"
for n in tisch leer "${vergleich[@]}"; do
  [ -s "$arbeit/$n.speicher" ] && echo "  $n: $(sed 's# # / #g' "$arbeit/$n.speicher")"
done

echo "Drehungen ($drehungen, echte Zeit):"
# bench_dreh ends itself should a spin never end; this bounds it should it not.
timeout -k 5 $((60 + 25 * drehungen)) "$dreh" "$drehungen" 2>"$arbeit/dreh.err" | sed 's/^/  /'
grep '^bench_dreh:' "$arbeit/dreh.err" | sed 's/^/  /'

# Idle: the table standing with its capital dialog open, nothing playing.
# CPU time of all a process's threads so far, in nanoseconds.
tick() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }
if command -v pulseaudio >/dev/null && command -v pactl >/dev/null; then
  export PULSE_SERVER=unix:$arbeit/pulse/native HOME=$arbeit
  mkdir -p -m 700 "$arbeit/pulse"
  pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no --disable-shm=yes \
    --load="module-null-sink sink_name=bench" --load="module-suspend-on-idle timeout=1" \
    --load="module-native-protocol-unix socket=$arbeit/pulse/native" >"$arbeit/pulse.log" 2>&1 &
  server=$!
  pids+=("$server")
  for _ in $(seq 100); do timeout 5 pactl info >/dev/null 2>&1 && break; sleep 0.05; done
fi
"$tisch" >/dev/null 2>&1 &
pid=$!
pids+=("$pid")
sleep 3
a=$(tick "$pid"); [ -n "${server:-}" ] && sa=$(tick "$server")
sleep "$ruhe"
b=$(tick "$pid"); [ -n "${server:-}" ] && sb=$(tick "$server")
echo "Leerlauf ueber $ruhe s:"
echo "  Tisch: $(awk -v d=$((b - a)) 'BEGIN {printf "%.1f ms CPU", d / 1e6}')"
if [ -n "${server:-}" ]; then
  echo "  PulseAudio: $(awk -v d=$((sb - sa)) 'BEGIN {printf "%.1f ms CPU", d / 1e6}')," \
    "Senke $(LC_ALL=C timeout 10 pactl list sinks | awk '/^\tState:/ {print $2; exit}')," \
    "Strom des Spiels $(LC_ALL=C timeout 10 pactl list sink-inputs | awk '/^\tCorked:/ {print ($2 == "yes" ? "gekorkt" : "offen"); exit}')"
else
  echo "  PulseAudio: nicht gemessen (nicht installiert)"
fi
