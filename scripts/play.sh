#!/usr/bin/env bash
# Builds Cylindor into build/ (configure and build preset spielen) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset spielen >/dev/null
cmake --build --preset spielen
exec ./build/app/cylindor
