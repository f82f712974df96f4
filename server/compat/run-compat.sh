#!/usr/bin/env bash
# Runs the official PlayFab Node.js SDK against a local orvane-backend over HTTPS.
# usage: run-compat.sh PATH/TO/orvane-backend SOURCE_DIR PATH/TO/orvane-store-buy
# Exits 77 (skipped) when node, npm, openssl or the npm registry is not available.
set -euo pipefail

backend="$1"
source_dir="$2"
store_buy="$3"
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

# A throwaway certificate for 127.0.0.1.
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost \
    -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" \
    -keyout "$work/tls.key" -out "$work/tls.crt" 2>/dev/null

# A desktop test store in a fresh data folder that buys without asking: its first purchase
# makes its signing key, which the backend then trusts as a title's Google Play licence key.
mkdir -p "$work/store"
node -e 'const fs = require("fs");
    const settings = JSON.parse(fs.readFileSync(process.argv[1], "utf8"));
    settings.outcome = "buy";
    fs.writeFileSync(process.argv[2], JSON.stringify(settings));' \
    "$source_dir/assets/data/test-store.json" "$work/store/test-store.json"
"$store_buy" --data-dir "$work/store" --product gems600 >"$work/store-receipt.json"
play_key="$work/store/test-store/play-signing-key.pem"

"$backend" --port 0 --db "$work/backend.db" --title-id A1B2C \
    --catalog "$source_dir/assets/data/catalog.json" \
    --disasters "$source_dir/assets/data/disasters.json" \
    --tls-cert "$work/tls.crt" --tls-key "$work/tls.key" \
    --google-play-public-key "$work/store/test-store/play-signing-key.pub" \
    --google-play-package org.orvane.game >"$work/server.log" 2>&1 &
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
    BACKEND_URL="https://127.0.0.1:$port" PLAY_KEY="$play_key" \
    STORE_RECEIPT="$work/store-receipt.json" \
    node --test "$(dirname "$0")/playfab-sdk.test.js"
