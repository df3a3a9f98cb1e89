#!/bin/bash
# messe.sh COMPOSITOR PROGRAM
#   COMPOSITOR: mutter | kwin | weston, started headless in its own runtime dir + D-Bus session.
#   PROGRAM:    the Qt 6 Widgets game; runs once natively (QT_QPA_PLATFORM=wayland), once via
#               XWayland (QT_QPA_PLATFORM=xcb), once with the platform left to Qt.
# Environment knobs: SCALE=1|1.25|1.5|2 (output scale; the output is 1280x1024 logical pixels),
#   OUT=dir for screenshots/logs (default: the temp work dir, kept and printed at the end),
#   ONLY_OUTPUT=1 to stop once the output is set up, MODES="xwayland native" the ways to measure.
# Each way: the table with the capital dialog, the stake dialog (Enter on the table's 0), the
#   notice for a stake above the capital, the info window (F1), and in a second start with
#   capital 0 the notice that nothing can be set. Every window is placed relative to the
#   table's middle, in logical pixels; the table relative to the output's middle.
# Where X11 programs draw at the compositor's scale (XWayland's screen in device pixels), Xft.dpi
#   is loaded as GNOME's and Plasma's settings daemons do: 96 x that scale.
# Output: one line per check "check | native | xwayland" on stdout; details on stderr.
set -u
COMP=${1:?usage: messe.sh mutter|kwin|weston PROGRAM}
PROG=$(readlink -f "${2:?usage: messe.sh mutter|kwin|weston PROGRAM}")
HERE=$(cd "$(dirname "$0")" && pwd)
PY=/usr/bin/python3            # needs python3-dbus, python3-gi, numpy, PIL from Debian
SCALE=${SCALE:-1}
TITLE_RE="Cylindor V.2.0"
W=$(mktemp -d /tmp/messe-$COMP.XXXXXX); chmod 700 "$W"
OUT=${OUT:-$W}; mkdir -p "$OUT"
RT=$W/rt; mkdir -m 700 "$RT"
SOCK=messe-$COMP-$$
COMP_PGID=
declare -A RES

note() { echo "# $*" >&2; }
set_res() { RES["$1|$2"]=$3; note "$1 [$2]: $3"; }

cleanup() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null
  # the compositor runs in its own session (setsid): its process group is ours to end
  [ -n "$COMP_PGID" ] && kill -- -"$COMP_PGID" 2>/dev/null
  # kwin starts its session child in a session of its own
  [ -s "$W/child.pid" ] && kill "$(cat "$W/child.pid")" 2>/dev/null
  [ -s "$W/helpers.pid" ] && kill $(cat "$W/helpers.pid") 2>/dev/null
  sleep 1
  [ -n "$COMP_PGID" ] && kill -9 -- -"$COMP_PGID" 2>/dev/null
}
trap cleanup EXIT

wait_for() { # seconds command...  (polls; generous for a busy machine)
  local t=$(( $1 * 10 )); shift
  while [ $t -gt 0 ]; do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; t=$((t - 1)); done
  return 1
}

# Xwayland refuses a socket dir that is not world-writable+sticky
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
[ "$(stat -c %a /tmp/.X11-unix)" = 1777 ] || chmod 1777 /tmp/.X11-unix

