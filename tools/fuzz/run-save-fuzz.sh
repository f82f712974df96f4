#!/usr/bin/env bash
# Builds the save reader's fuzz target (bytes -> player state -> save file -> state again) with
# clang's libFuzzer (ASan and UBSan on) and runs it from the committed corpus. Not part of the
# test command.
#   tools/fuzz/run-save-fuzz.sh [SECONDS] [more libFuzzer flags]     (default 180 s)
# FUZZ_BUILD_DIR chooses where the build, the binary and the growing corpus go (default
# build/save-fuzz); FUZZ_JOBS the build's parallel jobs (default 6).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-180}"
shift || true
if ! command -v clang++ >/dev/null 2>&1; then
    echo "run-save-fuzz.sh: needs clang++ with libFuzzer (Debian package clang)" >&2
    exit 1
fi
out="${FUZZ_BUILD_DIR:-$root/build/save-fuzz}"
mkdir -p "$out/corpus" "$out/crashes"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
# The state library and what it stands on, instrumented for coverage (clang knows some of the
# project's gcc warning options by other names).
if ! { cmake -S "$root" -B "$out/tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $sanitizers -Wno-unknown-warning-option" &&
       cmake --build "$out/tree" -j "${FUZZ_JOBS:-6}" --target orvane_state; } >"$out/build.log" 2>&1; then
    tail -n 30 "$out/build.log" >&2
    exit 1
fi
libs=(src/game/state/liborvane_state.a src/game/data/liborvane_data.a
      src/game/session/liborvane_session.a src/platform/backend/liborvane_backend_client.a
      src/platform/backend/liborvane_backend_wire.a src/core/liborvane_core.a
      src/game/rules/liborvane_rules.a src/platform/nrbf/liborvane_nrbf.a)
clang++ -std=c++20 -O1 -g -Wall -Wextra -Wpedantic -Wconversion -Wno-sign-conversion -Werror \
    -fsanitize=fuzzer $sanitizers -I "$root/src" "$root/tools/fuzz/SaveFileFuzz.cpp" \
    "${libs[@]/#/$out/tree/}" -lcurl -pthread -o "$out/save_fuzz"
# New inputs go to the build folder's corpus, so the committed one stays small.
cp "$root/tools/fuzz/corpus/"* "$out/corpus/"
exec "$out/save_fuzz" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
    -artifact_prefix="$out/crashes/" "$@" "$out/corpus"
