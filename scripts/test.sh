#!/usr/bin/env bash
# Builds everything and runs every test; ends with CTest's summary.
# The rules and the random-input test run a second time under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
# Beside the build tools: the real desktop parts that some tests start themselves
# (an X server, a window manager, sound servers, the accessibility bus).
bash scripts/deps.sh xvfb xdotool x11-utils openbox dbus-x11 at-spi2-core python3-pyatspi \
  pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber sox

unter_sanitizern='tst_katalog|tst_geld|tst_platzierung|tst_auswertung|tst_permanenz|tst_erhaltung|tst_zufallseingaben'
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCYLINDOR_SANITIZE=ON >/dev/null
cmake --build build-san --target $(echo "$unter_sanitizern" | tr '|' ' ')
ctest --test-dir build-san --output-on-failure -j2 -R "^(${unter_sanitizern})\$"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
./build/bench/bench_kern --smoke
ctest --test-dir build --output-on-failure -j2
