#!/usr/bin/env bash
# Builds the game and makes the Debian package build/package/carwash_<version>_<arch>.deb.
# Install it with `sudo apt install ./build/package/carwash_*.deb`; the game is then in the menu.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
(cd "$build" && cpack -G DEB)
