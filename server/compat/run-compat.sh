#!/usr/bin/env bash
# Runs the official PlayFab Node.js SDK against a local orvane-backend over HTTPS.
# usage: run-compat.sh PATH/TO/orvane-backend SOURCE_DIR
# Exits 77 (skipped) when node, npm, openssl or the npm registry is not available.
set -euo pipefail

backend="$1"
source_dir="$2"
sdk_version="2.187.251205"

for tool in node npm openssl; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
server_pid=""
cleanup() {
    local status=$?
    if [[ $status -ne 0 && $status -ne 77 && -f "$work/server.log" ]]; then
        echo "--- server log"
        cat "$work/server.log"
    fi
    if [[ -n "$server_pid" ]]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

if ! npm install --prefix "$work/sdk" --no-audit --no-fund --loglevel=error \
        "playfab-sdk@$sdk_version" >"$work/npm.log" 2>&1; then
    cat "$work/npm.log"
    echo "skipped: playfab-sdk could not be installed"
    exit 77
fi

# A throwaway certificate for 127.0.0.1 and a throwaway Google Play key pair.
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost \
    -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" \
    -keyout "$work/tls.key" -out "$work/tls.crt" 2>/dev/null
openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "$work/play.key" 2>/dev/null
openssl pkey -in "$work/play.key" -pubout -out "$work/play.pub"

"$backend" --port 0 --db "$work/backend.db" --title-id A1B2C \
    --catalog "$source_dir/assets/data/catalog.json" \
    --disasters "$source_dir/assets/data/disasters.json" \
    --tls-cert "$work/tls.crt" --tls-key "$work/tls.key" \
    --google-play-public-key "$work/play.pub" >"$work/server.log" 2>&1 &
server_pid=$!

port=""
for _ in $(seq 1 300); do
    port="$(sed -n 's|^orvane-backend listening on https://127.0.0.1:\([0-9][0-9]*\)$|\1|p' "$work/server.log")"
    [[ -n "$port" ]] && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.log"; exit 1; }
    sleep 0.1
done
[[ -n "$port" ]] || { echo "the server did not start"; cat "$work/server.log"; exit 1; }

NODE_PATH="$work/sdk/node_modules" NODE_EXTRA_CA_CERTS="$work/tls.crt" \
    BACKEND_URL="https://127.0.0.1:$port" PLAY_KEY="$work/play.key" \
    node --test "$(dirname "$0")/playfab-sdk.test.js"
