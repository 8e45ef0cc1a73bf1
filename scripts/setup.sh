#!/usr/bin/env bash
# Installs what the build needs from the system package manager, only what is missing.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config git python3
          libsdl2-dev libsdl2-mixer-dev libstb-dev zlib1g-dev librsvg2-bin fonts-dejavu-core
          googletest libgtest-dev libbenchmark-dev)

# The tests also open a real window on a private X server, and check the installed menu entry and
# AppStream metadata with the desktop's own validators.
if [ "${1:-}" = "--tests" ]; then
  packages+=(xvfb xdotool libgl1-mesa-dri appstream desktop-file-utils)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
# Waits for another installer that holds the package lock instead of failing at once.
apt=("${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600)
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
