#!/usr/bin/env bash
# Starts a sound server of its own with a null sink (no sound card needed), records the
# sink's monitor while klangprobe plays, and hands the recording to hoeren.py.
#
# Beside the evening, a second null sink carries a reference: a known noise played by pacat
# with the program's own buffer sizes. A dropout that the reference shows at the same moment
# is the server's (or that of a busy machine); one the reference does not show is the
# program's. With "belastet", both processor cores are kept busy meanwhile (stress-ng,
# stopped by this script, after two minutes at the latest).
#
# With "ruhe", nothing is recorded: the server suspends an idle sink (PulseAudio after a
# second, PipeWire's session manager after its five), and the program's stream must be corked
# and the sink suspended while the table stands idle, before the first spin and after it.
# Usage: hoeren.sh pulseaudio|pipewire folge|absturz|ruhe KLANGPROBE SOUND_DIR [belastet]
set -u
server=$1; art=$2; probe=$3; klaenge=$4; last=${5:-}
hier=$(cd "$(dirname "$0")" && pwd)

noetig=(parec pacat pactl sox /usr/bin/python3 "$server")
[ "$server" = pipewire ] && noetig+=(pw-cli wireplumber pipewire-pulse)
[ "$last" = belastet ] && noetig+=(stress-ng)
for b in "${noetig[@]}"; do
  command -v "$b" >/dev/null || { echo "SKIP: $b is not installed"; exit 77; }
done

arbeit=$(mktemp -d /tmp/cylindor-hoeren.XXXXXX)
chmod 700 "$arbeit"
export XDG_RUNTIME_DIR=$arbeit/laufzeit HOME=$arbeit
# The server and the pactl polls below would each make pulse/ on first need; made here, no
# two of them race to make it (PipeWire once failed to start on "mkdir() ... File exists").
mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_RUNTIME_DIR/pulse"
unset PULSE_SERVER DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen
pids=()
aufraeumen() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  sleep 0.2
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
  [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
  if [ "${behalten:-0}" = 1 ]; then echo "kept: $arbeit"; else rm -rf "$arbeit"; fi
}
trap aufraeumen EXIT

# Both servers get a null sink in the program's own format, and PipeWire's graph runs at
# that rate, so what the program plays arrives bit for bit, unchanged by the server's own
# resampling and channel mixing, which are not the program's to answer for.
server_starten() {
  case $server in
    pulseaudio)
      pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no --disable-shm=yes \
        --load="module-null-sink sink_name=hoeren rate=22050 channels=1" \
        --load="module-null-sink sink_name=bezug rate=22050 channels=1" \
        --load=module-native-protocol-unix >"$arbeit/server.log" 2>&1 &
      server_pids=($!) ;;
    pipewire)
      export XDG_CONFIG_HOME=$arbeit/konfig
      mkdir -p "$XDG_CONFIG_HOME/pipewire/pipewire.conf.d"
      printf 'context.properties = {\n  default.clock.rate = 22050\n  default.clock.allowed-rates = [ 22050 ]\n}\n' \
        >"$XDG_CONFIG_HOME/pipewire/pipewire.conf.d/cylindor-test.conf"
      if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${DBUS_SESSION_BUS_PID:-}" ]; then
        eval "$(dbus-launch --sh-syntax)"
      fi
      pipewire >"$arbeit/server.log" 2>&1 & server_pids=($!)
      # pipewire-pulse's own modules give up at once on a core not listening yet ("Host is
      # down"), and its sinks then cannot be made; seen once on a busy machine.
      for _ in $(seq 100); do timeout 2 pw-cli info 0 >/dev/null 2>&1 && break; sleep 0.05; done
      wireplumber >>"$arbeit/server.log" 2>&1 & server_pids+=($!)
      pipewire-pulse >>"$arbeit/server.log" 2>&1 & server_pids+=($!) ;;
  esac
  pids+=("${server_pids[@]}")
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
  pactl info >/dev/null 2>&1 || { echo "FAIL: $server did not start"; cat "$arbeit/server.log"; exit 1; }
  if [ "$server" = pipewire ]; then
    pactl load-module module-null-sink sink_name=hoeren channels=1 channel_map=mono rate=22050 >/dev/null \
      || { echo "FAIL: $server made no sink"; cat "$arbeit/server.log"; exit 1; }
    for _ in $(seq 100); do pactl list short sinks | grep -q hoeren && break; sleep 0.05; done
    pactl load-module module-null-sink sink_name=bezug channels=1 channel_map=mono rate=22050 >/dev/null
    for _ in $(seq 100); do pactl list short sinks | grep -q bezug && break; sleep 0.05; done
    pactl set-default-sink hoeren
  fi
}

