# Shared by the desktop tests that start the program many times in one session of an X server
# (XWayland or Xorg) with a window manager, sourced after gemeinsam.sh: starte_oft watches each
# window of each start. Needs faktor, the X screen's pixels per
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
# The program's mapped window that holds another, other than the one given.
dialog_von() { # pid [window left out]
  local w
  for w in $(fenster_von "$1"); do
    [ "$w" != "${2:-}" ] && xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q "window id" && { echo "$w"; return 0; }
  done
  return 1
}
tisch_von() { fenster_mit "$1" WM_NAME "Cylindor V.2.0"; }

# Watches the program's window that is transient for the table from its first map on, for two
# seconds: never unmapped, never moved, centred over the table within 3 logical pixels, with
# the keyboard. Sets befund (what was seen) and gut (1 when all of that held).
beobachte() { # pid [window left out]
  local pid=$1 ohne=${2:-} fenster="" tisch unterbrochen=0 verschieden l i dx dy dw dh tx ty tw th ab mittig fokus
  local -a lagen=()
  gut=0
  wiederhole 400 0.05 dialog_von "$pid" "$ohne" >/dev/null && fenster=$(dialog_von "$pid" "$ohne")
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

# Types keys to the window with the keyboard, then waits for window to be unmapped.
tippe_weg() { # window xdotool-arguments...
  local fenster=$1
  shift
  xdotool "$@"
  wiederhole 100 0.05 sh -c "! xwininfo -id $fenster 2>/dev/null | grep -q IsViewable"
}

# One window of a start: watched (beobachte), its finding added to zeile, recht cleared where
# it was not right.
schau() { # name pid [window left out]
  beobachte "$2" "${3:-}"
  zeile+="; $1 $befund"
  [ "$gut" = 1 ] || recht=0
  [ -n "$beobachtet" ]
}

# Each start: the capital dialog. Odd starts: capital 100, the info window (F1, left by
# Escape), the stake dialog (Enter on the table), a stake of 500 and the over-capital notice
# over it (Escape, Escape). Even starts: capital 0, and Enter on the table brings the
# no-capital notice. The program ends with the last window up, and the next start follows at
# once, as a player who closes the game and starts it again. Counts in richtig the starts that
# were right, in fenster_recht[name] the windows.
declare -A fenster_recht fenster_versucht
starte_oft() { # starts command...
  richtig=0
  local start pid recht zeile kapital dialog name
  for ((start = 1; start <= $1; start++)); do
    "${@:2}" >"$arbeit/programm.log" 2>&1 &
    pids+=($!)
    pid=$!
    recht=1
    zeile=
    kapital=$((start % 2 == 1 ? 100 : 0))
    if schau "capital dialog" "$pid"; then
      xdotool type --delay 50 "$kapital"
      tippe_weg "$beobachtet" key Return || { recht=0; zeile+=", capital $kapital not taken"; }
    fi
    zaehle "capital dialog"
    # The keys go to the table, which has the keyboard again.
    sleep 0.3
    if [ "$recht" = 1 ] && [ "$kapital" = 100 ]; then
      xdotool key F1
      schau "info window" "$pid" && tippe_weg "$beobachtet" key Escape
      zaehle "info window"
      sleep 0.3
      xdotool key Return
      if schau "stake dialog" "$pid"; then
        dialog=$beobachtet
        zaehle "stake dialog"
        xdotool type --delay 50 500
        xdotool key Return
        schau "over-capital notice" "$pid" "$dialog" && tippe_weg "$beobachtet" key Escape
        zaehle "over-capital notice"
        tippe_weg "$dialog" key Escape || recht=0
      else
        zaehle "stake dialog"
      fi
    elif [ "$recht" = 1 ]; then
      xdotool key Return
      schau "no-capital notice" "$pid"
      zaehle "no-capital notice"
    fi
    if [ "$recht" = 1 ]; then
      richtig=$((richtig + 1))
      echo "ok   start $start (capital $kapital)$zeile"
    else
      echo "FAIL start $start (capital $kapital)$zeile"
      fehler=1
    fi
    beende_letztes
  done
  for name in "capital dialog" "info window" "stake dialog" "over-capital notice" "no-capital notice"; do
    echo "# $name: ${fenster_recht[$name]:-0} of ${fenster_versucht[$name]:-0} right"
  done
}
# Counts the window just watched.
zaehle() { # name
  fenster_versucht[$1]=$((${fenster_versucht[$1]:-0} + 1))
  [ "$gut" = 1 ] && fenster_recht[$1]=$((${fenster_recht[$1]:-0} + 1))
  return 0
}
