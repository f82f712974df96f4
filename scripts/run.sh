#!/usr/bin/env bash
# Builds the game and starts it. Until the window exists this is the balance
# simulator's greedy player on project 1; arguments go to it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" release >/dev/null
exec "$root/build/release/tools/sim/orvane-sim" play --data "$root/assets/data" "$@"
