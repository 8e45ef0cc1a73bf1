#!/usr/bin/env bash
# Installs what the build needs from the system package manager, only what is missing.
#   --tests  also what the tests need (a private X server, the desktop validators, the browser build and
#            a headless browser to play it in)
#   --web    what the browser build needs (bash scripts/web.sh)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(build-essential cmake ninja-build pkg-config git python3 gettext
          libsdl2-dev libsdl2-mixer-dev libstb-dev libpcg-cpp-dev zlib1g-dev librsvg2-bin fonts-dejavu-core
          nlohmann-json3-dev googletest libgtest-dev libbenchmark-dev
          file)   # file: cpack's .deb (scripts/package.sh) finds the program's libraries with it
# Without these the browser tests report a skip, so a machine that cannot have them still builds and tests.
browser_packages=()
browser_tests=0

for arg in "$@"; do
  case "$arg" in
    --tests)
      # libimagequant-dev: the browser build's art shrink tool, and its tests; lintian: the .deb's check;
      # x11-utils (xwininfo) and xfonts-base: the window tests find the game's message box, which needs fonts
      packages+=(xvfb xdotool x11-utils xfonts-base libgl1-mesa-dri appstream desktop-file-utils libimagequant-dev lintian)
      # the browser tests' three engines: chromium, firefox-esr and WebKitGTK's WebKitWebDriver and
      # MiniBrowser (firefox and webkit run on a private Xvfb display)
      browser_packages+=(emscripten chromium firefox-esr webkit2gtk-driver)
      # node and npm may come from elsewhere than the OS (npm ships inside some node packages)
      command -v npm >/dev/null || browser_packages+=(npm)
      browser_tests=1 ;;
    --web) packages+=(emscripten libimagequant-dev) ;;
  esac
done

missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_browser < <(missing_of "${browser_packages[@]}")

if [ ${#missing[@]} -gt 0 ] || [ ${#missing_browser[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  # Waits for another installer that holds the package lock instead of failing at once.
  apt=("${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600)
  "${apt[@]}" update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
  fi
  if [ ${#missing_browser[@]} -gt 0 ]; then
    echo "Installing for the browser tests: ${missing_browser[*]}"
    "${apt[@]}" install -y -qq --no-install-recommends "${missing_browser[@]}" ||
      echo "setup: ${missing_browser[*]} could not be installed; the browser tests will be skipped" >&2
  fi
fi

# The browser tests drive the OS's chromium and firefox-esr with puppeteer-core from npm, kept in the
# build folder; it never downloads a browser of its own. WebKit is driven over plain WebDriver HTTP.
if [ "$browser_tests" = 1 ]; then
  node_dir="$root/build-web/node"
  puppeteer_version=24.43.1
  if ! grep -qs "\"version\": \"$puppeteer_version\"" "$node_dir/node_modules/puppeteer-core/package.json"; then
    if command -v npm >/dev/null; then
      mkdir -p "$node_dir"
      echo "Installing for the browser tests: puppeteer-core $puppeteer_version (npm)"
      PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$node_dir" --no-audit --no-fund --loglevel=error \
        "puppeteer-core@$puppeteer_version" ||
        echo "setup: puppeteer-core could not be installed; the browser tests will be skipped" >&2
    else
      echo "setup: no npm; the browser tests will be skipped" >&2
    fi
  fi
fi
