#!/usr/bin/env bash
# Builds everything and runs every test; ends with CTest's summary.
# The rules and the random-input test run a second time under AddressSanitizer and UBSan,
# the random-input test there also on one fresh seed, which it prints for a replay.
set -euo pipefail
cd "$(dirname "$0")/.."
# Beside the build tools: the real desktop parts that some tests start themselves
# (an X server, a window manager, sound servers, the accessibility bus).
bash scripts/deps.sh xvfb xdotool x11-utils x11-xserver-utils openbox xserver-xorg-core xserver-xorg-video-dummy weston xwayland sway wtype dbus-x11 at-spi2-core python3-pyatspi \
  pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber sox python3-numpy python3-pil stress-ng \
  clang-format clang-tidy

# Habits first, as they take seconds: the sources formatted as .clang-format says.
bash scripts/format.sh

# The seed comes from the environment (a replay) or is drawn now; the fixed seeds run as ever.
frischer_samen=${CYLINDOR_SAMEN:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
unset CYLINDOR_SAMEN CYLINDOR_EREIGNISSE

unter_sanitizern='tst_katalog|tst_geld|tst_platzierung|tst_auswertung|tst_permanenz|tst_erhaltung|tst_zufallseingaben'
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCYLINDOR_SANITIZE=ON -DCYLINDOR_WERROR=ON >/dev/null
cmake --build build-san --target $(echo "$unter_sanitizern" | tr '|' ' ')
ctest --test-dir build-san --output-on-failure -j2 -R "^(${unter_sanitizern})\$"
echo "random-input seed: $frischer_samen"
zufall_fehler=
CYLINDOR_SAMEN=$frischer_samen QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  build-san/tests/e2e/tst_zufallseingaben -silent \
  || zufall_fehler="random-input seed $frischer_samen failed; replay:
  CYLINDOR_SAMEN=$frischer_samen QT_QPA_PLATFORM=offscreen build-san/tests/e2e/tst_zufallseingaben"

# -Werror: a new compiler warning fails the test command (the player's build only warns).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCYLINDOR_WERROR=ON \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build build
# clang-tidy (.clang-tidy) on the project's sources, from the compile database just built.
bash scripts/tidy.sh build
./build/bench/bench_kern --smoke
rc=0
# The recording tests hear the program in real time on real sound servers. They run first, one
# at a time, and once more when a run failed: a server starved by a busy machine can drop what
# the program handed it in time, and a second run tells that apart from a fault that stays.
ctest --test-dir build --output-on-failure -L realtime --repeat until-pass:2 || rc=$?
ctest --test-dir build --output-on-failure -j2 -LE realtime || rc=$?
if [ -n "$zufall_fehler" ]; then
  echo "$zufall_fehler" >&2
  rc=1
fi
exit $rc
