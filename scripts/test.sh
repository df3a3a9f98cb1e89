#!/usr/bin/env bash
# The test command: builds everything and runs every test, in stages that each run even when
# an earlier one failed, and ends with a summary naming every stage's time, every failure and
# every skip. Builds and test runs go through the presets in CMakePresets.json.
# Fast results first: format; the normal build (-Werror); the fast loop (rules, platform,
# assets, windows, packaging); the benchmark's smoke run. Then the slow ones: the sanitizer
# build and the tests labelled sanitizer under AddressSanitizer and UBSan, the game's own start
# among them; the random-input test on one fresh seed, printed for a replay; clang-tidy; the
# real-time tests; the desktop tests.
# A stage whose tool cannot be had, and a test that cannot run here, is told as skipped, with
# why, never as passed. In CI (CYLINDOR_CI=1, set by .ci/run), where every tool is there, a skip
# fails the run.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
# Beside the build tools: the real desktop parts that some tests start themselves
# (an X server, a window manager, sound servers, the accessibility bus).
bash scripts/deps.sh xvfb xdotool x11-utils x11-xserver-utils openbox xserver-xorg-core xserver-xorg-video-dummy weston xwayland sway wtype dbus-x11 at-spi2-core python3-pyatspi \
  mutter dbus-daemon python3-dbus kwin-wayland kwin-style-breeze \
  pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber sox python3-numpy python3-pil stress-ng \
  clang-format-14? clang-tidy-14? || {
  echo "test command: the build and test tools could not be installed" >&2
  exit 1
}

