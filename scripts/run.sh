#!/usr/bin/env bash
# Builds the game (release) and starts it in a window with its embedded backend. Arguments
# go to the game: scripts/run.sh --help lists them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" release >/dev/null
exec "$root/build/release/app/main/orvane" --assets "$root/assets" "$@"
