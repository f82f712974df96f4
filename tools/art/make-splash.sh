#!/bin/sh
# Renders the splash pictures from their SVG sources (assets/art/splash/*.svg) to PNG.
# Needs rsvg-convert (Debian librsvg2-bin) and the fonts of the title (fonts-comfortaa,
# fonts-quicksand); the PNGs are committed, so the game never needs either.
set -e
dir="$(cd "$(dirname "$0")/../../assets/art/splash" && pwd)"
cd "$dir"
rsvg-convert -w 600 -h 600 -o orvane-logo.png orvane-logo.svg
rsvg-convert -w 900 -h 400 -o orvane-title.png orvane-title.svg
for png in orvane-logo.png orvane-title.png; do
    size=$(wc -c <"$png")
    echo "$png: $size bytes"
    if [ "$size" -gt 204800 ]; then
        echo "$png is larger than 200 KB" >&2
        exit 1
    fi
done
