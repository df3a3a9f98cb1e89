#!/usr/bin/env bash
# Soak: the random-input test on many fresh seeds under AddressSanitizer and UBSan, then
# what it covered (events, spins, windows and controls reached), the failures, the
# sanitizer findings and the time. Not part of the test command: it takes minutes.
# Usage: bash bench/soak.sh [SEEDS] [EVENTS_PER_SEED]   (defaults 20 and 5000: 100,000 events)
# CYLINDOR_SAMEN="s1,s2,..." soaks those seeds instead of fresh ones.
set -u
cd "$(dirname "$0")/.."
anzahl=${1:-20}
ereignisse=${2:-5000}

cmake --preset sanitizer >/dev/null || exit 1
cmake --build --preset sanitizer --target tst_zufallseingaben >/dev/null || { echo "build-san does not build" >&2; exit 1; }

samen=${CYLINDOR_SAMEN:-$(for _ in $(seq "$anzahl"); do od -An -N4 -tu4 /dev/urandom | tr -d ' '; done | paste -sd,)}
echo "soak seeds: $samen"
echo "events per seed: $ereignisse"
log=$(mktemp /tmp/soak.XXXXXX.log)

start=$(date +%s)
# All seeds are rows of one test function, and Qt's watchdog counts the whole function (300 s
# by default): allowed here are 20 ms an event, far more than a sanitizer build on a busy core needs.
CYLINDOR_SAMEN=$samen CYLINDOR_EREIGNISSE=$ereignisse CYLINDOR_UEBERSICHT=1 QT_QPA_PLATFORM=offscreen \
  QTEST_FUNCTION_TIMEOUT=$(($(tr "," "\n" <<<"$samen" | wc -l) * ereignisse * 20 + 300000)) \
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  build-san/tests/e2e/tst_zufallseingaben >"$log" 2>&1
rc=$?
sekunden=$(( $(date +%s) - start ))

# A sanitizer ends the run at its first finding, so a missing summary means one was found.
sed -n '/^random-input coverage/,/^  input refused/p' "$log"
grep -E '^FAIL!' -A1 "$log"
bestanden=$(grep -c '^PASS   : TestZufallseingaben::nichtsBrichtUndKeinGeldEntsteht' "$log")
echo "seeds passed: $bestanden of $(tr ',' '\n' <<<"$samen" | wc -l)"
funde=$(grep -cE 'runtime error:|ERROR: (Address|Leak)Sanitizer' "$log")
echo "sanitizer findings: $funde"
grep -E -A20 'runtime error:|ERROR: (Address|Leak)Sanitizer' "$log" | head -40
echo "time: ${sekunden} s, exit code $rc, full log: $log"
[ "$rc" -eq 0 ] && [ "$funde" -eq 0 ]
