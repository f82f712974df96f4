#!/usr/bin/env bash
# Builds and runs every test twice: an optimised build, then one with address and
# undefined-behaviour sanitizers. Pass -L unit or -L scenario to run one slice.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
for preset in release asan; do
    echo "== $preset build"
    scripts/build.sh "$preset"
    echo "== $preset tests"
    ctest --preset "$preset" -j "$(nproc)" "$@"
done
