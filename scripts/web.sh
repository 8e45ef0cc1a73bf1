#!/usr/bin/env bash
# Builds the browser version into build-web/www/ (emscripten from the OS packages).
#   bash scripts/web.sh                      build
#   bash scripts/web.sh serve [PORT] [--all] build and serve on 127.0.0.1:PORT (default 8080);
#                                            --all serves on every interface (to try it on a phone
#                                            on the same network)
# JOBS: how many compile jobs run at once (default: every core, up to eight).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${WEB_BUILD_DIR:-$root/build-web}"

# (The test run has installed what it needs already.)
[ -n "${CARWASH_WEB_NO_SETUP:-}" ] || bash "$root/scripts/setup.sh" --web

# emcc writes into its cache: a private copy of the package's own, hard-linked where the disk allows.
emroot="$(dirname "$(readlink -f "$(command -v em++)")")"
[ -f "$emroot/em++.py" ] || emroot=/usr/share/emscripten
if [ ! -d "$build/em-cache" ]; then
  mkdir -p "$build"
  cp -al "$emroot/cache" "$build/em-cache.tmp" 2>/dev/null || { rm -rf "$build/em-cache.tmp"; cp -a "$emroot/cache" "$build/em-cache.tmp"; }
  mv "$build/em-cache.tmp" "$build/em-cache"
fi
export EM_CACHE="$build/em-cache" EM_FROZEN_CACHE=0
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

jobs="${JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}"

# The art shrink runs on this machine, not in the browser: its tool is built for the host first.
host="$build/host-tools"
if [ ! -f "$host/CMakeCache.txt" ]; then
  cmake -S "$root/tools/artshrink" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$host" --parallel "$jobs"

if [ ! -f "$build/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCARWASH_WITH_SDL=OFF -DCARWASH_TESTS=OFF -DCARWASH_BENCH=OFF >/dev/null
fi
cmake --build "$build" --parallel "$jobs"
echo "web build: $build/www/index.html"

if [ "${1:-}" = "serve" ]; then
  shift
  port=8080 host=127.0.0.1
  for a in "$@"; do
    case "$a" in
      --all) host=0.0.0.0 ;;
      *[!0-9]*|"") echo "web.sh serve: unknown argument '$a'" >&2; exit 2 ;;
      *) port="$a" ;;
    esac
  done
  echo "serving on http://$host:$port/ (Ctrl+C stops)"
  [ "$host" = 0.0.0.0 ] && echo "on a phone on the same network: http://$(hostname -I | awk '{print $1}'):$port/"
  exec python3 "$root/platform/web/serve.py" --root "$build/www" --host "$host" --port "$port"
fi
