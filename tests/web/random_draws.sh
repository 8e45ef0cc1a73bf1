#!/usr/bin/env bash
# The same seed plays the same game on this machine and in the browser: the browser build's copy of the
# draws program (built with the page, run here under node) prints exactly what the native one prints.
# Exits 77 (a skip) without the browser build or node.
set -euo pipefail
native="$1"
web="${2:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build-web}/carwash_random_draws.js"
command -v node >/dev/null || { echo "SKIP: no node on this machine"; exit 77; }
[ -f "$web" ] || { echo "SKIP: no browser build ($web)"; exit 77; }
seeds=(0 1 3 5 42 4294967296 18446744073709551615)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$native" "${seeds[@]}" >"$work/native.txt"
node "$web" "${seeds[@]}" >"$work/web.txt" 2>"$work/web-errors.txt" || { head -c 2000 "$work/web-errors.txt"; exit 1; }
[ -s "$work/native.txt" ] || { echo "the native draws program printed nothing"; exit 1; }
if ! diff "$work/native.txt" "$work/web.txt"; then
  echo "the browser build draws other numbers for the same seeds (above: < this machine, > the browser)"
  exit 1
fi
echo "the browser build draws the same $(wc -l <"$work/native.txt") lines of numbers for seeds ${seeds[*]}"