# The reference: 80 s of a fixed noise, played to the second sink as the program plays to
# the first (120 ms buffer, asked for in 10 ms steps), and the second sink's monitor recorded
# to the file given.
bezug_starten() {
  bezug_datei=$1
  [ -f "$arbeit/bezug.raw" ] || /usr/bin/python3 -c 'import sys, numpy as np
np.random.default_rng(1).integers(-8000, 8000, 80 * 22050, dtype="<i2").tofile(sys.argv[1])' "$arbeit/bezug.raw"
  /usr/bin/python3 "$hier/mitschnitt.py" "$bezug_datei" --latency-msec=10 -d bezug.monitor & bezug_aufnahme=$!
  pids+=("$bezug_aufnahme")
  pacat --playback -d bezug --rate=22050 --channels=1 --format=s16le \
    --latency-msec=120 --process-time-msec=10 "$arbeit/bezug.raw" & bezug_spieler=$!
  pids+=("$bezug_spieler")
  fliesst "$bezug_datei" || nicht_aufnehmbar "$bezug_datei"
}

bezug_stoppen() {
  kill "$bezug_spieler" "$bezug_aufnahme"; wait "$bezug_spieler" "$bezug_aufnahme" 2>/dev/null
}

# Both cores busy, for two minutes at most even should this script be killed.
last_starten() {
  stress-ng --cpu 2 --timeout 120s >/dev/null 2>&1 & last_pid=$!
  pids+=("$last_pid")
}

# Whether data flows into the recording file, waiting up to 15 s for it.
fliesst() {
  for _ in $(seq 750); do [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -gt 4096 ] && return 0; sleep 0.02; done
  return 1
}

# A server that cannot even record (a busy machine can make PipeWire time out on new
# streams) leaves nothing to judge the program by.
nicht_aufnehmbar() {
  echo "SKIP: $server did not record $1 on this machine now; nothing to judge"
  cat "$arbeit/server.log"
  exit 77
}

# Records until stopped; prints nothing. Returns once data flows.
aufnahme_starten() {
  /usr/bin/python3 "$hier/mitschnitt.py" "$1" --latency-msec=10 -d hoeren.monitor & aufnahme=$!
  pids+=("$aufnahme")
  fliesst "$1" || nicht_aufnehmbar "$1"
}

# mitschnitt.py notes when the pieces of the recording came, for hoeren.py to place it.
aufnahme_stoppen() {
  kill "$aufnahme"; wait "$aufnahme" 2>/dev/null
}

# hoeren.py's verdict: 77 when the machine gave no real time (a skip), else a failure.
urteil() {
  behalten=1
  [ "$1" = 77 ] && exit 77
  exit 1
}

