#!/usr/bin/env bash
# Memory over half an hour of monkey play in the browser build: builds it (bash scripts/web.sh), then
# plays and measures it in headless chromium (bench/web/browser_soak.js). CARWASH_SOAK_MINUTES sets
# another length.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh" --tests
bash "$root/scripts/web.sh"
NODE_PATH="$root/build-web/node/node_modules" exec node "$root/bench/web/browser_soak.js"