mkdir -p "$W/home/.config"
CHILD="echo \$\$ > $W/child.pid; env > $W/child.env; exec sleep infinity"
case $COMP in
  mutter)
    # device pixels for 1280x1024 logical; mutter picks scale 1 for a virtual monitor, the scale
    # is set over D-Bus once it runs. XDG_CURRENT_DESKTOP=GNOME as in a GNOME session: Debian 13's
    # mutter turns on fractional scaling and XWayland's own scaling for it.
    MON=$(awk -v s="$SCALE" 'BEGIN { printf "%dx%d", 1280 * s, 1024 * s }')
    DESKTOP=GNOME
    (cd "$W" || exit 1; XDG_RUNTIME_DIR=$RT HOME=$W/home XDG_CONFIG_HOME=$W/home/.config WITH_PIPEWIRE=1 XDG_CURRENT_DESKTOP=$DESKTOP \
      setsid nice dbus-run-session -- "$HERE/lib/inner.sh" "$W" \
      mutter --headless --wayland --wayland-display="$SOCK" --virtual-monitor "$MON" -- sh -c "$CHILD" \
      > "$W/comp.log" 2>&1 & echo $! > "$W/comp.pid")
    ;;
  kwin)
    KW=/usr/bin/kwin_wayland
    # Debian gives kwin_wayland file capabilities; inside a container exec then fails with EPERM.
    # A copy without them behaves the same (it must keep the name kwin_wayland for its QPA plugin).
    if ! $KW --version >/dev/null 2>&1; then mkdir -p "$W/bin"; cp /usr/bin/kwin_wayland "$W/bin/"; KW=$W/bin/kwin_wayland; fi
    # KWin 5.27 takes the scale with --scale on 1280x1024 logical pixels; where wl_output stays at 1
    # (KWin 6), kscreen-doctor sets it once KWin runs
    DESKTOP=KDE
    (cd "$W" || exit 1; XDG_RUNTIME_DIR=$RT HOME=$W/home XDG_CONFIG_HOME=$W/home/.config KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
      XDG_CURRENT_DESKTOP=$DESKTOP setsid nice dbus-run-session -- "$HERE/lib/inner.sh" "$W" \
      "$KW" --virtual --width "${KWIN_WIDTH:-1280}" --height "${KWIN_HEIGHT:-1024}" --scale "$SCALE" \
        --xwayland --socket "$SOCK" "sh -c '$CHILD'" \
      > "$W/comp.log" 2>&1 & echo $! > "$W/comp.pid")
    ;;
  weston)
    DESKTOP=
    (cd "$W" || exit 1; XDG_RUNTIME_DIR=$RT HOME=$W/home XDG_CONFIG_HOME=$W/home/.config \
      setsid nice dbus-run-session -- "$HERE/lib/inner.sh" "$W" \
      weston --backend=headless-backend.so --width=1280 --height=1024 --scale="$SCALE" --socket="$SOCK" \
        --xwayland --debug --idle-time=0 \
      > "$W/comp.log" 2>&1 & echo $! > "$W/comp.pid")
    ;;
  *) echo "unknown compositor $COMP" >&2; exit 2 ;;
esac
COMP_PGID=$(cat "$W/comp.pid")

if ! wait_for 60 test -S "$RT/$SOCK"; then
  echo "compositor $COMP did not come up; log:" >&2; tail -20 "$W/comp.log" >&2; exit 1
fi
if [ "$COMP" = weston ]; then
  # weston starts Xwayland lazily; its log names the display it listens on
  wait_for 30 grep -q "xserver listening on display" "$W/comp.log"
  XDISP=$(grep -o "xserver listening on display :[0-9]*" "$W/comp.log" | grep -o ":[0-9]*" | tail -1)
  XAUTH=
  DBUS_ADDR=$(grep ^DBUS_SESSION_BUS_ADDRESS= "$W/session.env" | cut -d= -f2-)
else
  wait_for 60 test -s "$W/child.env" || { echo "no child env from $COMP" >&2; exit 1; }
  XDISP=$(grep ^DISPLAY= "$W/child.env" | cut -d= -f2-)
  XAUTH=$(grep ^XAUTHORITY= "$W/child.env" | cut -d= -f2-)
  DBUS_ADDR=$(grep ^DBUS_SESSION_BUS_ADDRESS= "$W/child.env" | cut -d= -f2-)
fi
note "work dir $W, wayland socket $SOCK, X display $XDISP, xauth ${XAUTH:-none}"
export XDG_RUNTIME_DIR=$RT DBUS_SESSION_BUS_ADDRESS=$DBUS_ADDR
xenv() { DISPLAY=$XDISP XAUTHORITY=$XAUTH "$@"; }
sleep 2
if [ "$COMP" = mutter ] && [ "$SCALE" != 1 ]; then
  # monitors.xml is not always matched to the virtual monitor; DisplayConfig sets the scale for sure
  note "$(nice $PY "$HERE/lib/mutter_scale.py" "$SCALE" 2>&1 | tr '\n' ' ')"
  sleep 2
fi
if [ "$COMP" = kwin ] && [ "$SCALE" != 1 ] && ! WAYLAND_DISPLAY=$SOCK timeout 10 wayland-info 2>/dev/null | grep -q "scale: $(awk -v s="$SCALE" 'BEGIN { print int(s + 0.999) }')"; then
  kscreen() { WAYLAND_DISPLAY=$SOCK QT_QPA_PLATFORM=wayland timeout 30 kscreen-doctor "$@" 2>&1 | sed 's/\x1b\[[0-9;]*m//g'; }
  KOUT=$(kscreen -o | awk '/^Output:/ { print $3; exit }')
  note "kscreen-doctor output.${KOUT:-Virtual-0}.scale.$SCALE: $(kscreen "output.${KOUT:-Virtual-0}.scale.$SCALE" | tail -3 | tr '\n' ' ')"
  sleep 2