# The seed comes from the environment (a replay) or is drawn now; the fixed seeds run as ever.
frischer_samen=${CYLINDOR_SAMEN:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
unset CYLINDOR_SAMEN CYLINDOR_EREIGNISSE

# Test jobs as the machine has cores (CYLINDOR_JOBS chooses); the real-time tests keep their one.
jobs=${CYLINDOR_JOBS:-$(nproc)}
ci=${CYLINDOR_CI:-0}

zeilen=()
gescheitert=()
uebersprungen=()
alle_tests_uebersprungen=()
anfang_gesamt=$SECONDS
# stufe NAME COMMAND...: runs one stage. A failure is noted with what the stage said in $was;
# exit 77 is a skip, its reason in $was. Tests a stage's CTest skipped are in $tests_uebersprungen.
# CYLINDOR_STUFEN="format|fast tests" runs only the stages whose names begin so; the others are
# told as left out, a skip.
stufe() {
  local name=$1 anfang=$SECONDS r=0 muster m gewaehlt=0
  shift
  if [ -n "${CYLINDOR_STUFEN:-}" ]; then
    IFS='|' read -ra muster <<<"$CYLINDOR_STUFEN"
    for m in "${muster[@]}"; do [[ $name == "$m"* ]] && gewaehlt=1; done
    if [ $gewaehlt -eq 0 ]; then
      zeilen+=("$(printf '%-30s %5s    %s' "$name" - "skipped: left out by CYLINDOR_STUFEN")")
      uebersprungen+=("$name")
      return
    fi
  fi
  echo "==== $name"
  was=
  tests_uebersprungen=
  "$@" || r=$?
  local ergebnis=passed
  if [ $r -eq 77 ]; then
    ergebnis="skipped: ${was:-no reason given}"
    uebersprungen+=("$name")
  elif [ $r -ne 0 ]; then
    ergebnis="FAILED (exit $r)${was:+: $was}"
    gescheitert+=("$name")
  fi
  if [ -n "$tests_uebersprungen" ]; then
    ergebnis+="; tests skipped: $tests_uebersprungen"
    alle_tests_uebersprungen+=("$tests_uebersprungen")
    [ $r -eq 77 ] || uebersprungen+=("$name")
  fi
  zeilen+=("$(printf '%-30s %5d s  %s' "$name" $((SECONDS - anfang)) "$ergebnis")")
}

# A script that ends with 77 said why on its line "skipped: ...".
grund() { sed -n 's/^skipped: //p' "$1" | head -n1; }

konfiguriere() { # konfiguriere PRESET: configures quietly, shows the output only when it fails
  local aus
  aus=$(cmake --preset "$1" 2>&1) || {
    echo "$aus" >&2
    was="configure failed"
    return 1
  }
}

baue() { # baue PRESET: configures and builds; ninja goes on past a failed target to build the rest
  konfiguriere "$1" || return 1
  cmake --build --preset "$1" -- -k 0 || {
    was="build failed"
    return 1
  }
}

# pruefe PRESET [CTEST ARGS...]: runs CTest with a test preset; the failed tests are named in
# $was, the skipped ones (a desktop part missing, no real time on a busy machine) in
# $tests_uebersprungen. A preset that finds no test fails: nothing checked is no pass.
pruefe() {
  local preset=$1 log r=0
  shift
  log=$(mktemp)
  ctest --preset "$preset" --no-tests=error "$@" 2>&1 | tee "$log" || r=$?
  # CTest's own lists: "  17 - tst_zeit (Failed)", and under "did not run" "  45 - atspi (Skipped)"
  tests_uebersprungen=$(sed -n '/^The following tests did not run:/,/^$/ s/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$log" | sort -u | paste -sd ',' | sed 's/,/, /g')
  if [ $r -ne 0 ]; then
    was=$(sed -n '/^The following tests FAILED:/,$ s/^[[:space:]]*[0-9]* - \(.*\)$/\1/p' "$log" | paste -sd ',' | sed 's/,/, /g')
    [ -n "$was" ] || was=$(grep -m1 -iE 'error|no tests were found' "$log")
  fi
  rm -f "$log"
  return $r
}

# The random-input test on a seed no fixed entry has, with the budget of one fixed seed.
zufall_frisch() {
  local programm=build-san/tests/e2e/tst_zufallseingaben
  echo "random-input seed: $frischer_samen"
  if [ ! -x "$programm" ]; then
    was="$programm not built"
    return 1
  fi
  CYLINDOR_SAMEN=$frischer_samen QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
    QTEST_FUNCTION_TIMEOUT=660000 timeout -k 10 600 "$programm" -silent || {
    was="seed $frischer_samen; replay: CYLINDOR_SAMEN=$frischer_samen QT_QPA_PLATFORM=offscreen $programm"
    return 1
  }
}

# skript FAILURE SCRIPT ARGS...: a habit script, FAILURE what its failure means; 77 is its
# skip, the reason its "skipped:" line.
skript() {
  local log r=0 meldung=$1
  shift
  log=$(mktemp)
  bash "$@" 2>&1 | tee "$log" || r=$?
  if [ $r -eq 77 ]; then
    was=$(grund "$log")
  elif [ $r -ne 0 ]; then
    was=$meldung
  fi
  rm -f "$log"
  return $r
}

# The recording tests hear the program in real time on real sound servers: one at a time, and
# once more when a run failed (the preset's until-pass) or skipped for want of real time, as a
# server starved by a busy machine can drop what the program handed it in time, or record
# nothing; a second run tells that apart from a fault that stays, and from a machine that
# cannot record at all.
echtzeit() {
  local r=0 r2=0 erst_was
  pruefe realtime || r=$?
  [ -n "$tests_uebersprungen" ] || return $r
  erst_was=$was
  echo "==== realtime tests once more, as they could not judge: $tests_uebersprungen"
  pruefe realtime -R "^($(sed 's/, /|/g' <<<"$tests_uebersprungen"))\$" || r2=$?
  # What still skipped is in $tests_uebersprungen now; the failures of both runs are told.
  [ $r2 -eq 0 ] || was="${erst_was:+$erst_was; }$was"
  [ $r -ne 0 ] && return $r
  return $r2
}

bench_smoke() {
  ./build/bench/bench_kern --smoke || {
    was="bench_kern --smoke"
    return 1
  }
}

# Habits first, as they take seconds: the sources formatted as .clang-format says.
stufe "format" skript "not formatted as .clang-format says (files above)" scripts/format.sh
# -Werror: a new compiler warning fails the test command (the player's build only warns).
stufe "build" baue normal
# The fast loop: every test but the desktop, real-time and random-input ones. The rules' tests
# among them run once more under the sanitizers below, which find memory and undefined-behaviour
# faults this run passes over; here they give the first result within minutes.
stufe "fast tests" pruefe schnell -j "$jobs"
stufe "bench smoke" bench_smoke
stufe "sanitizer build" baue sanitizer
# The rules' tests, every fixed seed of the random-input test and the game's own start.
stufe "sanitizer tests" pruefe sanitizer -j "$jobs"
stufe "random input, seed $frischer_samen" zufall_frisch
# clang-tidy (.clang-tidy) on the project's sources, from the compile database of the build.
stufe "clang-tidy" skript "findings in build/clang-tidy.log" scripts/tidy.sh build
stufe "realtime tests" echtzeit
# The program against real desktop parts: X servers, window managers, compositors, the
# accessibility bus, the clipboard.
stufe "desktop tests" pruefe desktop -j "$jobs"

echo "==== summary"
printf '%s\n' "${zeilen[@]}"
dauer=$((SECONDS - anfang_gesamt))
liste() { local t; t=$(printf '%s; ' "$@"); echo "${t%; }"; }
[ ${#alle_tests_uebersprungen[@]} -eq 0 ] || echo "skipped tests: $(liste "${alle_tests_uebersprungen[@]}")"
if [ ${#gescheitert[@]} -gt 0 ]; then
  echo "test command: FAILED in ${#gescheitert[@]} of ${#zeilen[@]} stages ($(liste "${gescheitert[@]}")) after $dauer s"
  exit 1
fi
if [ ${#uebersprungen[@]} -gt 0 ]; then
  if [ "$ci" = 1 ]; then
    echo "test command: FAILED: in CI every tool is there, yet ${#uebersprungen[@]} stages skipped a check ($(liste "${uebersprungen[@]}")), after $dauer s"
    exit 1
  fi
  echo "test command: passed, but ${#uebersprungen[@]} of ${#zeilen[@]} stages skipped a check ($(liste "${uebersprungen[@]}")), after $dauer s"
  exit 0
fi
echo "test command: all ${#zeilen[@]} stages passed in $dauer s"
exit 0
