#!/usr/bin/env bash
# Window figures: start-up time and peak memory of the table beside a bare Qt window,
# CPU while idle, and the wheel's frame intervals and CPU during one spin.
# Usage: bench/fenster.sh [BUILD_DIR] [--kurz]   (needs xvfb and xdotool)
set -u
build=${1:-build}
kurz=${2:-}
runden=5; ruhe=30
[ "$kurz" = "--kurz" ] && { runden=1; ruhe=3; }
tisch="$build/app/cylindor"; leer="$build/bench/fenster/bench_leer"; dreh="$build/bench/fenster/bench_dreh"
for p in "$tisch" "$leer" "$dreh"; do [ -x "$p" ] || { echo "fehlt: $p (erst bauen)"; exit 1; }; done
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "braucht xvfb und xdotool"; exit 1; }

disp=:$(( 100 + RANDOM % 100 ))
Xvfb "$disp" -screen 0 1280x1024x24 >/dev/null 2>&1 & xv=$!
trap 'kill $xv 2>/dev/null' EXIT
sleep 1
export DISPLAY=$disp

# Prints "milliseconds-until-shown peak-kB"; leaves the program running in $pid.
starte() {
  local exe=$1 titel=$2 t0 t1
  t0=$(date +%s%N)
  "$exe" >/dev/null 2>&1 & pid=$!
  until xdotool search --onlyvisible --name "$titel" >/dev/null 2>&1; do sleep 0.005; done
  t1=$(date +%s%N)
  sleep 0.5
  echo "$(( (t1 - t0) / 1000000 )) $(awk '/VmHWM/ {print $2}' /proc/$pid/status)"
}

summe() { awk '{s+=$1} END {printf "%.0f", s/NR}'; }
: > /tmp/bench_tisch; : > /tmp/bench_leer
for _ in $(seq $runden); do
  starte "$leer" "Leeres Vergleichsfenster" >> /tmp/bench_leer; kill $pid; wait $pid 2>/dev/null
  starte "$tisch" "Cylindor V.2.0" >> /tmp/bench_tisch; kill $pid; wait $pid 2>/dev/null
done
lt=$(cut -d' ' -f1 /tmp/bench_leer | summe); tt=$(cut -d' ' -f1 /tmp/bench_tisch | summe)
lm=$(cut -d' ' -f2 /tmp/bench_leer | summe); tm=$(cut -d' ' -f2 /tmp/bench_tisch | summe)
echo "Start bis Fenster sichtbar (Mittel aus $runden): Tisch $tt ms, leeres Fenster $lt ms, Verhaeltnis $(awk -v a=$tt -v b=$lt 'BEGIN{printf "%.2f", a/b}')"
echo "Spitzenspeicher (VmHWM): Tisch $tm kB, leeres Fenster $lm kB, Verhaeltnis $(awk -v a=$tm -v b=$lm 'BEGIN{printf "%.2f", a/b}')"

starte "$tisch" "Cylindor V.2.0" >/dev/null
tick() { awk '{print $14 + $15}' /proc/$pid/stat; }
a=$(tick); sleep "$ruhe"; b=$(tick)
hz=$(getconf CLK_TCK)
echo "CPU im Leerlauf ueber $ruhe s: $(awk -v d=$((b - a)) -v hz=$hz -v s=$ruhe 'BEGIN{printf "%.2f", 100*d/hz/s}') % eines Kerns"
kill $pid; wait $pid 2>/dev/null

QT_QPA_PLATFORM=offscreen "$dreh"
