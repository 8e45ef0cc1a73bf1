#!/usr/bin/env bash
# Installs the build into a scratch prefix and then moves the whole install somewhere else (or, with --deb,
# makes the .deb with cpack, runs lintian on it where lintian is installed, and unpacks it into a scratch
# root), checks the menu entry, icons, AppStream metadata, manual page and the stripped program, then starts
# the game from another folder with the menu entry's own command, headless, and plays the first-start
# scenario, then the German panels under a German locale. The installed game must read its data from the
# install, and no installed file may name the build or source folder.
set -euo pipefail
build="$1"
source="$2"
mode="${3:-install}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
app_id=$(sed -n 's/^set(CARWASH_APP_ID \(.*\))$/\1/p' "$source/packaging/CMakeLists.txt")
bindir=$(cache_value CMAKE_INSTALL_BINDIR)
datadir=$(cache_value CMAKE_INSTALL_DATADIR)
[ -n "$app_id" ] && [ -n "$bindir" ] && [ -n "$datadir" ] || { echo "cannot read the app id or the install layout"; exit 1; }

if [ "$mode" = "--deb" ]; then
  (cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
  deb=$(ls "$work"/out/carwash_*.deb)
  # grep reads it all: with -q it could stop early and the writer's broken pipe would fail the pipeline
  dpkg-deb --info "$deb" | grep "Depends:.*fonts-dejavu-core" >/dev/null || { echo "the package does not ask for the fonts"; exit 1; }
  dpkg-deb --info "$deb" | grep "^ Section: games$" >/dev/null || { echo "the package is not in the games section"; exit 1; }
  if command -v lintian >/dev/null; then
    # Errors and warnings fail; what is left at --pedantic is shown (the overrides in packaging/ say why
    # for each tag the package keeps).
    lintian --pedantic --display-info --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
    cat "$work/lintian.txt"
    if grep -E "^[EW]: " "$work/lintian.txt" >/dev/null; then echo "lintian: the package has errors or warnings"; exit 1; fi
  else
    echo "no lintian on this machine (bash scripts/setup.sh --tests installs it): the package was not checked"
  fi
  dpkg-deb -x "$deb" "$work/root"
  prefix="$work/root/usr"
  [ "$bindir" = games ] && [ -x "$work/root/usr/games/carwash" ] || { echo "the package's program is not /usr/games/carwash"; exit 1; }
else
  # Installed in one place and then moved whole: the program finds its data from its own place.
  cmake --install "$build" --prefix "$work/first" >/dev/null
  mkdir -p "$work/moved"
  mv "$work/first" "$work/moved/elsewhere"
  prefix="$work/moved/elsewhere"
fi
data="$prefix/$datadir/carwash"

for f in "$bindir/carwash" "$datadir/carwash/art/manifest.txt" "$datadir/carwash/lang/de.mo" \
         "$datadir/carwash/privacy/de.html" \
         share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$app_id.svg share/man/man6/carwash.6.gz \
         share/doc/carwash/changelog.gz share/doc/carwash/copyright; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
# The PNG header holds the width and the height at bytes 16..23.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8}'; }
for size in 16 24 32 48 64 128 256 512; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -s "$png" ] || { echo "missing icon: $png"; exit 1; }
  [ "$(png_size "$png")" = "${size}x${size}" ] || { echo "icon $png is $(png_size "$png") pixels"; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$app_id.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
fi
# Each screenshot the metadata lists is a picture kept in packaging/screenshots/, of the size it says.
shots=0
while read -r width height name; do
  shot="$source/packaging/screenshots/$name"
  [ -f "$shot" ] || { echo "the metadata lists a screenshot that is not in packaging/screenshots: $name"; exit 1; }
  [ "$(png_size "$shot")" = "${width}x${height}" ] || { echo "$shot is $(png_size "$shot"), the metadata says ${width}x${height}"; exit 1; }
  shots=$((shots + 1))
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/screenshots/\([^<]*\)</image>.*|\1 \2 \3|p' \
           "$prefix/share/metainfo/$app_id.metainfo.xml")
[ "$shots" -gt 0 ] || { echo "the metadata lists no screenshots"; exit 1; }
# The manual page reads without a warning from the formatter.
if command -v man >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/share/man/man6/carwash.6.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "the manual page: $warnings"; exit 1; }
fi
# The installed program is stripped (the build folder's keeps its debug information).
if readelf -S --wide "$prefix/$bindir/carwash" | grep -E " \.(debug_[a-z]+|comment|symtab) " >/dev/null; then
  echo "the installed program is not stripped:"; readelf -S --wide "$prefix/$bindir/carwash" | grep -E "debug|comment|symtab"; exit 1
fi
# Nothing installed names the machine that built it.
for folder in "$build" "$source"; do
  if grep -rlF "$folder" "$prefix" >"$work/named.txt"; then
    echo "installed files name $folder:"; cat "$work/named.txt"; exit 1
  fi
done

# The menu's command, with the installed program's folder first on the path as the desktop has it, from
# a folder that is neither the build's nor the install's.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app_id.desktop")
mkdir -p "$work/run" && cd "$work/run"
# shellcheck disable=SC2086
PATH="$prefix/$bindir:$PATH" $exec_line --headless --prefs "$work/run/prefs.txt" \
  --script "$source/tests/scenarios/shell_first_start_accept.txt" >"$work/run/log.txt" 2>&1 \
  || { cat "$work/run/log.txt"; exit 1; }
grep -qF "game data: $data" "$work/run/log.txt" \
  || { echo "the installed game did not read its data from $data:"; grep "game data" "$work/run/log.txt"; exit 1; }
if grep -q "missing picture\|broken picture" "$work/run/log.txt"; then
  grep "missing picture\|broken picture" "$work/run/log.txt"; exit 1
fi
# On a German desktop the installed game finds its German texts.
# shellcheck disable=SC2086
env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=de_DE.UTF-8 PATH="$prefix/$bindir:$PATH" $exec_line --headless \
  --prefs "$work/run/prefs-de.txt" --script "$source/tests/scenarios/lang_german_panels.txt" >"$work/run/log-de.txt" 2>&1 \
  || { cat "$work/run/log-de.txt"; exit 1; }
echo "installed game played the first start from $prefix"
