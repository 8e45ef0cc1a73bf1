#!/usr/bin/env bash
# The browser build's benchmark: builds it (bash scripts/web.sh), then measures it in headless chromium.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh" --tests
bash "$root/scripts/web.sh"
NODE_PATH="$root/build-web/node/node_modules" exec node "$root/bench/web/browser_bench.js"
