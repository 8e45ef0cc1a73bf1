#!/usr/bin/env bash
# Writes a screenshot of every page of the Gallery (the whole art kit) to OUT_DIR (default: gallery/), as
# page-01.png, page-02.png ... The number of pages is read from the gallery itself, so it follows the kit.
#   bash scripts/gallery-shots.sh [OUT_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
out="$(mkdir -p "${1:-$root/gallery}" && cd "${1:-$root/gallery}" && pwd)"
if [ -f "$build/CMakeCache.txt" ]; then
  cmake --build "$build" --parallel 5 --target carwash carwash_art >/dev/null
else
  bash "$root/scripts/build.sh" >/dev/null
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
game=("$build/carwash" --headless --prefs "$work/prefs.txt" --scene Gallery)
pages=$("${game[@]}" --seconds 0.1 | sed -n 's|.*gallery: page 1 / \([0-9]*\) .*|\1|p' | head -n 1)
[ -n "$pages" ] || { echo "gallery-shots: the gallery did not say how many pages it has" >&2; exit 1; }
{
  echo "wait 0.5"
  for ((p = 1; p <= pages; p++)); do
    [ "$p" -gt 1 ] && printf 'tap-object Canvas/Next\nwait 0.2\n'
    printf 'screenshot %s/page-%02d.png\n' "$out" "$p"
  done
} >"$work/pages.txt"
"${game[@]}" --script "$work/pages.txt" >"$work/log.txt" || { cat "$work/log.txt" >&2; exit 1; }
echo "$pages pages in $out"