fi
WLINFO=$(WAYLAND_DISPLAY=$SOCK timeout 10 wayland-info 2>/dev/null)
note "wl_output as a client sees it: $(echo "$WLINFO" | grep -E 'scale:|logical_width|width:|preferred' | head -6 | tr -s ' \n' '  ')"
# the output in logical pixels, as every position below is given
LW=$(echo "$WLINFO" | grep -o 'logical_width: [0-9]*' | head -1 | grep -o '[0-9]*$'); LW=${LW:-1280}
LH=$(echo "$WLINFO" | grep -o 'logical_height: [0-9]*' | head -1 | grep -o '[0-9]*$'); LH=${LH:-1024}
WLSCALE=$(echo "$WLINFO" | grep -o 'scale: [0-9]*' | head -1 | grep -o '[0-9]*$')
MODEW=$(echo "$WLINFO" | grep -o 'width: [0-9]* px' | head -1 | grep -o '[0-9]*')
if [ "${WLSCALE:-1}" -gt 1 ] && [ "$LW" = "$MODEW" ]; then
  # mutter's physical layout (no fractional scaling) tells xdg_output the device pixels
  note "xdg_output gives device pixels; logical = device / $WLSCALE"
  LW=$((LW / WLSCALE)); LH=$((LH / WLSCALE))
fi
# XWayland's screen: in logical or in device pixels; X programs scale themselves in the latter
XROOT=$(xenv timeout 30 xwininfo -root 2>/dev/null | awk '/^ *Width/ { w = $NF } /^ *Height/ { h = $NF } END { print w "x" h }')
XF=$(awk -v r="${XROOT%x*}" -v l="$LW" 'BEGIN { printf "%.4g", (r > 0 ? r / l : 1) }')
XDPI=none
if awk -v f="$XF" 'BEGIN { exit !(f > 1.01) }'; then
  XDPI=$(awk -v f="$XF" 'BEGIN { printf "%d", 96 * f + 0.5 }')
  echo "Xft.dpi: $XDPI" | xenv xrdb -merge
fi
set_res output native "wl_output scale ${WLSCALE:-?}, logical ${LW}x${LH}"
set_res output xwayland "X screen ${XROOT:-?} (factor $XF to logical), Xft.dpi $XDPI"
# ONLY_OUTPUT=1: the compositor's output as set up, nothing else (to try a scale quickly)
[ -n "${ONLY_OUTPUT:-}" ] && { echo "output | ${RES["output|native"]} | ${RES["output|xwayland"]}"; exit 0; }

shot() { # file -> 0 if a screenshot was taken
  case $COMP in
    mutter) nice $PY "$HERE/lib/mutter_rd.py" shot "$1" >/dev/null 2>&1 ;;
    kwin) nice $PY "$HERE/lib/kwin_tool.py" shot "$1" >/dev/null 2>&1 ;;
    weston) mkdir -p "$W/ws"; (cd "$W/ws" && rm -f wayland-screenshot*.png && WAYLAND_DISPLAY=$SOCK timeout 20 weston-screenshooter >/dev/null 2>&1 \
              && mv wayland-screenshot*.png "$1") ;;
  esac
  [ -s "$1" ]
}
KFAKE=$W/kwin_fake
if [ "$COMP" = kwin ]; then   # needs plasma-wayland-protocols, libwayland-dev, gcc
  (cd "$W" && wayland-scanner client-header /usr/share/plasma-wayland-protocols/fake-input.xml fake-input-client.h \
    && wayland-scanner private-code /usr/share/plasma-wayland-protocols/fake-input.xml fake-input.c \
    && nice gcc -O1 -I"$W" -o kwin_fake "$HERE/lib/kwin_fake/kwin_fake.c" fake-input.c $(pkg-config --cflags --libs wayland-client)) >&2
