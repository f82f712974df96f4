#!/usr/bin/env bash
# Configures and builds one preset (release by default): scripts/build.sh [release|asan]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-release}"
"$root/scripts/deps.sh"
cd "$root"
generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "build/$preset/CMakeCache.txt" ]; then
    generator=(-G Ninja)
fi
cmake --preset "$preset" "${generator[@]}" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
