#!/bin/sh
# Copies the two free typefaces the program ships, with their licences, into
# assets/fonts. Comfortaa stands in for a rounded display sans, Roboto Slab
# for a slab serif. Needs the Debian packages fonts-comfortaa and
# fonts-roboto-slab (the script installs them when run as root).
set -eu

ziel=$(cd "$(dirname "$0")/.." && pwd)/assets/fonts
comfortaa=/usr/share/fonts/truetype/comfortaa
slab=/usr/share/fonts/opentype/roboto/slab

if [ ! -d "$comfortaa" ] || [ ! -d "$slab" ]; then
    if [ "$(id -u)" = 0 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq fonts-comfortaa fonts-roboto-slab
    else
        echo "fonts-comfortaa and fonts-roboto-slab are needed" >&2
        exit 1
    fi
fi

mkdir -p "$ziel"
cp "$comfortaa/Comfortaa-Regular.ttf" "$comfortaa/Comfortaa-Bold.ttf" "$ziel/"
cp "$slab/RobotoSlab-Regular.otf" "$slab/RobotoSlab-Bold.otf" "$ziel/"
zcat /usr/share/doc/fonts-comfortaa/OFL.txt.gz > "$ziel/Comfortaa-OFL.txt"
{
    cat /usr/share/doc/fonts-roboto-slab/copyright
    echo
    echo "-----"
    echo
    cat /usr/share/common-licenses/Apache-2.0
} > "$ziel/RobotoSlab-LICENSE.txt"
echo "fonts in $ziel"
