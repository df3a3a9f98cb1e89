#!/bin/bash
# Makes the 40 sounds of the game into assets/sounds: 16-bit PCM, mono, 22050 Hz.
#   wave1..wave37  the croupier calls the number 0..36 (number, colour, pair/impair, manque/passe)
#   wave38         the ball rolling on the wheel, loops without a seam
#   wave39         the ball dropping into a pocket
#   wave40         "Rien ne va plus !"
# Needs espeak-ng and sox (installed when run as root).
set -euo pipefail

wurzel=$(cd "$(dirname "$0")/.." && pwd)
ziel=$wurzel/assets/sounds
rate=22050
stimme=${CYLINDOR_STIMME:-fr+m3}

if ! command -v espeak-ng >/dev/null || ! command -v sox >/dev/null; then
    if [ "$(id -u)" = 0 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq espeak-ng sox libsox-fmt-all
    else
        echo "espeak-ng and sox are needed" >&2
        exit 1
    fi
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$ziel"

# Repeatable mode: noise and dither come from a fixed seed, so every run writes
# the same files.
sox() { command sox -R "$@"; }
dauer() { soxi -D "$1"; }
rechne() { awk "BEGIN { printf \"%.4f\", $1 }"; }
groesser() { awk "BEGIN { exit !($1 > $2) }"; }

# Brings a file to exactly `laenge` seconds: trims, or pads with silence, and
# fades the last 40 ms so a cut never clicks.
auf_laenge() {
    local ein=$1 aus=$2 laenge=$3
    local ist
    ist=$(dauer "$ein")
    if groesser "$ist" "$laenge"; then
        sox "$ein" "$aus" trim 0 "$laenge" fade t 0 "$laenge" 0.04
    else
        sox "$ein" "$aus" pad 0 "$(rechne "$laenge - $ist")"
    fi
}

# Speaks `text` as the croupier and writes a file of `min`..`max` seconds:
# silence trimmed, slightly sped up when too long, then a small hall.
sprechen() {
    local text=$1 aus=$2 min=$3 max=$4 tempo_grad=${5:-160}
    local roh=$tmp/roh.wav kurz=$tmp/kurz.wav hall=$tmp/hall.wav
    espeak-ng -v "$stimme" -s "$tempo_grad" -p 38 -g 3 -a 170 -w "$roh" "$text"
    sox "$roh" -r $rate "$kurz" silence 1 0.01 0.4% reverse silence 1 0.01 0.4% reverse
    local sprache nachhall=0.32 vorlauf=0.04
    sprache=$(dauer "$kurz")
    local platz
    platz=$(rechne "$max - $nachhall - $vorlauf - 0.08")
    local tempo=1.0
    if groesser "$sprache" "$platz"; then
        tempo=$(rechne "$sprache / $platz")
    fi
    sox "$kurz" "$hall" gain -4 tempo -s "$tempo" highpass 90 lowpass 7600 bass +2 100 \
        pad "$vorlauf" "$nachhall" reverb 22 60 45 100 8 -4 gain -n -1.5
    local jetzt
    jetzt=$(dauer "$hall")
    if groesser "$min" "$jetzt"; then
        auf_laenge "$hall" "$aus" "$min"
    elif groesser "$jetzt" "$max"; then
        auf_laenge "$hall" "$aus" "$max"
    else
        sox "$hall" "$aus" fade t 0 "$jetzt" 0.04
    fi
}

zahlwort=(zéro un deux trois quatre cinq six sept huit neuf dix onze douze treize
    quatorze quinze seize dix-sept dix-huit dix-neuf vingt "vingt et un" vingt-deux
    vingt-trois vingt-quatre vingt-cinq vingt-six vingt-sept vingt-huit vingt-neuf
    trente "trente et un" trente-deux trente-trois trente-quatre trente-cinq trente-six)
# The catalogue's list of the red numbers, as " 1 3 ... 36 ".
rot=" $(grep -v '^//' "$wurzel/game/rote_zahlen.inc" | tr -s ', \n' ' ') "
if [ "$(wc -w <<<"$rot")" != 18 ]; then
    echo "game/rote_zahlen.inc does not hold the 18 red numbers" >&2
    exit 1
fi

for n in $(seq 0 36); do
    if [ "$n" = 0 ]; then
        satz="Zéro !"
    else
        case "$rot" in *" $n "*) farbe=rouge ;; *) farbe=noir ;; esac
        if [ $((n % 2)) = 0 ]; then paar=pair; else paar=impair; fi
        if [ "$n" -le 18 ]; then haelfte=manque; else haelfte=passe; fi
        wort=${zahlwort[$n]}
        satz="${wort^}, $farbe, $paar et $haelfte."
    fi
    sprechen "$satz" "$ziel/wave$((n + 1)).wav" 1.2 2.5
