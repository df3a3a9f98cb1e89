# Shared by the desktop tests, sourced after `set -uo pipefail`: a work folder that goes at
# the end with every process started into pids, checks that are told and counted, and a
# patient wait, as a loaded machine needs at start.

# Skips the test (CTest's code 77) when a tool is missing.
benoetigt() {
  local werkzeug
  for werkzeug in "$@"; do
    if ! command -v "$werkzeug" >/dev/null; then
      echo "SKIP: $werkzeug is missing (bash scripts/test.sh installs it)"
      exit 77
    fi
  done
}

arbeit=$(mktemp -d)
pids=()
aufraeumen() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null
    wait "${pids[i]}" 2>/dev/null
  done
  rm -rf "$arbeit"
}
trap aufraeumen EXIT
trap 'exit 1' INT TERM HUP

# Ends the program started last.
beende_letztes() {
  kill "${pids[-1]}" 2>/dev/null
  wait "${pids[-1]}" 2>/dev/null
  unset 'pids[-1]'
}

# What the program and the desktop parts said, for a failure.
protokolle() {
  local datei
  echo "--- program output"
  cat "$arbeit/programm.log" 2>/dev/null
  for datei in "$arbeit"/*.log; do
    [ "$datei" == "$arbeit/programm.log" ] || [ ! -f "$datei" ] && continue
    echo "--- ${datei##*/}"
    tail -20 "$datei"
  done
}

fehler=0
pruefe() { # description, then a command that must succeed
  local was=$1
  shift
  if "$@"; then
    echo "ok   $was"
  else
    echo "FAIL $was"
    fehler=1
    return 1
  fi
}
# Like pruefe, for a step that nothing after it makes sense without.
muss() {
  pruefe "$@" || { protokolle; exit 1; }
}

# What each thread of a program that stopped answering is doing, where gdb is there.
faeden_von() { # PID
  command -v gdb >/dev/null || return 0
  echo "--- threads of $1"
  timeout 60 gdb -batch -nx -p "$1" -ex "thread apply all bt 25" 2>&1 | grep -vE '^\[(New|Thread debugging)|^Using host'
}

# Tries a command up to N times, PAUSE seconds apart, until it succeeds.
wiederhole() { # N PAUSE command...
  local i n=$1 pause=$2
  shift 2
  for ((i = 0; i < n; i++)); do
    "$@" && return 0
    sleep "$pause"
  done
  return 1
}
# Waits up to twenty seconds for a command to succeed.
warte() { wiederhole 400 0.05 "$@"; }

# The test's end: its code, with the logs where a check failed.
ende() {
  [ "$fehler" -eq 0 ] || protokolle
  exit "$fehler"
}

# True once the compositor at a socket path answers a round trip (wl_display.sync), within a
# second: the program asks it with a deadline, so a test starts it only on one that answers.
antwortet() { # socket path
  python3 -c '
import socket, struct, sys
s = socket.socket(socket.AF_UNIX)
s.settimeout(1)
try:
    s.connect(sys.argv[1])
    s.sendall(struct.pack("<III", 1, (12 << 16) | 0, 2))
    sys.exit(0 if s.recv(8) else 1)
except OSError:
    sys.exit(1)' "$1"
}

# The program's windows on sway that sway has drawn, in the order it draws them (the last on
# top): "id<TAB>focused<TAB>title<TAB>centre x,y<TAB>inner x,y<TAB>shell" per line, in the
# layout's logical pixels, of the window itself, without sway's frame.
# A window newly mapped is in the tree (focused, at its new place) before sway has drawn it,
# which it does once the program has drawn it at the size sway gave it. Till then sway (1.7
# natively, 1.10 both ways) reports it with the frame of its state before (border "none",
# width 0) round the rectangle it has planned: its middle reads a title bar's height (25 px)
# above where it is drawn, for 5 to 500 ms on a loaded machine, while an X window already
# stands right. Such a window is left out: the tests' sway draws every frame with its default
# 2 px border.
sway_fenster() {
  swaymsg -t get_tree | python3 -c '
import json, sys
def gehe(k):
    for n in k.get("nodes", []) + k.get("floating_nodes", []):
        if n.get("pid") and n.get("current_border_width", 0) > 0:
            r, w = n["rect"], n["window_rect"]
            print("%s\t%d\t%s\t%d,%d\t%d,%d\t%s" % (n["id"], int(n.get("focused", False)), n.get("name") or "",
                                                r["x"] + w["x"] + w["width"] // 2, r["y"] + w["y"] + w["height"] // 2,
                                                r["x"] + w["x"], r["y"] + w["y"], n.get("shell")))
        gehe(n)
gehe(json.load(sys.stdin))'
}

