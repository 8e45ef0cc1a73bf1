#!/usr/bin/env bash
# Builds the browser version once per test run (incremental) for the browser tests; exits 77 (a skip)
# on a machine without emscripten.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
if ! command -v em++ >/dev/null || ! command -v emcmake >/dev/null; then
  echo "SKIP: no emscripten on this machine (bash scripts/setup.sh --tests installs it)"
  exit 77
fi
CARWASH_WEB_NO_SETUP=1 exec bash "$root/scripts/web.sh"