done

# "Rien ne va plus !", called a little slower and with more weight; 1.70 s.
sprechen "Rien ne va plus !" "$tmp/rien.wav" 1.70 1.70 130
sox "$tmp/rien.wav" "$ziel/wave40.wav"

# The rolling ball: a whirring hiss over a low rumble, its loudness pulsing
# with the ball's run. Both pulses fit a whole number of times into the loop
# (20 and 5 times in 1.78 s), and the end is crossfaded into the start, so the
# sound repeats without a seam.
loop=1.78
blende=0.12
roh=$tmp/rollen_roh.wav
sox -n -r $rate -c 1 "$tmp/zisch.wav" synth "$(rechne "$loop + $blende + 0.5")" pinknoise gain -8 \
    sinc 900-5200 gain -1
sox -n -r $rate -c 1 "$tmp/rumpeln.wav" synth "$(rechne "$loop + $blende + 0.5")" brownnoise \
    gain -6 lowpass 260
sox -m -v 1 "$tmp/zisch.wav" -v 0.8 "$tmp/rumpeln.wav" "$tmp/gemischt.wav" \
    tremolo "$(rechne "20 / $loop")" 45 tremolo "$(rechne "5 / $loop")" 35 trim 0.5 gain -n -11
cp "$tmp/gemischt.wav" "$roh"
sox "$roh" "$tmp/kopf.wav" trim 0 "$blende" fade q "$blende" 0 0
sox "$roh" "$tmp/schwanz.wav" trim "$loop" "$blende" fade q 0 "$blende" "$blende"
sox -m -v 1 "$tmp/kopf.wav" -v 1 "$tmp/schwanz.wav" "$tmp/naht.wav"
sox "$roh" "$tmp/rumpf.wav" trim "$blende" "$(rechne "$loop - $blende")"
sox "$tmp/naht.wav" "$tmp/rumpf.wav" -b 16 "$ziel/wave38.wav"

# The drop: the ball hits the frets a few times, each click quieter and
# sooner after the last, then rattles to rest in the pocket.
zeiten=(0.00 0.15 0.27 0.37 0.455 0.525 0.58 0.625 0.66)
staerken=(1.00 0.72 0.56 0.44 0.34 0.26 0.19 0.14 0.10)
klick() {
    local aus=$1 ton=$2
    sox -n -r $rate -c 1 "$tmp/k1.wav" synth 0.035 whitenoise sinc 1800-7000 fade p 0.0005 0.035 0.032
    sox -n -r $rate -c 1 "$tmp/k2.wav" synth 0.05 sine "$ton" sine "$(rechne "$ton * 1.63")" fade p 0.0005 0.05 0.048 gain -8
    sox -m -v 0.6 "$tmp/k1.wav" -v 0.6 "$tmp/k2.wav" "$aus"
}
mischung=()
for i in "${!zeiten[@]}"; do
    klick "$tmp/klick$i.wav" $((2600 + (i % 3) * 370))
    sox "$tmp/klick$i.wav" "$tmp/ort$i.wav" vol "${staerken[$i]}" pad "${zeiten[$i]}" 0.6
    mischung+=(-v 0.9 "$tmp/ort$i.wav")
done
sox -m "${mischung[@]}" "$tmp/fall.wav" highpass 300 pad 0.02 0.5 reverb 15 70 30 100 0 -6 gain -n -2
auf_laenge "$tmp/fall.wav" "$ziel/wave39.wav" 1.13

for f in "$ziel"/wave*.wav; do
    sox "$f" -b 16 -e signed-integer -c 1 -r $rate "$tmp/aus.wav"
    mv "$tmp/aus.wav" "$f"
done
echo "sounds in $ziel"
