#!/bin/sh
# Synthesises the game's tone-and-noise effects with sox, as unlevelled float WAV files in
# the folder given as the argument. make-audio.py runs it, levels them with the melodic clips
# and writes the Ogg files: run that, not this. -R makes the noise repeatable.
# shellcheck disable=SC2086 # option lists such as $raw are split into words on purpose
set -eu

dest=${1:?usage: make-sounds.sh OUTPUT_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=22050
# Intermediate files are 32-bit float so mixing many voices loses nothing.
raw="-r $rate -c 1 -b 32 -e floating-point"

# Arithmetic on decimals (awk is in every base system).
calc() { awk "BEGIN { print $1 }"; }

# Notes are semitones from A4 (440 Hz): C4 -9, C5 3, C6 15.
n() { echo "%$1"; }

# voice FILE SECONDS TYPE SEMITONE [extra sox effects...]: one tone with a soft attack.
voice() {
    file=$1 secs=$2 type=$3 note=$4
    shift 4
    sox -R -n $raw "$work/$file.wav" synth "$secs" "$type" "$(n "$note")" \
        fade q 0.005 "$secs" "$(calc "$secs * 0.8")" "$@"
}

# bell FILE SECONDS SEMITONE: a sine with a quieter octave, decaying like a chime.
bell() {
    voice "$1.a" "$2" sine "$3" fade t 0.003 "$2" "$2"
    voice "$1.b" "$2" sine "$(($3 + 12))" fade t 0.003 "$2" "$2"
    sox -m -v 0.8 "$work/$1.a.wav" -v 0.25 "$work/$1.b.wav" $raw "$work/$1.wav"
}

# mix OUT START1 FILE1 START2 FILE2 ...: each file delayed to its start, all summed (each at
# 1/count, so nothing clips; finish restores the level).
mix() {
    out=$1
    shift
    inputs=""
    i=0
    while [ $# -ge 2 ]; do
        sox "$work/$2.wav" $raw "$work/$out.part$i.wav" pad "$1"
        inputs="$inputs $work/$out.part$i.wav"
        i=$((i + 1))
        shift 2
    done
    if [ $i -eq 1 ]; then
        sox $inputs $raw "$work/$out.wav"
    else
        sox -m $inputs $raw "$work/$out.wav"
    fi
}

# arp OUT STEP SECONDS NOTE...: bell notes one step apart.
arp() {
    out=$1 step=$2 secs=$3
    shift 3
    pairs=""
    t=0
    k=0
    for note in "$@"; do
        bell "$out.n$k" "$secs" "$note"
        pairs="$pairs $t $out.n$k"
        t=$(calc "$t + $step")
        k=$((k + 1))
    done
    mix "$out" $pairs
}

# finish NAME [effects...]: the last effects; make-audio.py sets the level.
finish() {
    name=$1
    shift
    sox "$work/$name.wav" $raw "$dest/$name.wav" gain -6 "$@"
}

# A short rising arpeggio for helper upgrades.
arp helperUpgrade 0.08 0.3 10 15
finish helperUpgrade
# A whoosh of filtered noise for panels.
sox -R -n $raw "$work/whoosh.wav" synth 0.35 pinknoise vol 0.5 fade q 0.15 0.35 0.2 \
    highpass 400 lowpass 2500
finish whoosh

# Cheers: soft applause (noise pulsed at uneven rates) under a warm rising chord.
cheer() {
    name=$1 rateA=$2 rateB=$3 root=$4
    sox -R -n $raw "$work/$name.clapA.wav" synth 1.6 pinknoise vol 0.4 tremolo "$rateA" 90 \
        highpass 700 lowpass 5000 fade q 0.1 1.6 0.7
    sox -R -n $raw "$work/$name.clapB.wav" synth 1.6 whitenoise vol 0.4 tremolo "$rateB" 90 \
        highpass 900 lowpass 4000 fade q 0.2 1.6 0.8
    for k in 0 1 2; do
        voice "$name.v$k" 1.2 triangle "$((root + 4 * k - (k / 2)))" pitch 200 fade q 0.2 1.2 0.6
    done
    mix "$name" 0 "$name.clapA" 0.05 "$name.clapB" 0.1 "$name.v0" 0.2 "$name.v1" 0.3 "$name.v2"
    finish "$name" lowpass 5000
}
cheer cheer 11 17 3
cheer cheer2 13 19 5

# Camera shutter: two soft noise clicks.
sox -R -n $raw "$work/photoClick.a.wav" synth 0.025 whitenoise vol 0.5 fade q 0 0.025 0.02 highpass 1500
cp "$work/photoClick.a.wav" "$work/photoClick.b.wav"
mix photoClick 0 photoClick.a 0.09 photoClick.b
finish photoClick

# A low rolling hum for an arriving truck, a friendly two-note boop when it is tapped.
sox -R -n $raw "$work/truck.a.wav" synth 1.4 sine 98 tremolo 7 50 fade q 0.4 1.4 0.6
sox -R -n $raw "$work/truck.b.wav" synth 1.4 brownnoise vol 0.5 lowpass 300 fade q 0.4 1.4 0.6
mix truck 0 truck.a 0 truck.b
finish truck
voice clickTruck.a 0.12 pluck 12 fade q 0 0.12 0.08
voice clickTruck.b 0.16 pluck 17 fade q 0 0.16 0.12
mix clickTruck 0 clickTruck.a 0.09 clickTruck.b
finish clickTruck

# Cannot afford: a dull low double buzz.
voice errorBeep.a 0.12 square -21 fade q 0.01 0.12 0.05 lowpass 700
cp "$work/errorBeep.a.wav" "$work/errorBeep.b.wav"
mix errorBeep 0 errorBeep.a 0.16 errorBeep.b
finish errorBeep