# The state of the sink the program plays to, and whether the program's stream is corked
# ("yes", "no", or nothing before it exists).
senke() { LC_ALL=C pactl list sinks | awk '/^Sink #/ {s = ""} /^\tState:/ {s = $2} /^\tName: hoeren$/ {n = 1} n && s {print s; exit}'; }
gekorkt() {
  LC_ALL=C pactl list sink-inputs | awk '/^Sink Input #/ {k = ""} /^\tCorked:/ {k = $2}
    /application.name = "Cylindor"/ {print k; exit}'
}
# The graph cycle, in whole ms, that the program's stream asks of PipeWire (its node.latency).
zyklus() {
  LC_ALL=C pactl list sink-inputs | awk '/^Sink Input #/ {if (c) exit; l = ""}
    /node.latency = / {gsub(/"/, "", $3); l = $3} /application.name = "Cylindor"/ {c = 1}
    END {if (c && l) {split(l, b, "/"); printf "%d\n", b[1] * 1000 / b[2]}}'
}
hoechstens() { local v; v=$("$1"); [ -n "$v" ] && [ "$v" -le "$2" ]; }
# Waits up to $1 s, in steps of a tenth, until the command succeeds.
binnen() {
  local i schritte=$(($1 * 10))
  shift
  for ((i = 0; i < schritte; i++)); do "$@" && return 0; sleep 0.1; done
  "$@"
}
ist() { [ "$("$1")" = "$2" ]; }
# A failed check says what the server showed.
ruhe_pruefen() { # description, seconds, command...
  local was=$1
  shift
  binnen "$@" && { echo "ok   $was"; return 0; }
  echo "FAIL $was: sink $(senke), stream corked: $(gekorkt)"
  ruhe_fehler=1
}
auf_zeile() { # the probe's line to wait for, 30 s at most
  binnen 30 grep -q " $1\$" "$arbeit/probe.log" || { echo "FAIL klangprobe did not reach \"$1\""; cat "$arbeit/probe.err"; exit 1; }
}

server_starten
case $art in
  ruhe)
    [ "$server" = pulseaudio ] && pactl load-module module-suspend-on-idle timeout=1 >/dev/null
    ruhe_fehler=0
    mkfifo "$arbeit/ein"
    "$probe" ruhe <"$arbeit/ein" >"$arbeit/probe.log" 2>"$arbeit/probe.err" & probe_pid=$!
    pids+=("$probe_pid")
    exec 3>"$arbeit/ein"
    auf_zeile bereit
    ruhe_pruefen "before the first spin the stream is corked" 10 ist gekorkt yes
    ruhe_pruefen "before the first spin the sink suspends" 15 ist senke SUSPENDED
    echo dreh >&3
    ruhe_pruefen "during the spin the sink runs" 10 ist senke RUNNING
    # Where nothing else plays, the stream's latency sets PipeWire's cycle, and a sound from
    # silence waits up to two cycles; one that leaves it to its buffer asks for 100 ms.
    [ "$server" = pipewire ] &&
      ruhe_pruefen "during the spin the stream asks PipeWire for a cycle of 20 ms at most ($(zyklus) ms)" 2 hoechstens zyklus 20
    auf_zeile gespielt
    ruhe_pruefen "after the spin the stream is corked again" 10 ist gekorkt yes
    ruhe_pruefen "after the spin the sink suspends again" 15 ist senke SUSPENDED
    echo schluss >&3
    beendet() { ! kill -0 "$probe_pid" 2>/dev/null; }
    binnen 10 beendet || { echo "FAIL klangprobe did not end"; exit 1; }
    wait "$probe_pid"; status=$?
    [ $status -eq 0 ] || { echo "FAIL: klangprobe ended with $status"; cat "$arbeit/probe.err"; exit 1; }
    [ $ruhe_fehler = 0 ] || { cat "$arbeit/server.log" | tail -20; exit 1; }
    ;;
  folge)
    aufnahme_starten "$arbeit/a.wav"
    bezug_starten "$arbeit/r.wav"
    [ "$last" = belastet ] && last_starten
    "$probe" folge >"$arbeit/probe.log" 2>"$arbeit/probe.err"
    status=$?
    [ "$last" = belastet ] && { kill "$last_pid" 2>/dev/null; wait "$last_pid" 2>/dev/null; }
    bezug_stoppen
    aufnahme_stoppen "$arbeit/a.wav"
    [ $status -eq 0 ] || { echo "FAIL: klangprobe ended with $status"; cat "$arbeit/probe.err"; exit 1; }
    # PipeWire's missed cycles fall on each sink alone, so the reference cannot show them.
    # A sound starts there within the lead and a graph cycle or two of its time: 75 ms is
    # twice what it took even beside stress-ng.
    erlaubt=(); [ "$server" = pipewire ] && erlaubt=(--aussetzer-erlaubt --spaetestens 0.075)
    /usr/bin/python3 "$hier/hoeren.py" "$klaenge" "$arbeit/probe.log" "$arbeit/a.wav" "${erlaubt[@]}" \
      --bezug "$arbeit/r.wav" "$arbeit/bezug.raw" || urteil $?
    ;;
  absturz)
    aufnahme_starten "$arbeit/a.wav"
    bezug_starten "$arbeit/r.wav"
    mkfifo "$arbeit/ein"
    "$probe" absturz <"$arbeit/ein" >"$arbeit/probe.log" 2>"$arbeit/probe.err" & probe_pid=$!
    exec 3>"$arbeit/ein"
    # Kill the server a second into the wheel run, with the rolling sound playing.
    for _ in $(seq 400); do grep -q "klang wave38" "$arbeit/probe.log" && break; sleep 0.02; done
    sleep 1
    date +%s.%N >"$arbeit/mord"
    kill -9 "${server_pids[@]}"; wait "${server_pids[@]}" 2>/dev/null
    aufnahme_stoppen "$arbeit/a.wav"
    bezug_stoppen
    for _ in $(seq 1000); do grep -q "warte" "$arbeit/probe.log" && break; sleep 0.02; done
    grep -q "warte" "$arbeit/probe.log" || { echo "FAIL: the spin did not end without the server"; cat "$arbeit/probe.log"; exit 1; }
    # The server comes back; the next spin must be heard again, from its first sound.
    server_starten
    aufnahme_starten "$arbeit/b.wav"
    bezug_starten "$arbeit/r2.wav"
    echo weiter >&3
    wait $probe_pid; status=$?
    bezug_stoppen
    aufnahme_stoppen "$arbeit/b.wav"
    [ $status -eq 0 ] || { echo "FAIL: klangprobe ended with $status"; cat "$arbeit/probe.err"; exit 1; }
    /usr/bin/python3 "$hier/hoeren.py" "$klaenge" "$arbeit/probe.log" "$arbeit/a.wav" "$arbeit/b.wav" \
      --getoetet "$(cat "$arbeit/mord")" --bezug "$arbeit/r.wav" "$arbeit/bezug.raw" \
      --bezug "$arbeit/r2.wav" "$arbeit/bezug.raw" || urteil $?
    ;;
esac