fi
native_input() { # -> 0 if keys can be injected into native Wayland clients
  [ "$COMP" = mutter ] || { [ "$COMP" = kwin ] && [ -x "$KFAKE" ]; }
}
keys() { # mode ACTION...: "type DIGITS" and "key NAME" (Return, Escape, F1), to the window with the keyboard
  local mode=$1; shift
  if [ "$mode" = xwayland ]; then
    while [ $# -ge 2 ]; do
      case $1 in type) xenv xdotool type --delay 80 "$2" ;; key) xenv xdotool key "$2" ;; esac
      shift 2; sleep 0.2
    done
  elif [ "$COMP" = kwin ]; then WAYLAND_DISPLAY=$SOCK "$KFAKE" "$@"
  else nice $PY "$HERE/lib/mutter_rd.py" "$@" >/dev/null 2>&1; fi
}
kwin_windows() { nice $PY "$HERE/lib/kwin_tool.py" windows "$W/comp.log" 2>/dev/null; }
wlog() { # the program's Wayland log, objects spelt iface@id (libwayland 1.23 writes iface#id)
  sed 's/\([A-Za-z_0-9]\)#\([0-9]\)/\1@\2/g' "$1"
}
wl_new_top() { # log from-line -> the first toplevel made after that line
  wlog "$1" | tail -n +"$2" | grep -o 'get_toplevel(new id xdg_toplevel@[0-9]*' | head -1 | grep -o 'xdg_toplevel@[0-9]*'
}
wl_leben() { # log toplevel from-line -> the log of that toplevel's life (ids are used again)
  wlog "$1" | tail -n +"${3:-1}" | awk -v top="$2" '
    index($0, "get_toplevel(new id " top ")") { on = 1 }
    on { print }
    on && index($0, "-> " top ".destroy()") { exit }'
}
wl_title() { # log toplevel [from-line] -> every title it was given, in turn, or (not set)
  local t; t=$(wl_leben "$@" | grep -o -- "-> $2\.set_title(\"[^\"]*\")" | sed 's/.*set_title(//; s/)$//' | paste -sd' ' | sed 's/" "/", then "/g')
  echo "${t:-(not set)}"
}
wl_geom() { # log toplevel [from-line] -> "w h" of its last window geometry (logical, incl. Qt's title bar)
  local l xs; l=$(wl_leben "$@")
  xs=$(echo "$l" | grep -- "get_toplevel(new id $2)" | head -1 | grep -o 'xdg_surface@[0-9]*' | head -1)
  echo "$l" | grep -o -- "$xs\.set_window_geometry([-0-9, ]*)" | tail -1 | sed 's/.*(//; s/)//' | awk -F', *' '{ print $3, $4 }'
}
x_windows() { # -> id|title|x,y,w,h client (logical)|x,y,w,h frame (logical)|decoration
  local w
  for w in $(xenv xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    local p t fe c
    p=$(xenv xprop -id "$w" _NET_WM_NAME _NET_FRAME_EXTENTS _MOTIF_WM_HINTS _NET_WM_ALLOWED_ACTIONS WM_TRANSIENT_FOR 2>&1)
    t=$(echo "$p" | grep '^_NET_WM_NAME'); case $t in *"not found"* | "") t="(not set)" ;; *) t=${t#*=}; t=${t# }; t=${t:-'""'} ;; esac
    fe=$(echo "$p" | sed -n 's/^_NET_FRAME_EXTENTS.*= //p' | tr -d ' '); fe=${fe:-0,0,0,0}
    c=$(xenv xwininfo -id "$w" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /^ *Width/{w=$NF} /^ *Height/{h=$NF} END{print x, y, w, h}')
    echo "$w|$t|$(echo "$c $fe" | tr ',' ' ' | awk -v f="$XF" '{ printf "%d,%d,%d,%d|%d,%d,%d,%d", $1/f, $2/f, $3/f, $4/f, ($1-$5)/f, ($2-$7)/f, ($3+$5+$6)/f, ($4+$7+$8)/f }')|frame l,r,t,b $fe; motif $(echo "$p" | sed -n 's/^_MOTIF_WM_HINTS.*= //p'); WM allows $(echo "$p" | sed -n 's/^_NET_WM_ALLOWED_ACTIONS.*= //p' | sed 's/_NET_WM_ACTION_//g' | tr -d ',')"
  done
}
k_windows() { # -> id|caption|x,y,w,h client|x,y,w,h frame|decoration   (KWin's logical coordinates)
  kwin_windows | awk -F'|' -v pid="$APP_PID" '
    { delete a; for (i = 2; i <= NF; i++) { split($i, kv, "="); a[kv[1]] = substr($i, length(kv[1]) + 2) } }
    a["pid"] == pid { print a["id"] "|" $1 "|" a["client"] "|" a["frame"] "|KWin frame " (a["noBorder"] == "true" ? "none" : "drawn") ", minimizable=" a["minimizable"] ", maximizable=" a["maximizable"] ", closeable=" a["closeable"] }'
}
mid() { # x,y,w,h -> "mx my" (doubled, to stay in integers)
  echo "$1" | awk -F, '{ print 2 * $1 + $3, 2 * $2 + $4 }'
}
off() { # rect table-rect -> "dx,dy" of the middles, logical pixels
  local a b; a=$(mid "$1"); b=$(mid "$2")
  echo "$a $b" | awk '{ printf "%+d,%+d", ($1 - $3) / 2, ($2 - $4) / 2 }'
}

# a window as found: KEY|title|client|frame|decoration, in logical pixels
fenster() { # mode -> the program's windows now, one a line (not for mutter natively)
  if [ "$1" = xwayland ]; then x_windows
  elif [ "$COMP" = kwin ]; then k_windows; fi
}
kwin_extra() { # line from x_windows -> the line with KWin's word on the window whose frame is nearest
  local k; k=$(k_windows | awk -F'|' -v r="$(echo "$1" | cut -d'|' -f4)" '
    BEGIN { split(r, a, ",") }
    { split($4, b, ","); d = (a[1] - b[1]) ^ 2 + (a[2] - b[2]) ^ 2; if (best == "" || d < bd) { bd = d; best = $5 } }
    END { print best }')
  echo "$1; $k"
}
schnapp() { # mode label -> file name of a new screenshot, empty if none
  local f=$OUT/$COMP-$SCALE-$1-$2.png
  shot "$f" && echo "$f"
}
warte_neu() { # mode before-list before-line -> the new window's line (also sets NEWTOP natively)
  local mode=$1 before=$2 from=$3 i line
  for i in $(seq 1 100); do
    sleep 0.2
    if [ "$mode" = native ]; then
      NEWTOP=$(wl_new_top "$lg" "$from")
      [ -n "$NEWTOP" ] || continue
      [ "$COMP" = mutter ] && { sleep 2; echo "native"; return 0; }
    fi
    line=$(fenster "$mode" | while IFS= read -r l; do grep -qxF "${l%%|*}" <<< "$before" || echo "$l"; done | head -1)
    [ -n "$line" ] && { sleep 1.5; fenster "$mode" | grep -F "${line%%|*}|" | head -1; return 0; }
  done
  return 1
}
ids() { fenster "$1" | cut -d'|' -f1; }
warte_weg() { # mode count -> waits until the program has at most count windows (X, KWin) or a destroy (mutter)
  local i
  for i in $(seq 1 75); do
    if [ "$1" = native ] && [ "$COMP" = mutter ]; then sleep 2; return 0; fi
    [ "$(fenster "$1" | grep -c .)" -le "$2" ] && { sleep 1; return 0; }
    sleep 0.2
  done
  return 1
}

TNOW=
merke() { # mode label line: where the window opened against the table (TNOW), its title and frame
  local r t o="?"; r=$(echo "$3" | cut -d'|' -f3); t=$(echo "$3" | cut -d'|' -f2)
  [ -n "$r" ] && [ -n "$TNOW" ] && o=$(off "$r" "$TNOW")
  set_res "$2" "$1" "middle off the table's by $o (at $r); title $t; $(echo "$3" | cut -d'|' -f5-)"
}

# One step: ACTION opens a window; its place, title and frame are kept under label.
LASTSHOT=
schritt() { # mode label ACTION...
  local mode=$1 label=$2; shift 2
  local before from line
  before=$(ids "$mode"); from=$(($(wc -l < "$lg") + 1))
  keys "$mode" "$@"
  if ! line=$(warte_neu "$mode" "$before" "$from"); then
    set_res "$label" "$mode" "no new window within 20 s"; return 1
  fi
  local s; s=$(schnapp "$mode" "$label")
  NEWTOP=$(wl_new_top "$lg" "$from")
  if [ "$mode" = native ]; then
    local t; t=$(wl_title "$lg" "$NEWTOP" "$from")
    if [ "$COMP" = mutter ]; then
      local g bx=""; g=$(wl_geom "$lg" "$NEWTOP" "$from")
      if [ -n "$s" ] && [ -n "$LASTSHOT" ] && [ -n "$g" ]; then
        local gw gh; read -r gw gh <<< "$g"
        bx=$($PY "$HERE/lib/img.py" box "$LASTSHOT" "$s" "$(awk -v a="$gw" -v f="$SF" 'BEGIN { printf "%d", a * f }')" "$(awk -v a="$gh" -v f="$SF" 'BEGIN { printf "%d", a * f }')")
        note "$label [$mode]: box $bx (device pixels, window geometry $g)"
        case $bx in none*) bx="" ;; *) bx=$(echo "${bx%% *}" | awk -F, -v f="$SF" -v w="$gw" -v h="$gh" '{ printf "%d,%d,%d,%d", $1 / f, $2 / f, w, h }') ;; esac
      fi
      line="$NEWTOP|$t|$bx|$bx|Qt's own title bar (no server decoration)"
    else
      line="$(echo "$line" | cut -d'|' -f1)|$t|$(echo "$line" | cut -d'|' -f3-)"
    fi
  elif [ "$COMP" = kwin ]; then
    line=$(kwin_extra "$line")
  fi
  [ -n "$s" ] && LASTSHOT=$s
  note "$label [$mode]: $line"
  merke "$mode" "$label" "$line"
}

