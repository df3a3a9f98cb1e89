#!/usr/bin/env bash
# The program on sway, headless, started here with a runtime directory of its own, natively
# and through XWayland. sway stacks floating windows by its own rule and grants a program
# neither a raise nor an activation: a click on the table (the focus moved there, as sway's
# own IPC does it) must still leave the window that holds the table above it with the keyboard.
# Usage: sway.sh PROGRAM
set -uo pipefail
programm=$1

hier=$(dirname "$0")
source "$hier/gemeinsam.sh"
benoetigt sway swaymsg Xwayland python3 setpriv xhost
starte_sway <<'KONF'
output HEADLESS-1 resolution 1280x1024
xwayland enable
focus_on_window_activation urgent
KONF

# The program's windows as sway_fenster gives them, the last drawn on top.
fenster() { sway_fenster; }
tisch_titel="    Cylindor V.2.0     (Roulette der Cylindor-Entwickler)   "
zwei_fenster() { [ "$(fenster | wc -l)" -eq 2 ]; }
# The dialog is the other window; it must be focused and drawn after the table.
dialog_oben() {
  local letztes
  letztes=$(fenster | tail -n1)
  [ "$(cut -f2 <<<"$letztes")" = 1 ] && [ "$(cut -f3 <<<"$letztes")" != "$tisch_titel" ]
}
dialog_zeile() { fenster | awk -F'\t' -v t="$tisch_titel" '$3 != t'; }
tisch_zeile() { fenster | awk -F'\t' -v t="$tisch_titel" '$3 == t'; }
dialog_ohne_titel() { [ -n "$(dialog_zeile)" ] && [ -z "$(dialog_zeile | cut -f3)" ]; }
# The dialog's middle within a few pixels of the table's.
dialog_ueber_tisch() {
  local d t
  d=$(dialog_zeile | cut -f4) t=$(tisch_zeile | cut -f4)
  [ -n "$d" ] && [ -n "$t" ] && (( (${d%,*} - ${t%,*}) ** 2 + (${d#*,} - ${t#*,}) ** 2 <= 40 ** 2 ))
}
tisch_id() { fenster | awk -F'\t' -v t="$tisch_titel" '$3 == t { print $1 }'; }

for weg in xwayland wayland; do
  if [ $weg = xwayland ]; then
    DISPLAY=$x_anzeige "$programm" >"$arbeit/$weg.log" 2>&1 &
  else
    QT_QPA_PLATFORM=wayland "$programm" >"$arbeit/$weg.log" 2>&1 &
  fi
  pid=$!
  pids+=($pid)
  if ! pruefe "$weg: the table and the capital dialog appear" warte zwei_fenster; then
    fenster
    cat "$arbeit/$weg.log"
    continue
  fi
  durch() { [ "$(tisch_zeile | cut -f6)" == "$([ $weg = xwayland ] && echo xwayland || echo xdg_shell)" ]; }
  pruefe "$weg: the table goes that way" durch
  pruefe "$weg: the capital dialog opens above the table with the keyboard" warte dialog_oben
  pruefe "$weg: the capital dialog's title is empty" dialog_ohne_titel
  pruefe "$weg: the capital dialog stands over the middle of the table" dialog_ueber_tisch || fenster
  for klick in 1 2; do
    swaymsg -q "[con_id=$(tisch_id)] focus"
    pruefe "$weg: after click $klick on the table the dialog is above it with the keyboard" warte dialog_oben \
      || fenster
  done
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  keine_fenster() { [ -z "$(fenster)" ]; }
  warte keine_fenster
done
ende
