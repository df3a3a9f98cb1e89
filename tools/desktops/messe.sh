#!/bin/bash
# messe.sh COMPOSITOR PROGRAM
#   COMPOSITOR: mutter | kwin | weston, started headless in its own runtime dir + D-Bus session.
#   PROGRAM:    the Qt 6 Widgets game; runs once natively (QT_QPA_PLATFORM=wayland), once via
#               XWayland (QT_QPA_PLATFORM=xcb), once with the platform left to Qt.
# Environment knobs: SCALE=1|2 (output scale), DIGITS=100 (capital typed into the first dialog),
#   BET_DX/BET_DY (a bet field, offset from the table's client origin, default 204/240 = number 17),
#   OUT=dir for screenshots/logs (default: the temp work dir, kept and printed at the end).
# Output: one line per check "check | native | xwayland" on stdout; details on stderr.
set -u
COMP=${1:?usage: messe.sh mutter|kwin|weston PROGRAM}
PROG=$(readlink -f "${2:?usage: messe.sh mutter|kwin|weston PROGRAM}")
HERE=$(cd "$(dirname "$0")" && pwd)
PY=/usr/bin/python3            # needs python3-dbus, python3-gi, numpy, PIL from Debian
SCALE=${SCALE:-1}
DIGITS=${DIGITS:-100}
BET_DX=${BET_DX:-204}
BET_DY=${BET_DY:-240}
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
    MON=1280x1024
    if [ "$SCALE" = 2 ]; then
      MON=2560x2048
      # mutter picks scale 1 for a virtual monitor; the scale is set over D-Bus once it runs
    fi
    (cd "$W" || exit 1; XDG_RUNTIME_DIR=$RT HOME=$W/home XDG_CONFIG_HOME=$W/home/.config WITH_PIPEWIRE=1 \
      setsid nice dbus-run-session -- "$HERE/lib/inner.sh" "$W" \
      mutter --headless --wayland --wayland-display="$SOCK" --virtual-monitor "$MON" -- sh -c "$CHILD" \
      > "$W/comp.log" 2>&1 & echo $! > "$W/comp.pid")
    ;;
  kwin)
    KW=/usr/bin/kwin_wayland
    # Debian gives kwin_wayland file capabilities; inside a container exec then fails with EPERM.
    # A copy without them behaves the same (it must keep the name kwin_wayland for its QPA plugin).
    if ! $KW --version >/dev/null 2>&1; then mkdir -p "$W/bin"; cp /usr/bin/kwin_wayland "$W/bin/"; KW=$W/bin/kwin_wayland; fi
    (cd "$W" || exit 1; XDG_RUNTIME_DIR=$RT HOME=$W/home XDG_CONFIG_HOME=$W/home/.config KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
      setsid nice dbus-run-session -- "$HERE/lib/inner.sh" "$W" \
      "$KW" --virtual --width 1280 --height 1024 --scale "$SCALE" --xwayland --socket "$SOCK" "sh -c '$CHILD'" \
      > "$W/comp.log" 2>&1 & echo $! > "$W/comp.pid")
    ;;
  weston)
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
note "wl_output as a client sees it: $(WAYLAND_DISPLAY=$SOCK timeout 10 wayland-info 2>/dev/null | grep -E 'scale:|logical_width|width:' | head -4 | tr -s ' \n' '  ')"

shot() { # file -> 0 if a screenshot was taken
  case $COMP in
    mutter) nice $PY "$HERE/lib/mutter_rd.py" shot "$1" >/dev/null 2>&1 ;;
    kwin) nice $PY "$HERE/lib/kwin_tool.py" shot "$1" >/dev/null 2>&1 ;;
    weston) mkdir -p "$W/ws"; (cd "$W/ws" && rm -f wayland-screenshot*.png && WAYLAND_DISPLAY=$SOCK timeout 20 weston-screenshooter >/dev/null 2>&1 \
              && mv wayland-screenshot*.png "$1") ;;
  esac
  [ -s "$1" ]
}
KFAKE=$HERE/lib/kwin_fake/kwin_fake
if [ "$COMP" = kwin ] && [ ! -x "$KFAKE" ]; then   # needs plasma-wayland-protocols, libwayland-dev
  (cd "$HERE/lib/kwin_fake" && wayland-scanner client-header /usr/share/plasma-wayland-protocols/fake-input.xml fake-input-client.h \
    && wayland-scanner private-code /usr/share/plasma-wayland-protocols/fake-input.xml fake-input.c \
    && nice gcc -O1 -o kwin_fake kwin_fake.c fake-input.c $(pkg-config --cflags --libs wayland-client)) >&2
