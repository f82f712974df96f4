#!/usr/bin/env bash
# The CPU the still project screen takes in a window under Xvfb, in % of one core, from
# `orvane --measure-idle`: a new game (or a copy of a prepared data folder) with music off,
# effects on and the sound going to SDL's dummy device, as on a machine with a sound card.
#   scripts/measure-idle.sh [--seconds S] [--quality LEVEL] [--music] [--data DIR] [BUILD_DIR]
# --quality stores the "Graphics" preference the game applies at start (0 to 3; 0, which
# the settings menu never offers, is the lightest). Needs xvfb-run (Debian's xvfb).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds=20
quality=""
music=0
source_data=""
build="$root/build/release"
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds=$2; shift 2 ;;
        --quality) quality=$2; shift 2 ;;
        --music) music=1; shift ;;
        --data) source_data=$2; shift 2 ;;
        -*) echo "measure-idle.sh: unknown option $1" >&2; exit 2 ;;
        *) build=$1; shift ;;
    esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
if [ -n "$source_data" ]; then
    cp -r "$source_data" "$data"
else
    mkdir -p "$data"
fi
{
    echo "orvane-preferences 1"
    echo "Music=$music"
    echo "SFX=1"
    if [ -n "$quality" ]; then echo "Graphics=$quality"; fi
} >"$data/preferences.txt"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a "$build/app/main/orvane" \
    --assets "$root/assets" --skip-splash --data-dir "$data" --measure-idle "$seconds" \
    2>"$work/log" || { cat "$work/log" >&2; exit 1; }
