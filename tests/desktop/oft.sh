# Shared by the desktop tests that start the program many times in one session of an X server
# (XWayland or Xorg) with a window manager, sourced after gemeinsam.sh: starte_oft watches the
# capital dialog and the info window of each start. Needs faktor, the X screen's pixels per
# logical pixel.

# "x y w h map_state" of an X window, absolute, in the X screen's pixels.
lage() {
  # Without an id xwininfo would wait for a click.
  [ -n "$1" ] || return 1
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } /Map State:/ { m = $NF } END { if (m != "") print x, y, w, h, m }'
}
# The program's top-level X windows that are mapped, by pid.
fenster_von() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }
# The program's first mapped window whose property (xprop) holds a text: the table by its title,
# the window that holds it by its owner.
fenster_mit() { # pid property text
  local w
  for w in $(fenster_von "$1"); do
    xprop -id "$w" "$2" 2>/dev/null | grep -q "$3" && { echo "$w"; return 0; }
  done
  return 1
}
dialog_von() { fenster_mit "$1" WM_TRANSIENT_FOR "window id"; }
tisch_von() { fenster_mit "$1" WM_NAME "Cylindor V.2.0"; }

# Watches the program's window that is transient for the table from its first map on, for two
# seconds: never unmapped, never moved, centred over the table within 3 logical pixels, with
# the keyboard. Sets befund (what was seen) and gut (1 when all of that held).
beobachte() { # pid
  local pid=$1 fenster="" tisch unterbrochen=0 verschieden l i dx dy dw dh tx ty tw th ab mittig fokus
  local -a lagen=()
  gut=0
  wiederhole 400 0.05 dialog_von "$pid" >/dev/null && fenster=$(dialog_von "$pid")
  if [ -z "$fenster" ]; then
    befund="not mapped within 20 s"
    return
  fi
  for ((i = 0; i < 40; i++)); do
    l=$(lage "$fenster")
    [ "${l##* }" = IsViewable ] || unterbrochen=$((unterbrochen + 1))
    lagen+=("${l% *}")
    sleep 0.05
  done
  verschieden=$(printf '%s\n' "${lagen[@]}" | sort -u | wc -l)
  tisch=$(tisch_von "$pid")
  read -r dx dy dw dh _ <<<"$(lage "$fenster")"
  read -r tx ty tw th _ <<<"$(lage "$tisch")"
  # How far the window's middle stands from the table's, in logical pixels.
  ab=$(awk -v dx="$dx" -v dy="$dy" -v dw="$dw" -v dh="$dh" -v tx="$tx" -v ty="$ty" -v tw="$tw" -v th="$th" -v f="$faktor" \
    'BEGIN { if (tw == "" || dw == "") print "?"; else printf "%+.0f,%+.0f", (dx + dw / 2 - tx - tw / 2) / f, (dy + dh / 2 - ty - th / 2) / f }')
  mittig=$(awk -v a="$ab" 'BEGIN { n = split(a, p, ","); print (n == 2 && p[1] <= 3 && p[1] >= -3 && p[2] <= 3 && p[2] >= -3) ? 1 : 0 }')
  fokus=$(xdotool getwindowfocus 2>/dev/null)
  befund="unmapped ${unterbrochen}x of 40, ${verschieden} place(s)"
  [ "$verschieden" = 1 ] || befund+=" ($(printf '%s\n' "${lagen[@]}" | uniq -c | awk '{ printf "%s%dx at %s,%s %sx%s", (NR > 1 ? "; " : ""), $1, $2, $3, $4, $5 }'))"
  befund+=", middle ${ab} from the table's, keyboard $([ "$fokus" = "$fenster" ] && echo there || echo "at $fokus")"
  [ "$unterbrochen" = 0 ] && [ "$verschieden" = 1 ] && [ "$mittig" = 1 ] && [ "$fokus" = "$fenster" ] && gut=1
  beobachtet=$fenster
}

# Each start: the capital dialog, 100 typed and Return, then the info window (F1); the program
# ends with the info window up, and the next start follows at once, as a player who closes the
# game and starts it again.
starte_oft() { # starts command...: sets richtig to the starts that were right
  richtig=0
  local start pid kapital recht genommen info
  for ((start = 1; start <= $1; start++)); do
    "${@:2}" >"$arbeit/programm.log" 2>&1 &
    pids+=($!)
    pid=$!
    beobachtet=
    beobachte "$pid"
    kapital=$befund
    recht=$gut
    genommen=0
    if [ -n "$beobachtet" ]; then
      xdotool type --delay 50 100
      xdotool key Return
      wiederhole 100 0.05 sh -c "! xwininfo -id $beobachtet 2>/dev/null | grep -q IsViewable" && genommen=1
    fi
    [ "$genommen" = 1 ] || recht=0
    kapital+=", capital $([ "$genommen" = 1 ] && echo taken || echo "not taken")"
    info="not tried"
    if [ "$genommen" = 1 ]; then
      # F1 goes to the table, which has the keyboard again.
      sleep 0.3
      xdotool key F1
      beobachte "$pid"
      info=$befund
      [ "$gut" = 1 ] || recht=0
    fi
    if [ "$recht" = 1 ]; then
      richtig=$((richtig + 1))
      echo "ok   start $start: capital dialog $kapital; info window $info"
    else
      echo "FAIL start $start: capital dialog $kapital; info window $info"
      fehler=1
    fi
    beende_letztes
  done
}