SF=1
REF=$W/ref; mkdir -p "$REF"
BILDER=$HERE/../../assets/bilder
for b in Image1 Image2; do
  if [ "$SCALE" = 1 ]; then cp "$BILDER/$b.png" "$REF/$b-1x.png"; cp "$BILDER/$b.png" "$REF/$b-2x.png"
  else
    $PY "$HERE/lib/img.py" resize "$BILDER/$b@2x.png" "$(awk -v s="$SCALE" 'BEGIN { print s / 2 }')" "$REF/$b-2x.png"
    $PY "$HERE/lib/img.py" resize "$BILDER/$b.png" "$SCALE" "$REF/$b-1x.png"
  fi
done
schaerfe() { # shot -> how far the table's pictures stand from the @2x and from the enlarged @1x ones
  local a b
  a=$(nice $PY "$HERE/../../tests/desktop/schaerfe.py" "$1" "$REF/Image1-2x.png" "$REF/Image2-2x.png")
  b=$(nice $PY "$HERE/../../tests/desktop/schaerfe.py" "$1" "$REF/Image1-1x.png" "$REF/Image2-1x.png")
  if [ "$SCALE" = 1 ]; then echo "off the 1x pictures by $a (0..255; 0 = pixel for pixel)"
  else echo "off the @2x pictures at $SCALE by $a, off the 1x pictures enlarged by $b (0..255; the smaller is how it was drawn)"; fi
}