# sway, headless, with the configuration read from stdin, in a runtime directory of its own.
# sway refuses to run as root; then it runs as nobody, and the program, as root, still reaches
# its sockets, and XWayland, which lets in only sway's own user, is told to let root in too:
# else the program would quietly fall back to native. NAME=VALUE words go to sway's environment.
# Sets laufzeit, als, XDG_RUNTIME_DIR, SWAYSOCK, WAYLAND_DISPLAY and x_anzeige (XWayland's display).
starte_sway() {
  chmod 755 "$arbeit"
  laufzeit=$arbeit/laufzeit
  mkdir -m 700 "$laufzeit"
  als=()
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody: "$laufzeit"
    als=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  cat >"$arbeit/sway.conf"
  export XDG_RUNTIME_DIR=$laufzeit
  unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM SWAYSOCK
  env HOME="$arbeit" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "$@" \
    "${als[@]}" sway -c "$arbeit/sway.conf" >"$arbeit/sway.log" 2>&1 &
  pids+=($!)
  sockel() { SWAYSOCK=$(ls "$laufzeit"/sway-ipc.*.sock 2>/dev/null | head -n1); [ -n "$SWAYSOCK" ]; }
  warte sockel || { echo "FAIL sway did not start"; cat "$arbeit/sway.log"; exit 1; }
  export SWAYSOCK
  WAYLAND_DISPLAY=$(ls "$laufzeit" | grep -m1 '^wayland-[0-9]*$')
  export WAYLAND_DISPLAY
  # XWayland's display as sway gives it to the programs it starts.
  swaymsg -q "exec echo \$DISPLAY > $laufzeit/display"
  warte test -s "$laufzeit/display" || { echo "FAIL sway gave no X display"; exit 1; }
  x_anzeige=$(cat "$laufzeit/display")
  DISPLAY=$x_anzeige "${als[@]}" xhost +si:localuser:"$(id -un)" >/dev/null 2>&1
}

# Xorg with its dummy driver (a screen of its own, as root), its screen made two RandR monitors of
# 1280 x 1024 side by side; sets DISPLAY.
starte_xorg_zwei_monitore() {
  cat >"$arbeit/xorg.conf" <<'KONF'
Section "Device"
  Identifier "karte"
  Driver "dummy"
  VideoRam 64000
EndSection
Section "Screen"
  Identifier "schirm"
  Device "karte"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2560 1024
  EndSubSection
EndSection
KONF
  Xorg -displayfd 3 -config "$arbeit/xorg.conf" -noreset -nolisten tcp -logfile "$arbeit/xorg.log" \
    3>"$arbeit/display" >/dev/null 2>&1 &
  pids+=($!)
  warte test -s "$arbeit/display" || { echo "FAIL Xorg did not start"; tail -20 "$arbeit/xorg.log"; exit 1; }
  export DISPLAY=:$(head -n1 "$arbeit/display")
  # Two outputs of 1280 x 1024 side by side: two RandR monitors.
  xrandr --newmode zwei 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync
  xrandr --addmode DUMMY0 zwei
  xrandr --addmode DUMMY1 zwei
  xrandr --output DUMMY0 --mode zwei --pos 0x0 --output DUMMY1 --mode zwei --pos 1280x0
  zwei() { [ "$(xrandr --listmonitors | head -n1)" == "Monitors: 2" ]; }
  muss "the X server has two monitors" warte zwei
}
