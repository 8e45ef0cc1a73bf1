#!/usr/bin/env bash
# Installs the build into a scratch prefix (or, with --deb, unpacks the .deb that cpack makes into a scratch
# root), checks the menu entry, icons and AppStream metadata, then starts the game with the menu entry's own
# command, headless, and plays the first-start scenario, then the German panels under a German locale. The
# installed game must read its data from the install, not from the build folder.
set -euo pipefail
build="$1"
source="$2"
mode="${3:-install}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
app_id=com.example.BubbleCarWash

if [ "$mode" = "--deb" ]; then
  (cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
  deb=$(ls "$work"/out/carwash_*.deb)
  # grep reads it all: with -q it could stop early and the writer's broken pipe would fail the pipeline
  dpkg-deb --info "$deb" | grep "Depends:.*fonts-dejavu-core" >/dev/null || { echo "the package does not ask for the fonts"; exit 1; }
  dpkg-deb -x "$deb" "$work/root"
  prefix="$work/root/usr"
else
  cmake --install "$build" --prefix "$work/root" >/dev/null
  prefix="$work/root"
fi

for f in bin/carwash share/carwash/art/manifest.txt share/carwash/lang/de.mo share/carwash/privacy/de.html \
         share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$app_id.svg; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
for size in 16 24 32 48 64 128 256 512; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -s "$png" ] || { echo "missing icon: $png"; exit 1; }
  # The PNG header holds the width at bytes 16..19.
  width=$(od -An -tu1 -j16 -N4 "$png" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  [ "$width" = "$size" ] || { echo "icon $png is $width pixels wide"; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$app_id.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
fi

# The menu's command, with the installed bin folder first on the path as the desktop has it.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app_id.desktop")
mkdir -p "$work/run" && cd "$work/run"
# shellcheck disable=SC2086
PATH="$prefix/bin:$PATH" $exec_line --headless --prefs "$work/run/prefs.txt" \
  --script "$source/tests/scenarios/shell_first_start_accept.txt" >"$work/run/log.txt" 2>&1 \
  || { cat "$work/run/log.txt"; exit 1; }
grep -qF "game data: $prefix/share/carwash" "$work/run/log.txt" \
  || { echo "the installed game did not read its data from $prefix/share/carwash:"; grep "game data" "$work/run/log.txt"; exit 1; }
if grep -q "missing picture\|broken picture" "$work/run/log.txt"; then
  grep "missing picture\|broken picture" "$work/run/log.txt"; exit 1
fi
# On a German desktop the installed game finds its German texts.
# shellcheck disable=SC2086
env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=de_DE.UTF-8 PATH="$prefix/bin:$PATH" $exec_line --headless \
  --prefs "$work/run/prefs-de.txt" --script "$source/tests/scenarios/lang_german_panels.txt" >"$work/run/log-de.txt" 2>&1 \
  || { cat "$work/run/log-de.txt"; exit 1; }
echo "installed game played the first start from $prefix"