run_mode() { # mode capital
  local mode=$1 capital=$2; local plat lg=$OUT/$COMP-$SCALE-$mode-$capital.wayland.log home=$W/home-$mode-$capital
  [ "$mode" = native ] && plat=wayland || plat=xcb
  local tag=$mode; [ "$capital" = 0 ] && tag=$mode-0
  mkdir -p "$home"
  note "--- $mode ($plat), capital $capital"
  LASTSHOT=$(schnapp "$tag" 0-empty)
  [ -n "$LASTSHOT" ] && SF=$(echo "$($PY "$HERE/lib/img.py" size "$LASTSHOT")" | awk -v l="$LW" '{ printf "%.4g", $1 / l }')
  local empty=$LASTSHOT
  local t0=$SECONDS
  (cd "$home" && exec env -u XDG_SESSION_TYPE HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
      XDG_CACHE_HOME=$home/.cache WAYLAND_DISPLAY=$SOCK DISPLAY=$XDISP XAUTHORITY=$XAUTH QT_QPA_PLATFORM=$plat \
      ${DESKTOP:+XDG_CURRENT_DESKTOP=$DESKTOP} WAYLAND_DEBUG=client "$PROG" > "$OUT/$COMP-$SCALE-$mode-$capital.stdout" 2> "$lg") &
  APP_PID=$!
  local ok=no
  if [ $mode = xwayland ]; then wait_for 40 xenv xdotool search --onlyvisible --name "$TITLE_RE" && ok=yes
  else wait_for 40 eval "wlog '$lg' | grep -q 'set_title(\"[^\"]*$TITLE_RE'" && ok=yes; fi
  [ "$capital" = 0 ] || set_res appears $mode "$ok, after $((SECONDS - t0)) s"
  [ $ok = yes ] || { kill "$APP_PID"; wait "$APP_PID" 2>/dev/null; APP_PID=; return; }
  sleep 3
  # the table and the capital dialog, opened together
  local tline="" s0 dl=""
  s0=$(schnapp "$tag" 1-open)
  if [ "$mode" = native ]; then
    local top dtop; top=$(wlog "$lg" | grep -o "xdg_toplevel@[0-9]*\.set_title(\"[^\"]*$TITLE_RE" | head -1 | grep -o 'xdg_toplevel@[0-9]*')
    dtop=$(wlog "$lg" | grep -o -- '-> xdg_toplevel@[0-9]*\.set_parent' | grep -o 'xdg_toplevel@[0-9]*' | head -1)
    [ "$capital" = 0 ] || set_res titles $mode "$(wlog "$lg" | grep -E -- '-> xdg_toplevel@[0-9]+\.(set_title|set_parent|set_app_id)' | sed 's/^.*-> //' | sort -u | tr '\n' ' ')"
    local mgr modes
    wlog "$lg" | grep -q 'global([0-9]*, "zxdg_decoration_manager_v1"' && mgr="zxdg_decoration_manager_v1 offered" || mgr="no zxdg_decoration_manager_v1 (Qt draws its own frame)"
    modes=$(wlog "$lg" | grep -o 'zxdg_toplevel_decoration_v1@[0-9]*\.configure([0-9])' | sed 's/.*(//; s/)//' | sort -u | tr '\n' ' ')
    [ "$capital" = 0 ] || set_res decoration $mode "$mgr; modes configured: ${modes:-none} (1 = client draws, 2 = compositor draws)"
    if [ "$COMP" = kwin ]; then
      tline=$(fenster native | grep -F "$TITLE_RE" | head -1)
      dl=$(fenster native | grep -vF "${tline%%|*}|" | head -1)
      [ -n "$dl" ] && dl="$dtop|$(wl_title "$lg" "$dtop")|$(echo "$dl" | cut -d'|' -f3-)"
    fi
  else
    tline=$(fenster xwayland | grep -F "$TITLE_RE" | head -1)
    dl=$(fenster xwayland | grep -vF "${tline%%|*}|" | head -1)
    # every X window of the program, mapped or not, and what the window manager made of it
    local xw; for xw in $(xenv xdotool search --pid "$APP_PID" 2>/dev/null); do
      note "X window $xw: $(xenv xwininfo -id "$xw" | grep -E 'Map State|Width|Height' | tr -s ' \n' ' ') $(xenv xprop -id "$xw" WM_STATE _NET_WM_STATE _NET_WM_NAME 2>&1 | tr '\n' ' ')"
    done
    if [ "$COMP" = kwin ]; then
      [ -n "$dl" ] && dl=$(kwin_extra "$dl")
      [ -n "$tline" ] && tline=$(kwin_extra "$tline")
    fi
    [ "$capital" = 0 ] || set_res titles $mode "table $(echo "$tline" | cut -d'|' -f2), capital dialog $(echo "$dl" | cut -d'|' -f2)"
    [ "$capital" = 0 ] || set_res decoration $mode "table: $(echo "$tline" | cut -d'|' -f5)"
  fi
  [ -n "$s0" ] && LASTSHOT=$s0
  # the capital; then the table alone
  keys "$mode" type "$capital" key Return
  warte_weg "$mode" 1
  local s1; s1=$(schnapp "$tag" 2-table)
  if [ "$mode" = native ] && [ "$COMP" = mutter ]; then
    local bb=""; [ -n "$s1" ] && [ -n "$empty" ] && bb=$($PY "$HERE/lib/img.py" bbox "$empty" "$s1")
    [ "$bb" = none ] && bb=""
    [ -n "$bb" ] && bb=$(echo "$bb" | awk -F, -v f="$SF" '{ printf "%d,%d,%d,%d", $1 / f + 0.5, $2 / f + 0.5, $3 / f + 0.5, $4 / f + 0.5 }')
    tline="$top|$(wl_title "$lg" "$top")|$bb|$bb|Qt's own title bar (no server decoration)"
    if [ -n "$s0" ] && [ -n "$s1" ] && [ -n "$dtop" ]; then
      local g gw gh bx; g=$(wl_geom "$lg" "$dtop"); read -r gw gh <<< "$g"
      bx=$($PY "$HERE/lib/img.py" box "$s1" "$s0" "$(awk -v a="$gw" -v f="$SF" 'BEGIN { printf "%d", a * f }')" "$(awk -v a="$gh" -v f="$SF" 'BEGIN { printf "%d", a * f }')")
      note "capital_dialog [$mode]: box $bx (device pixels, window geometry $g)"
      case $bx in none*) ;; *) bx=$(echo "${bx%% *}" | awk -F, -v f="$SF" -v w="$gw" -v h="$gh" '{ printf "%d,%d,%d,%d", $1 / f, $2 / f, w, h }')
        dl="$dtop|$(wl_title "$lg" "$dtop")|$bx|$bx|Qt's own title bar (no server decoration)" ;; esac
    fi
  fi
  [ -n "$s1" ] && LASTSHOT=$s1
  note "table [$mode]: $tline"
  local fr cl; fr=$(echo "$tline" | cut -d'|' -f4); cl=$(echo "$tline" | cut -d'|' -f3)
  local again=""; [ "$capital" = 0 ] && again=_again
  if [ -n "$fr" ]; then
    local w="frame $fr, its middle off the output's middle by $(off "$fr" "0,0,$LW,$LH")"
    [ "$cl" != "$fr" ] && w+="; client area $cl, its middle off by $(off "$cl" "0,0,$LW,$LH")"
    set_res table$again $mode "$w"
  else set_res table$again $mode "not found"; fi
  TNOW=$cl
  if [ -n "${dl:-}" ]; then merke "$mode" capital_dialog$again "$dl"; else set_res capital_dialog$again $mode "not found"; fi
  if [ "$capital" != 0 ]; then
    set_res decoration_table $mode "$(echo "$tline" | cut -d'|' -f5)"
    if [ -n "$s1" ]; then set_res sharpness $mode "$(schaerfe "$s1")"; fi
    schritt "$mode" stake_dialog key Return
    schritt "$mode" notice_stake type 500 key Return
    keys "$mode" key Escape; sleep 1; keys "$mode" key Escape
    warte_weg "$mode" 1
    LASTSHOT=$(schnapp "$tag" 5-table)
    schritt "$mode" info key F1
  else
    schritt "$mode" notice_no_capital key Return
  fi
  if [ "$mode" = native ]; then
    set_res scale_drawn $mode "$(wlog "$lg" | grep -o -E 'set_buffer_scale\([0-9]+\)|preferred_scale\([0-9]+\)|set_destination\([0-9, ]+\)' | sort | uniq -c | sort -rn | head -4 | awk '{ $1 = $1 "x"; print }' | tr '\n' ' ')"
  fi
  # still running 10 s after start
  while [ $((SECONDS - t0)) -lt 10 ]; do sleep 1; done
  if kill -0 "$APP_PID" 2>/dev/null; then [ "$capital" = 0 ] || set_res alive10s $mode "yes, running after $((SECONDS - t0)) s"
  else wait "$APP_PID"; set_res alive10s $mode "no, exited with $? ($(tail -2 "$lg" | tr '\n' ' '))"; fi
  kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null; APP_PID=
  sleep 1
}

