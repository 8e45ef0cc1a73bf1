#!/usr/bin/env bash
# Runs one scenario script headless from an empty preferences file, in a scratch folder (screenshots and
# dumps land there). A line "# args: ..." in the script adds command-line options.
set -euo pipefail
game="$1"
script="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
args=$(sed -n 's/^# args: //p' "$script" | head -n 1)
cd "$work"
# shellcheck disable=SC2086
"$game" --headless --prefs "$work/prefs.txt" $args --script "$script"
