#!/usr/bin/env bash
# Builds the backend's two JSON fuzz targets with clang's libFuzzer (ASan and UBSan on): the
# server's request-body reader and the client's answer reader, and runs each in turn from the
# small committed corpus. Not part of the test command.
#   tools/fuzz/run-backend-fuzz.sh [SECONDS] [more libFuzzer flags]   (default 180 s each)
#   tools/fuzz/run-backend-fuzz.sh check      (build, then run each over the corpus once)
# FUZZ_BUILD_DIR chooses where the binaries and the growing corpora go (default
# build/backend-fuzz).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-180}"
shift || true
if ! command -v clang++ >/dev/null 2>&1; then
    echo "run-backend-fuzz.sh: needs clang++ with libFuzzer (Debian package clang)" >&2
    exit 1
fi
out="${FUZZ_BUILD_DIR:-$root/build/backend-fuzz}"
flags=(-std=c++20 -O1 -g -Wall -Wextra -Wpedantic -Wconversion -Wno-sign-conversion -Werror
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I "$root" -I "$root/src")
wire=("$root/src/platform/backend/JsonLimits.cpp" "$root/src/platform/backend/PlayFabErrorCode.cpp")
mkdir -p "$out"
clang++ "${flags[@]}" "$root/tools/fuzz/RequestBodyFuzz.cpp" "$root/server/RequestReader.cpp" \
    "$root/server/ApiError.cpp" "${wire[@]}" -o "$out/request_body_fuzz" &
clang++ "${flags[@]}" "$root/tools/fuzz/BackendAnswerFuzz.cpp" \
    "$root/src/platform/backend/BackendJson.cpp" "$root/src/platform/backend/PlayFabError.cpp" \
    "$root/src/platform/backend/IsoDateTime.cpp" "${wire[@]}" -o "$out/answer_fuzz" &
wait -n && wait -n
for target in request answer; do
    binary="$out/${target/request/request_body}_fuzz"
    mkdir -p "$out/$target-corpus" "$out/crashes"
    # New inputs go to the build folder's corpus, so the committed one stays small.
    cp "$root/tools/fuzz/backend-corpus/$target/"* "$out/$target-corpus/"
    if [[ "$seconds" == check ]]; then
        "$binary" -runs=0 "$out/$target-corpus"
        continue
    fi
    "$binary" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=20 \
        -artifact_prefix="$out/crashes/$target-" "$@" "$out/$target-corpus"
done
