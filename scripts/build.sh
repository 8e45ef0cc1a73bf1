#!/usr/bin/env bash
# Configures and builds everything into build/ (or $BUILD_DIR), $JOBS at a time (default: every core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh" "$@"
cmake --preset default -S "$root" -B "$build" >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