fi
native_input() { # -> 0 if keys/clicks can be injected into native Wayland clients
  [ "$COMP" = mutter ] || { [ "$COMP" = kwin ] && [ -x "$KFAKE" ]; }
}
type_return() { # mode digits
  if [ "$1" = xwayland ]; then xenv xdotool type --delay 80 "$2"; xenv xdotool key Return
  elif [ "$COMP" = kwin ]; then WAYLAND_DISPLAY=$SOCK "$KFAKE" type "$2" key Return
  else nice $PY "$HERE/lib/mutter_rd.py" type "$2" key Return >/dev/null 2>&1; fi
}
click() { # mode x y  (screen coordinates)
  if [ "$1" = xwayland ]; then xenv xdotool mousemove "$2" "$3" click 1
  elif [ "$COMP" = kwin ]; then WAYLAND_DISPLAY=$SOCK "$KFAKE" click "$2" "$3"
  else nice $PY "$HERE/lib/mutter_rd.py" click "$2" "$3" >/dev/null 2>&1; fi
}
xgeo() { # X window -> "X=.. Y=.. WIDTH=.. HEIGHT=.." (client area, root coordinates)
  xenv xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /^ *Width/{w=$NF} /^ *Height/{h=$NF} END{print "X="x" Y="y" WIDTH="w" HEIGHT="h}'
}
pick_click() { # table bbox x,y,w,h ; dialog rect x,y,w,h (may be empty) -> "x y" inside the table, clear of the dialog
  local tx ty tw th dx=-9999 dy=-9999 dw=0 dh=0
  IFS=, read -r tx ty tw th <<< "$1"; [ -n "$2" ] && IFS=, read -r dx dy dw dh <<< "$2"
  for p in "$((tx + tw - 60)) $((ty + th - 40))" "$((tx + tw - 60)) $((ty + 60))" "$((tx + 60)) $((ty + th - 40))" "$((tx + 60)) $((ty + 60))"; do
    set -- $p
    if [ "$1" -lt $((dx - 40)) ] || [ "$1" -gt $((dx + dw + 40)) ] || [ "$2" -lt $((dy - 50)) ] || [ "$2" -gt $((dy + dh + 40)) ]; then echo "$1 $2"; return; fi
  done
}
kwin_windows() { nice $PY "$HERE/lib/kwin_tool.py" windows "$W/comp.log" 2>/dev/null; }

# Wayland-debug helpers (native): toplevel ids of table and dialogs, keyboard focus
wl_table_top() { grep -o 'xdg_toplevel@[0-9]*\.set_title("[^"]*'"$TITLE_RE" "$1" | head -1 | grep -o 'xdg_toplevel@[0-9]*'; }
wl_dialog_tops() { grep -o -- '-> xdg_toplevel@[0-9]*\.set_parent' "$1" | grep -o 'xdg_toplevel@[0-9]*'; }
wl_surface_of_top() { # log toplevel -> wl_surface@N
  local xs; xs=$(grep -o "get_toplevel(new id $2)" -B0 "$1" >/dev/null; grep -- "get_toplevel(new id $2)" "$1" | head -1 | grep -o 'xdg_surface@[0-9]*' | head -1)
  grep -- "get_xdg_surface(new id $xs," "$1" | tail -1 | grep -o 'wl_surface@[0-9]*' | tail -1
}
wl_focus() { grep -o 'wl_keyboard@[0-9]*\.enter([0-9]*, wl_surface@[0-9]*' "$1" | tail -1 | grep -o 'wl_surface@[0-9]*'; }

