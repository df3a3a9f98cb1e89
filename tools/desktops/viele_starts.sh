#!/usr/bin/env bash
# viele_starts.sh DESKTOP PROGRAM [STARTS] [SCALE]
#   Starts the program STARTS times (default 20) in one session of a desktop, through XWayland or
#   on Xorg, and watches every window of each start (tests/desktop/oft.sh): mapped without
#   interruption from its first map on, centred over the table within 3 px, with the keyboard,
#   and the capital typed taken. Prints one line per start and the right-of-tried per window.
#   DESKTOP: mutter (SCALE 1, 1.25, 1.5, 2), kwin (SCALE 1, 1.25, 1.5, 2), sway1, sway2 (one or two
#   outputs), weston, openbox2 (Xorg with two RandR monitors, the pointer on the second).
#   Needs what the desktop tests need, and kwin-wayland for kwin. mutter and kwin are the desktop
#   tests mutter.sh and kwin.sh.
#   WAY=native: the program natively on Wayland instead (QT_QPA_PLATFORM=wayland), each window
#   followed by what the compositor reports and keys given its own way (lib/nativ_starts.py):
#   sway by its IPC window events and a virtual keyboard, KWin by a KWin script's window events
#   and its fake input, mutter by the program's accessibility tree (AT-SPI) and its RemoteDesktop
#   keyboard, weston by the accessibility tree and keys to its X11 backend's window on Xvfb (its
#   headless backend has no keyboard). No centring check: natively the compositor places.
set -uo pipefail
desktop=${1:?usage: viele_starts.sh DESKTOP PROGRAM [STARTS] [SCALE]}
programm=$(readlink -f "${2:?usage: viele_starts.sh DESKTOP PROGRAM [STARTS] [SCALE]}")
starts=${3:-20}
skala=${4:-1}
hier=$(cd "$(dirname "$0")/../../tests/desktop" && pwd)
case $desktop in mutter | kwin) exec bash "$hier/$desktop.sh" "$programm" "$skala" "$starts" ;; esac
. "$hier/gemeinsam.sh"
weg=${WAY:-x}
nativ=$(cd "$(dirname "$0")" && pwd)/lib/nativ_starts.py
faktor=1
umgebung=(env QT_QPA_PLATFORM=xcb)
case $desktop in
  sway1 | sway2)
    benoetigt sway swaymsg Xwayland setpriv xhost xdotool xwininfo xprop
    ausgaben=${desktop#sway}
    starte_sway WLR_HEADLESS_OUTPUTS="$ausgaben" < <(
      echo "output HEADLESS-1 resolution 1280x1024 position 0 0"
      [ "$ausgaben" = 2 ] && echo "output HEADLESS-2 resolution 1280x1024 position 1280 0"
      echo "xwayland enable"
      echo "focus_on_window_activation urgent"
    )
    export DISPLAY=$x_anzeige
    name="$(sway --version), $ausgaben output(s)"
    ;;
  weston)
    benoetigt weston Xwayland xdotool xwininfo xprop
    export XDG_RUNTIME_DIR=$arbeit
    chmod 700 "$arbeit"
    export WAYLAND_DISPLAY=viele-$$
    if [ "$weg" = native ]; then
      # Its headless backend has no keyboard: on the X11 backend weston takes keys from its window.
      benoetigt Xvfb dbus-run-session
      Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$arbeit/xvfb" >"$arbeit/xvfb.log" 2>&1 &
      pids+=($!)
      muss "Xvfb starts" warte test -s "$arbeit/xvfb"
      export DISPLAY=:$(head -n1 "$arbeit/xvfb")
      weston --backend=x11-backend.so --use-pixman --no-config --idle-time=0 \
        --socket="$WAYLAND_DISPLAY" --width=1280 --height=1024 >"$arbeit/weston.log" 2>&1 &
      pids+=($!)
      muss "weston starts on Xvfb" warte antwortet "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
    else
      weston --backend=headless-backend.so --use-pixman --xwayland --no-config --idle-time=0 \
        --socket="$WAYLAND_DISPLAY" --width=1280 --height=1024 >"$arbeit/weston.log" 2>&1 &
      pids+=($!)
      x_anzeige() { DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$arbeit/weston.log"); [ -n "$DISPLAY" ]; }
      muss "weston starts with XWayland" warte x_anzeige
      export DISPLAY
    fi
    name=$(weston --version)
    ;;
  openbox2)
    benoetigt Xorg openbox xdotool xrandr xwininfo xprop
    starte_xorg_zwei_monitore
    openbox --sm-disable >"$arbeit/openbox.log" 2>&1 &
    pids+=($!)
    muss "openbox starts" warte sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
    xdotool mousemove 1920 512
    name="openbox $(openbox --version | head -n1 | awk '{ print $2 }') on Xorg, two monitors"
    ;;
  *) sed -n '2,9p' "$0" >&2; exit 2 ;;
esac
if [ "$weg" = native ]; then
  echo "# $name"
  case $desktop in
    sway*) ARBEIT=$arbeit timeout 3600 python3 "$nativ" sway vk "$starts" "$programm" || fehler=1 ;;
    weston) ARBEIT=$arbeit timeout 3600 dbus-run-session -- /usr/bin/python3 "$nativ" atspi x "$starts" "$programm" || fehler=1 ;;
    *) echo "WAY=native: not on $desktop" >&2; exit 2 ;;
  esac
  ende
fi
. "$hier/oft.sh"
starte_oft "$starts" "${umgebung[@]}" "$programm"
echo "$name, through X: $richtig of $starts starts right"
ende
