#!/usr/bin/env bash
# The program on sway with two outputs side by side (headless, started here with a runtime
# directory of its own), natively and through XWayland, whose X screen then has two RandR
# monitors. The table opens on the second output, where the pointer and the focus are, and
# every window that holds it, the capital and stake dialogs, both notices and the info
# window, opens over the table on that output, never on the first.
# Usage: zwei_ausgaben.sh PROGRAM [SCALE]
#   SCALE (default 1) scales both outputs; at 2 the table must also stand centred on its output.
set -uo pipefail
programm=$1
massstab=${2:-1}

hier=$(dirname "$0")
source "$hier/gemeinsam.sh"
benoetigt sway swaymsg Xwayland python3 setpriv wtype xhost
# Each output is 1280 x 1024 logical pixels, whatever its scale.
breite=1280
hoehe=1024
starte_sway WLR_HEADLESS_OUTPUTS=2 <<KONF
output HEADLESS-1 resolution $((breite * massstab))x$((hoehe * massstab)) position 0 0 scale $massstab
output HEADLESS-2 resolution $((breite * massstab))x$((hoehe * massstab)) position $breite 0 scale $massstab
xwayland enable
focus_on_window_activation urgent
KONF
zwei() { [ "$(swaymsg -t get_outputs | python3 -c 'import json,sys; print(len(json.load(sys.stdin)))')" = 2 ]; }
muss "sway has two outputs" warte zwei

# The program's windows as sway_fenster gives them, the focused one last.
fenster() { sway_fenster | sort -s -t$'\t' -k2,2n; }
tisch_titel="    Cylindor V.2.0     (Roulette der Cylindor-Entwickler)   "
tisch_zeile() { fenster | awk -F'\t' -v t="$tisch_titel" '$3 == t'; }
# TISCH: the table's inner corner; true once it is there.
lies_tisch() { TISCH=$(tisch_zeile | cut -f5); [ -n "$TISCH" ]; }
# N windows, and one other than the table has the focus (the one opened last).
neues_oben() { # N
  fenster | awk -F'\t' -v t="$tisch_titel" -v n="$1" '$2 == 1 && $3 != t { ok = 1 } END { exit !(ok && NR == n) }'
}
auf_zweiter() { # centre x,y: on the second output
  local x=${1%,*}
  ((x >= breite && x < 2 * breite))
}
# The focused window's middle within a few pixels of the table's, both on the second output.
ueber_tisch() {
  local d t
  d=$(fenster | tail -n1 | cut -f4) t=$(tisch_zeile | cut -f4)
  [ -n "$d" ] && [ -n "$t" ] && auf_zweiter "$d" && auf_zweiter "$t" \
    && (((${d%,*} - ${t%,*}) ** 2 + (${d#*,} - ${t#*,}) ** 2 <= 8 ** 2)) \
    || { echo "     window at $d, table at $t"; return 1; }
}
# The table's middle on the second output's middle.
tisch_mittig() {
  local t
  t=$(tisch_zeile | cut -f4)
  [ -n "$t" ] && ((${t%,*} - breite * 3 / 2 <= 2 && breite * 3 / 2 - ${t%,*} <= 2 && ${t#*,} - hoehe / 2 <= 2 && hoehe / 2 - ${t#*,} <= 2)) \
    || { echo "     table at $t"; return 1; }
}
# Keys as a virtual keyboard, which sway hands to the focused window. Without an input device
# of its own, sway's seat has no pointer a click could come from; the game is played by keys.
# A new keyboard's keymap needs a moment before its first key counts.
tippe() { wtype -s 300 -d 40 "$@"; }
zahl_der_fenster() { [ "$(fenster | wc -l)" -eq "$1" ]; }
# Checks the window opened last: it has the keyboard, stands over the table on its output.
pruefe_neues() { # way, name, windows then
  muss "$1: $2 opens with the keyboard" warte neues_oben "$3"
  pruefe "$1: $2 over the table on the second output" ueber_tisch
}

for weg in xwayland wayland; do
  # The table goes where the pointer and the focus are: the middle of the second output.
  swaymsg -q "focus output HEADLESS-2"
  swaymsg -q "seat - cursor set $((breite * 3 / 2)) $((hoehe / 2))"
  if [ $weg = xwayland ]; then
    DISPLAY=$x_anzeige QT_QPA_PLATFORM=xcb "$programm" >"$arbeit/$weg.log" 2>&1 &
  else
    QT_QPA_PLATFORM=wayland "$programm" >"$arbeit/$weg.log" 2>&1 &
  fi
  pid=$!
  pids+=($pid)
  if ! pruefe "$weg: the table opens" warte lies_tisch; then
    fenster
    continue
  fi
  pruefe "$weg: the table on the second output" auf_zweiter "$(tisch_zeile | cut -f4)"
  [ "$massstab" = 1 ] || pruefe "$weg: the table centred on its output" tisch_mittig
  pruefe_neues $weg "the capital dialog" 2
  tippe 100 -k Return
  muss "$weg: the capital dialog closes" warte zahl_der_fenster 1
  # The keyboard rests on the zero: Enter opens its stake dialog.
  tippe -k Return
  pruefe_neues $weg "the stake dialog" 2
  tippe 200 -k Return
  pruefe_neues $weg "the over-capital notice" 3
  tippe -k Return
  muss "$weg: the over-capital notice closes" warte zahl_der_fenster 2
  tippe 100 -k Return
  muss "$weg: the stake dialog closes" warte zahl_der_fenster 1
  # The whole capital is set: the next field brings the no-capital notice.
  tippe -k Right -k Return
  pruefe_neues $weg "the no-capital notice" 2
  tippe -k Return
  muss "$weg: the no-capital notice closes" warte zahl_der_fenster 1
  tippe -k F1
  pruefe_neues $weg "the info window" 2
  tippe -k Return
  pruefe "$weg: the info window closes by Enter" warte zahl_der_fenster 1
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  keine_fenster() { [ -z "$(fenster)" ]; }
  warte keine_fenster
done
ende
