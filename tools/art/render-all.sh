#!/bin/sh
# Renders every background bundle at phases 1, 10 and 15 and completed, for a look by eye.
#   sh tools/art/render-all.sh BUILD_DIR OUT_DIR [PROJECT...]
set -e
build=$1
out=$2
shift 2
repo=$(cd "$(dirname "$0")/../.." && pwd)
tool="$build/tools/art/render-bundle/orvane-render-bundle"
mkdir -p "$out"
projects=${*:-$(seq 1 14)}
for n in $projects; do
    bundle="$repo/assets/streaming/backgrounds/$n"
    [ -f "$bundle" ] || continue
    for phase in 1 10 15; do
        "$tool" "$bundle" "$phase" "$out/bg$n-phase$phase.png" --assets "$repo/assets"
    done
    "$tool" "$bundle" 15 "$out/bg$n-completed.png" --completed --assets "$repo/assets"
done
