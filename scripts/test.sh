#!/usr/bin/env bash
# The test command: builds everything and runs every test, in stages that each run even when
# an earlier one failed, and ends with a summary naming every stage's time and every failure.
# Builds and test runs go through the presets in CMakePresets.json.
# Stages: format; the tests labelled sanitizer, built and run under AddressSanitizer and UBSan;
# the random-input test on one fresh seed, printed for a replay; the normal build (-Werror);
# clang-tidy; the benchmark's smoke run; the real-time tests; the other tests.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
# Beside the build tools: the real desktop parts that some tests start themselves
# (an X server, a window manager, sound servers, the accessibility bus).
bash scripts/deps.sh xvfb xdotool x11-utils x11-xserver-utils openbox xserver-xorg-core xserver-xorg-video-dummy weston xwayland sway wtype dbus-x11 at-spi2-core python3-pyatspi \
  mutter dbus-daemon python3-dbus \
  pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber sox python3-numpy python3-pil stress-ng \
  clang-format clang-tidy || {
  echo "test command: the build and test tools could not be installed" >&2
  exit 1
}

# The seed comes from the environment (a replay) or is drawn now; the fixed seeds run as ever.
frischer_samen=${CYLINDOR_SAMEN:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
unset CYLINDOR_SAMEN CYLINDOR_EREIGNISSE

zeilen=()
gescheitert=()
anfang_gesamt=$SECONDS
stufe() { # stufe NAME COMMAND...: runs one stage; a failure is noted with what the stage said in $was
  local name=$1 anfang=$SECONDS r=0
  shift
  echo "==== $name"
  was=
  "$@" || r=$?
  local ergebnis=passed
  if [ $r -ne 0 ]; then
    ergebnis="FAILED (exit $r)${was:+: $was}"
    gescheitert+=("$name")
  fi
  zeilen+=("$(printf '%-30s %5d s  %s' "$name" $((SECONDS - anfang)) "$ergebnis")")
}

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

pruefe() { # pruefe PRESET: runs CTest with a test preset; the failed tests are named in $was
  local log r=0
  log=$(mktemp)
  ctest --preset "$1" 2>&1 | tee "$log" || r=$?
  if [ $r -ne 0 ]; then
    # CTest's own list: "  17 - tst_zeit (Failed)"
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

format() {
  bash scripts/format.sh || {
    was="not formatted as .clang-format says (files above)"
    return 1
  }
}

bench_smoke() {
  ./build/bench/bench_kern --smoke || {
    was="bench_kern --smoke"
    return 1
  }
}

tidy() {
  bash scripts/tidy.sh build || {
    was="findings in build/clang-tidy.log"
    return 1
  }
}

# Habits first, as they take seconds: the sources formatted as .clang-format says.
stufe "format" format
stufe "sanitizer build" baue sanitizer
stufe "sanitizer tests" pruefe sanitizer
stufe "random input, seed $frischer_samen" zufall_frisch
# -Werror: a new compiler warning fails the test command (the player's build only warns).
stufe "build" baue normal
# clang-tidy (.clang-tidy) on the project's sources, from the compile database just built.
stufe "clang-tidy" tidy
stufe "bench smoke" bench_smoke
# The recording tests hear the program in real time on real sound servers. They run first, one
# at a time, and once more when a run failed: a server starved by a busy machine can drop what
# the program handed it in time, and a second run tells that apart from a fault that stays.
stufe "realtime tests" pruefe realtime
stufe "other tests" pruefe rest

echo "==== summary"
printf '%s\n' "${zeilen[@]}"
if [ ${#gescheitert[@]} -eq 0 ]; then
  echo "test command: all ${#zeilen[@]} stages passed in $((SECONDS - anfang_gesamt)) s"
  exit 0
fi
gesamt=$(printf '%s; ' "${gescheitert[@]}")
echo "test command: FAILED in ${#gescheitert[@]} of ${#zeilen[@]} stages (${gesamt%; }) after $((SECONDS - anfang_gesamt)) s"
exit 1