run_mode() { # mode: native | xwayland
  local mode=$1; local plat lg=$OUT/$COMP-$mode.wayland.log home=$W/home-$mode
  [ "$mode" = native ] && plat=wayland || plat=xcb
  mkdir -p "$home"
  note "--- $mode ($plat)"
  shot "$OUT/$COMP-$mode-0-empty.png" || note "no screenshot possible"
  local t0=$SECONDS
  (cd "$home" && exec env -u XDG_SESSION_TYPE HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
      XDG_CACHE_HOME=$home/.cache WAYLAND_DISPLAY=$SOCK DISPLAY=$XDISP XAUTHORITY=$XAUTH QT_QPA_PLATFORM=$plat \
      WAYLAND_DEBUG=client "$PROG" > "$OUT/$COMP-$mode.stdout" 2> "$lg") &
  APP_PID=$!
  local table="" dialog="" tgeo="" dgeo=""
  # 1+2+3: appearance, titles, decorations
  if [ $mode = xwayland ]; then
    if wait_for 40 xenv xdotool search --onlyvisible --name "$TITLE_RE"; then
      sleep 2
      table=$(xenv xdotool search --onlyvisible --name "$TITLE_RE" | head -1)
      dialog=$(xenv xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "$table" | tail -1)
      set_res appears $mode "yes: X window $table visible after $((SECONDS - t0)) s"
    else set_res appears $mode "no X window with name '$TITLE_RE' within 40 s"; fi
    local titles="" decos=""
    for w in $table $dialog; do
      local p; p=$(xenv xprop -id "$w" _NET_WM_NAME WM_TRANSIENT_FOR _MOTIF_WM_HINTS _NET_FRAME_EXTENTS _NET_WM_WINDOW_TYPE _NET_WM_STATE 2>&1 | tr '\n' ';')
      note "xprop $w: $p"
      titles+="[$(echo "$p" | grep -o '_NET_WM_NAME[^;]*' | sed 's/.*= //') transient:$(echo "$p" | grep -o 'WM_TRANSIENT_FOR[^;]*' | sed 's/.*: //') motif:$(echo "$p" | grep -o '_MOTIF_WM_HINTS[^;]*' | sed 's/.*= //')] "
      decos+="[frame $(echo "$p" | grep -o '_NET_FRAME_EXTENTS[^;]*' | sed 's/.*= //')] "
    done
    set_res titles $mode "${titles:-none}"
    set_res decoration $mode "WM frame extents l,r,t,b: ${decos:-none}"
    [ -n "$table" ] && tgeo=$(xgeo "$table")
    [ -n "$dialog" ] && dgeo=$(xgeo "$dialog")
    set_res position $mode "table ${tgeo:-?}/ dialog ${dgeo:-?}(client area, X root coords)"
    shot "$OUT/$COMP-$mode-1-open.png"
    if [ -n "$table" ] && [ -f "$OUT/$COMP-$mode-1-open.png" ] && [ "$SCALE" = 1 ]; then
      eval "$(echo $dgeo | sed 's/\([A-Z]*\)=/D\1=/g')" 2>/dev/null
      [ -n "$dialog" ] && $PY "$HERE/lib/img.py" crop "$OUT/$COMP-$mode-1-open.png" $DX $DY $DWIDTH $DHEIGHT "$W/tmpl-dialog.png"
      DRECT="$DX,$DY,$DWIDTH,$DHEIGHT"
    fi
  else
    if wait_for 40 grep -q "set_title(\"[^\"]*$TITLE_RE" "$lg"; then
      sleep 3
      set_res appears $mode "yes: set_title for the table after $((SECONDS - t0)) s; $(grep -c 'wl_surface@[0-9]*\.attach(wl_buffer' "$lg") buffer attaches"
    else set_res appears $mode "no set_title within 40 s ($(grep -o 'error[^,]*' "$lg" | head -1))"; fi
    set_res titles $mode "$(grep -E -- '-> xdg_toplevel@[0-9]+\.(set_title|set_parent|set_app_id)' "$lg" | sed 's/^\[[^]]*\] *-> //' | tr '\n' ' ')"
    local mgr modes
    grep -q 'global([0-9]*, "zxdg_decoration_manager_v1"' "$lg" && mgr="zxdg_decoration_manager_v1 offered" || mgr="no zxdg_decoration_manager_v1 (Qt draws its own frame)"
    modes=$(grep -o 'zxdg_toplevel_decoration_v1@[0-9]*\.configure([0-9])' "$lg" | sort -u | sed 's/zxdg_toplevel_decoration_v1//' | tr '\n' ' ')
    set_res decoration $mode "$mgr; configure modes: ${modes:-none} (1=client 2=server)"
    table=$(wl_table_top "$lg"); dialog=$(wl_dialog_tops "$lg" | tail -1)
    shot "$OUT/$COMP-$mode-1-open.png"
    local pos=""
    if [ "$COMP" = kwin ]; then
      pos=$(kwin_windows | grep -v '^ *$' | sed 's/|active=/ active=/')
      set_res position $mode "kwin script: $(echo "$pos" | tr '\n' ' ')"
      # kwin coordinates are logical, as fake input wants them
      KTRECT=$(echo "$pos" | grep 'transient=false' | grep -o 'frame=[-0-9,]*' | head -1 | cut -d= -f2)
      DRECT=$(echo "$pos" | grep 'transient=true' | grep -o 'frame=[-0-9,]*' | tail -1 | cut -d= -f2)
    elif [ -f "$OUT/$COMP-$mode-1-open.png" ] && [ -f "$W/tmpl-dialog.png" ]; then
      pos=$($PY "$HERE/lib/img.py" find "$OUT/$COMP-$mode-1-open.png" "$W/tmpl-dialog.png")
      local bb; bb=$($PY "$HERE/lib/img.py" bbox "$OUT/$COMP-$mode-0-empty.png" "$OUT/$COMP-$mode-1-open.png")
      DRECT=; case $pos in none*) ;; *) DRECT="${pos%% *},360,316" ;; esac
      set_res position $mode "screenshot: everything drawn at bbox $bb (x,y,w,h incl. Qt frame); dialog client area (template from XWayland run) at $pos"
    else
      set_res position $mode "not measured (no screenshot or no dialog template)"
    fi
    local ts ds fs
    ts=$(wl_surface_of_top "$lg" "$table"); ds=$( [ -n "$dialog" ] && wl_surface_of_top "$lg" "$dialog"); fs=$(wl_focus "$lg")
    set_res keyboard_start $mode "table=$ts dialog=$ds keyboard.enter last on ${fs:-nothing}"
  fi
  # 4a: click the disabled table away from the dialog; the dialog should keep keyboard and stay on top
  local cx="" cy=""
  if [ $mode = xwayland ] && [ -n "$tgeo" ]; then
    eval "$(echo $tgeo | sed 's/\([A-Z]*\)=/T\1=/g')"; read -r cx cy <<< "$(pick_click "$TX,$TY,$TWIDTH,$THEIGHT" "${DRECT:-}")"
  elif [ $mode = native ] && [ "$COMP" = kwin ] && native_input && [ -n "${KTRECT:-}" ]; then
    read -r cx cy <<< "$(pick_click "$KTRECT" "${DRECT:-}")"
  elif [ $mode = native ] && native_input && [ -f "$OUT/$COMP-$mode-0-empty.png" ]; then
    local bb; bb=$($PY "$HERE/lib/img.py" bbox "$OUT/$COMP-$mode-0-empty.png" "$OUT/$COMP-$mode-1-open.png")
    [ "$bb" != none ] && read -r cx cy <<< "$(pick_click "$bb" "${DRECT:-}")"
  fi
  if [ -n "$cx" ]; then
    local before; before=$(wc -l < "$lg")
    click $mode $cx $cy; sleep 1.5
    shot "$OUT/$COMP-$mode-2-afterclick.png"
    if [ $mode = xwayland ]; then
      local foc stack; foc=$(xenv xdotool getwindowfocus 2>/dev/null)
      stack=$(xenv xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed 's/.*# //')
      set_res click_table $mode "clicked $cx,$cy: focus=$(printf '0x%x' "$foc") dialog=$(printf '0x%x' "${dialog:-0}") stacking(bottom..top)=$stack"
    else
      local fs ds again; fs=$(tail -n +$before "$lg" | wl_focus /dev/stdin); ds=$(wl_surface_of_top "$lg" "$dialog")
      again=$([ -f "$W/tmpl-dialog.png" ] && $PY "$HERE/lib/img.py" find "$OUT/$COMP-$mode-2-afterclick.png" "$W/tmpl-dialog.png")
      set_res click_table $mode "clicked $cx,$cy: new keyboard.enter=${fs:-none} (dialog=$ds); dialog template now at ${again:-?}"
    fi
  else
    set_res click_table $mode "not measured (no input injection for native clients on $COMP)"
  fi
  # 4b: type the capital + Return; the dialog must go away
  if [ $mode = xwayland ] || native_input; then
    local before; before=$(wc -l < "$lg")
    type_return $mode "$DIGITS"; sleep 2
    local gone="no"
    if [ $mode = xwayland ]; then
      [ -n "$dialog" ] && ! xenv xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -qx "$dialog" && gone=yes
    else
      [ -n "$dialog" ] && tail -n +$before "$lg" | grep -q -- "-> $dialog.destroy()" && gone=yes
    fi
    shot "$OUT/$COMP-$mode-3-aftertype.png"
    set_res capital_dialog $mode "typed '$DIGITS'+Return: dialog closed=$gone"
    if [ "$gone" = yes ] && [ "$SCALE" = 1 ] && [ -f "$OUT/$COMP-$mode-3-aftertype.png" ]; then
      # the bare table, as XWayland shows it, is the template for finding the native one
      if [ $mode = xwayland ]; then $PY "$HERE/lib/img.py" crop "$OUT/$COMP-$mode-3-aftertype.png" $TX $TY $TWIDTH $THEIGHT "$W/tmpl-table.png"
      elif [ -f "$W/tmpl-table.png" ]; then set_res position_table_after $mode "table client area (template) at $($PY "$HERE/lib/img.py" find "$OUT/$COMP-$mode-3-aftertype.png" "$W/tmpl-table.png")"; fi
    fi
    # 4c: click a bet field; capital>0 should open the stake dialog
    if [ "$gone" = yes ]; then
      local ox oy
      if [ $mode = xwayland ]; then ox=$TX; oy=$TY
      elif [ "$COMP" = kwin ] && [ -n "${KTRECT:-}" ]; then
        local fx fy fw fh; IFS=, read -r fx fy fw fh <<< "$KTRECT"; ox=$fx; oy=$((fy + fh - THEIGHT))   # below the title bar
      else
        local bb; bb=$($PY "$HERE/lib/img.py" bbox "$OUT/$COMP-$mode-0-empty.png" "$OUT/$COMP-$mode-3-aftertype.png")
        IFS=, read -r ox oy _ _ <<< "$bb"
      fi
      before=$(wc -l < "$lg")
      click $mode $((ox + BET_DX)) $((oy + BET_DY)); sleep 2
      shot "$OUT/$COMP-$mode-4-bet.png"
      local nd
      if [ $mode = xwayland ]; then nd=$(xenv xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "$table" | tr '\n' ' ')
      else nd=$(tail -n +$before "$lg" | grep -E -- '-> xdg_toplevel@[0-9]+\.(set_title|set_parent)' | sed 's/^\[[^]]*\] *-> //' | tr '\n' ' '); fi
      set_res bet_click $mode "clicked table+($BET_DX,$BET_DY): new window(s): ${nd:-none}"
    fi
  else
    set_res capital_dialog $mode "not measured (no input injection for native clients on $COMP)"
  fi
  # 5: sharpness of the table region (meaningful when comparing SCALE=2 runs)
  local last; last=$(ls "$OUT/$COMP-$mode-"[1-4]*.png 2>/dev/null | tail -1)
  if [ -n "$last" ] && [ -f "$OUT/$COMP-$mode-0-empty.png" ]; then
    local bb; bb=$($PY "$HERE/lib/img.py" bbox "$OUT/$COMP-$mode-0-empty.png" "$last")
    IFS=, read -r bx by bw bh <<< "$bb"
    [ -n "${bh:-}" ] && set_res sharpness $mode "scale $SCALE, region $bb of $(basename "$last"): $($PY "$HERE/lib/img.py" sharp "$last" $bx $by $bw $bh)"
  fi
  # 4d: still running 10 s after start
  while [ $((SECONDS - t0)) -lt 10 ]; do sleep 1; done
  if kill -0 "$APP_PID" 2>/dev/null; then set_res alive10s $mode "yes, running after $((SECONDS - t0)) s"
  else wait "$APP_PID"; set_res alive10s $mode "no, exited with $? ($(tail -2 "$lg" | tr '\n' ' '))"; fi
  kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null; APP_PID=
  sleep 1
}

