#!/usr/bin/env bash
# The browser build's benchmark: builds it (bash scripts/web.sh), then measures it in chromium, firefox
# and webkit (or those named: bash bench/web.sh webkit) on two cores with software WebGL, as a phone and
# a tablet.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh" --tests
bash "$root/scripts/web.sh"
NODE_PATH="$root/build-web/node/node_modules" exec node "$root/bench/web/browser_bench.js" "$@"
