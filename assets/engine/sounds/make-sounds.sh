#!/bin/sh
# Regenerates the engine's test sounds: short, soft tones with gentle fades (sox, Debian).
set -eu
cd "$(dirname "$0")"
# A soft blip: a 660 Hz sine, 0.15 s, faded in and out, at a quarter of full scale.
sox -n -r 22050 -b 16 -c 1 blip.wav synth 0.15 sine 660 fade q 0.01 0.15 0.08 vol 0.25
# A two-note chime for music tests: 1 s, mellow triangle tones.
sox -n -r 22050 -c 1 chime.ogg synth 0.5 triangle 523.25 fade q 0.02 0.5 0.1 vol 0.2 : \
    synth 0.5 triangle 659.25 fade q 0.02 0.5 0.2 vol 0.2
# A quiet ambient loop: 1 s of low-passed brown noise (noise has no edge to click at the seam).
sox -n -r 22050 -c 1 hum.ogg synth 1 brownnoise lowpass 600 vol 0.15
