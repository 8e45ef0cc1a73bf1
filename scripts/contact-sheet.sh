#!/usr/bin/env bash
# Plays the game headless at every common landscape screen shape (4:3 tablets to 21:9 phones) through the
# tours in scripts/shapes/, and writes one contact sheet per shape: every screen side by side.
#   bash scripts/contact-sheet.sh [OUT_DIR] [game options, e.g. --safe-area 130,0,130,60]
# Sheets land in OUT_DIR (default: contact-sheets/) as sheet-<shape>.png, the single screenshots beside
# them in one folder per shape.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
out="$(mkdir -p "${1:-$root/contact-sheets}" && cd "${1:-$root/contact-sheets}" && pwd)"
shift || true
if [ -f "$build/CMakeCache.txt" ]; then
  cmake --build "$build" --parallel 8 --target carwash contact_sheet carwash_art >/dev/null
else
  bash "$root/scripts/build.sh" >/dev/null
fi
shapes=("4x3 2048x1536" "3x2 2160x1440" "16x10 1280x800" "16x9 1920x1080" "19.5x9 2340x1080" "20x9 2400x1080"
        "21x9 2520x1080")
for entry in "${shapes[@]}"; do
  read -r name size <<<"$entry"
  shots="$out/$name"
  rm -rf "$shots"
  mkdir -p "$shots"
  for tour in "$root"/scripts/shapes/*.txt; do
    args=$(sed -n 's/^# args: //p' "$tour" | head -n 1)
    stem=$(basename "$tour" .txt)
    # shellcheck disable=SC2086
    (cd "$shots" && "$build/carwash" --headless --prefs "$shots/prefs-$stem.txt" $args --screen "$size" "$@" \
       --script "$tour" >"$shots/$stem.log" 2>&1) || echo "$name: $stem stopped early (see $shots/$stem.log)"
  done
  "$build/contact_sheet" "$out/sheet-$name.png" 4 720 "$shots"/*.png
  echo "$out/sheet-$name.png"
done
