#!/usr/bin/env bash
# The frame-cost benchmark as a weak device sees it: a private X server at 1920 x 1080, Mesa's software
# GL limited to two threads, the game pinned to two cores, vsync off. Builds what it needs first.
#   bash bench/frame-cost.sh [WIDTHxHEIGHT] [--full-size]
# CARWASH_BENCH_CORES: the two cores (a taskset list, default 0,1), e.g. 6,7 when others work on 0 and 1.
# --full-size measures the window drawn at its full size (by default software GL draws at 1280 x 720,
# stepping down to 960 x 540, 800 x 450 and 640 x 360 while frames miss 60 a second, and scales up; the
# table says which size).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
size=1920x1080
args=()
for a in "$@"; do
  case "$a" in
    *x*) size="$a" ;;
    *) args+=("$a") ;;
  esac
done
bash "$root/scripts/setup.sh" --tests
cmake --preset default -S "$root" -B "$build" >/dev/null
cmake --build "$build" --parallel 5 --target bench_framecost carwash_art
exec 3< <(Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp 2>/dev/null)
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
read -r -t 10 display <&3
# shellcheck disable=SC2031
DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 SDL_VIDEODRIVER=x11 \
  taskset -c "${CARWASH_BENCH_CORES:-0,1}" "$build/bench/bench_framecost" "$size" "${args[@]}"
