#!/usr/bin/env bash
# Builds the MS-NRBF reader's fuzz target with clang's libFuzzer (ASan and UBSan on) and runs
# it from the small committed corpus. Not part of the test command.
#   tools/fuzz/run-nrbf-fuzz.sh [SECONDS] [more libFuzzer flags]     (default 180 s)
# FUZZ_BUILD_DIR chooses where the binary and the growing corpus go (default build/nrbf-fuzz).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-180}"
shift || true
if ! command -v clang++ >/dev/null 2>&1; then
    echo "run-nrbf-fuzz.sh: needs clang++ with libFuzzer (Debian package clang)" >&2
    exit 1
fi
out="${FUZZ_BUILD_DIR:-$root/build/nrbf-fuzz}"
mkdir -p "$out/corpus" "$out/crashes"
clang++ -std=c++20 -O1 -g -Wall -Wextra -Wpedantic -Wconversion -Wno-sign-conversion -Werror \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I "$root/src" "$root/tools/fuzz/NrbfFuzz.cpp" \
    "$root/src/platform/nrbf/Model.cpp" "$root/src/platform/nrbf/Reader.cpp" \
    "$root/src/platform/nrbf/Writer.cpp" -o "$out/nrbf_fuzz"
# New inputs go to the build folder's corpus, so the committed one stays small.
cp "$root/tools/fuzz/corpus/"* "$out/corpus/"
exec "$out/nrbf_fuzz" -max_total_time="$seconds" -max_len=16384 -rss_limit_mb=2048 \
    -artifact_prefix="$out/crashes/" "$@" "$out/corpus"
