#!/usr/bin/env bash
# Makes the game's screenshots for software centres (packaging/screenshots/, listed in the AppStream
# metadata and published under screenshots/ on the game's page) with the headless game at 1280 x 720,
# from the screen-shape tours of scripts/shapes/. Run it after a change the screenshots would show, look at
# the pictures, and commit them.
#   bash scripts/screenshots.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
out="$root/packaging/screenshots"
if [ -f "$build/CMakeCache.txt" ]; then
  cmake --build "$build" --parallel "${JOBS:-4}" --target carwash carwash_art >/dev/null
else
  bash "$root/scripts/build.sh" >/dev/null
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for tour in 1-shell 3-wash 4-last; do
  script="$root/scripts/shapes/$tour.txt"
  args=$(sed -n 's/^# args: //p' "$script" | head -n 1)
  # shellcheck disable=SC2086
  (cd "$work" && "$build/carwash" --headless --prefs "$work/prefs-$tour.txt" $args --screen 1280x720 \
     --script "$script" >"$work/$tour.log" 2>&1) || { cat "$work/$tour.log" >&2; exit 1; }
done
# The tours' pictures that show the game best, under the names the metadata gives them.
mkdir -p "$out"
cp "$work/06-carousel.png" "$out/carousel.png"
cp "$work/11-wash-soap.png" "$out/soap.png"
cp "$work/17-style-panel.png" "$out/stickers.png"
cp "$work/21-final-racing.png" "$out/drive.png"
echo "screenshots in $out"