run_mode xwayland
run_mode native

# platform Qt chooses itself with both displays present
auto_pick() { # label extra-env...
  local label=$1; shift
  local home=$W/home-auto-$label; mkdir -p "$home"
  (cd "$home" && exec env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" HOME=$home XDG_CONFIG_HOME=$home/.config \
     WAYLAND_DISPLAY=$SOCK DISPLAY=$XDISP XAUTHORITY=$XAUTH WAYLAND_DEBUG=client "$PROG" > /dev/null 2> "$OUT/$COMP-auto-$label.log") &
  APP_PID=$!
  local got="neither"
  for _ in $(seq 1 30); do
    sleep 1
    if grep -q "set_title(\"[^\"]*$TITLE_RE" "$OUT/$COMP-auto-$label.log"; then got="native wayland (set_title seen)"; break; fi
    if xenv xdotool search --onlyvisible --pid "$APP_PID" >/dev/null 2>&1; then got="xcb/XWayland (X window of pid)"; break; fi
  done
  kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null; APP_PID=
  echo "$got"
}
A1=$(auto_pick plain)
A2=$(auto_pick session XDG_SESSION_TYPE=wayland)

echo "check | native | xwayland"
for c in appears titles decoration position position_table_after keyboard_start click_table capital_dialog bet_click sharpness alive10s; do
  echo "$c | ${RES["$c|native"]:-n/a} | ${RES["$c|xwayland"]:-n/a}"
done
echo "auto platform (QT_QPA_PLATFORM unset, XDG_SESSION_TYPE unset) | $A1 | "
echo "auto platform (QT_QPA_PLATFORM unset, XDG_SESSION_TYPE=wayland) | $A2 | "
note "artefacts (screenshots, logs) in $OUT; compositor log $W/comp.log"
