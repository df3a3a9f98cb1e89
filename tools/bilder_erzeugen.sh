#!/bin/bash
# Draws every picture into assets/bilder and assets/kessel and shrinks them to
# 256-colour palettes (the clip then stays a few MB inside the program).
#   tools/bilder_erzeugen.sh                 builds the generator in build-tools/ first
#   tools/bilder_erzeugen.sh <cylindor_bilder>  uses that generator
# Needs qt6-base-dev, cmake, ninja and pngquant (installed when run as root).
set -euo pipefail

wurzel=$(cd "$(dirname "$0")/.." && pwd)

if ! command -v pngquant >/dev/null; then
    if [ "$(id -u)" = 0 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq pngquant
    else
        echo "pngquant is needed" >&2
        exit 1
    fi
fi

if [ $# -ge 1 ]; then
    generator=$1
else
    bau=$wurzel/build-tools
    cmake -S "$wurzel/tools" -B "$bau" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$bau" --target cylindor_bilder
    generator=$bau/cylindor_bilder
fi

QT_QPA_PLATFORM=offscreen "$generator" "$wurzel/assets"

for bild in "$wurzel"/assets/bilder/*.png "$wurzel"/assets/kessel/*.png; do
    # 98: the palette file would be larger, 99: too far from the original; the
    # true-colour file stays in both cases.
    pngquant --speed 1 --quality 80-100 --strip --skip-if-larger --force --output "$bild" -- "$bild" ||
        { rc=$?; [ $rc = 98 ] || [ $rc = 99 ]; }
done
echo "pictures in $wurzel/assets/bilder and $wurzel/assets/kessel"
