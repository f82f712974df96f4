#!/bin/sh
# Makes the short charity films the embedded backend serves for play without a network:
# our own splash pictures moving over coloured grounds, with a soft synthesised chord.
# An authoring step (needs the Debian package ffmpeg); the build and the tests use the
# committed films. Each is 320 x 180, 4 seconds, H.264 and AAC, well under 300 KB.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
art="$here/../art/splash"
seconds=4

# film NAME GROUND PICTURE FREQ1 FREQ2 MOTION
film() {
    name=$1 ground=$2 picture=$3 f1=$4 f2=$5 motion=$6
    ffmpeg -hide_banner -loglevel error -y \
        -f lavfi -i "color=c=$ground:size=320x180:rate=30:duration=$seconds" \
        -loop 1 -framerate 30 -t "$seconds" -i "$art/$picture" \
        -f lavfi -i "sine=frequency=$f1:duration=$seconds:sample_rate=44100" \
        -f lavfi -i "sine=frequency=$f2:duration=$seconds:sample_rate=44100" \
        -filter_complex "[1:v]scale=-1:120[pic];[0:v][pic]overlay=$motion:shortest=1,format=yuv420p[v];[2:a][3:a]amix=inputs=2,volume=0.5,afade=t=in:d=0.5,afade=t=out:st=$((seconds - 1)):d=1[a]" \
        -map "[v]" -map "[a]" -c:v libx264 -preset veryslow -crf 30 -tune animation \
        -c:a aac -b:a 48k -ac 1 -movflags +faststart -map_metadata -1 -fflags +bitexact \
        "$here/$name.mp4"
}

film water   '0x2a7fc1' orvane-logo.png  262 330 'x=(W-w)*t/4:y=(H-h)/2'
film harvest '0x3f9b4a' orvane-title.png 294 370 'x=(W-w)/2:y=(H-h)/2+20*sin(2*PI*t/4)'
film schools '0xe0a526' orvane-logo.png  330 415 'x=(W-w)*(1-t/4):y=(H-h)/2'
ls -l "$here"/*.mp4