for m in ${MODES:-xwayland native}; do
  if [ "$m" = native ] && ! native_input; then note "no key injection for native clients on $COMP"; continue; fi
  run_mode $m 100
  run_mode $m 0
done

# the way the program chooses itself with both displays there
auto_pick() { # label extra-env...
  local label=$1; shift
  local home=$W/home-auto-$label; mkdir -p "$home"
  (cd "$home" && exec env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" HOME=$home XDG_CONFIG_HOME=$home/.config \
     ${DESKTOP:+XDG_CURRENT_DESKTOP=$DESKTOP} WAYLAND_DISPLAY=$SOCK DISPLAY=$XDISP XAUTHORITY=$XAUTH WAYLAND_DEBUG=client \
     "$PROG" > /dev/null 2> "$OUT/$COMP-$SCALE-auto-$label.log") &
  APP_PID=$!
  local got="neither within 30 s"
  for _ in $(seq 1 30); do
    sleep 1
    if wlog "$OUT/$COMP-$SCALE-auto-$label.log" | grep -q "set_title(\"[^\"]*$TITLE_RE"; then got="native"; break; fi
    if xenv xdotool search --onlyvisible --pid "$APP_PID" >/dev/null 2>&1; then got="XWayland"; break; fi
  done
  kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null; APP_PID=
  echo "$got"
}
A1=$(auto_pick plain)
A2=$(auto_pick session XDG_SESSION_TYPE=wayland)

echo "check | native | xwayland"
for c in output appears titles decoration decoration_table table capital_dialog stake_dialog notice_stake info table_again capital_dialog_again notice_no_capital sharpness scale_drawn alive10s; do
  echo "$c | ${RES["$c|native"]:-n/a} | ${RES["$c|xwayland"]:-n/a}"
done
echo "auto platform (QT_QPA_PLATFORM unset, XDG_SESSION_TYPE unset) | $A1 | "
echo "auto platform (QT_QPA_PLATFORM unset, XDG_SESSION_TYPE=wayland) | $A2 | "
note "artefacts (screenshots, logs) in $OUT; compositor log $W/comp.log"
