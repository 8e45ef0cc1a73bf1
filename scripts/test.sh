#!/usr/bin/env bash
# Builds everything and runs every test, $JOBS at a time (default: every core).
# --sanitizers: builds the debug preset (AddressSanitizer and UndefinedBehaviorSanitizer) into build-debug/
# (or $BUILD_DIR) and runs the whole suite there, the monkey playing 100000 inputs from every scene.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ "${1:-}" = "--sanitizers" ]; then
  build="${BUILD_DIR:-$root/build-debug}"
  bash "$root/scripts/setup.sh" --tests
  cmake --preset debug -S "$root" -B "$build" >/dev/null
  cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
  # Any report fails its test; the one leak at exit that is the system libraries' own is suppressed there.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export CARWASH_MONKEY_INPUTS="${CARWASH_MONKEY_INPUTS:-100000}"
  status=0
  ctest --test-dir "$build" --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 1800 || status=$?
  # The monkey's summary lines, one per run (scene and part).
  grep -h "^monkey: " "$build/Testing/Temporary/LastTest.log" || true
  exit "$status"
fi
build="${BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh" --tests
failed="$build/Testing/Temporary/LastTestsFailed.log"
rm -f "$failed"
status=0
ctest --test-dir "$build" --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 600 || status=$?
# The browser tests drive real browsers whose timing a busy machine shifts: when they are all that failed,
# they get one more try, and the ones that needed it are named. Any other failure fails the run at once.
if [ "$status" -ne 0 ] && [ -s "$failed" ] && ! grep -qv '^[0-9]*:browser_' "$failed"; then
  echo "test: one more try for the browser tests that failed: $(cut -d: -f2 "$failed" | tr '\n' ' ')"
  if ctest --test-dir "$build" --output-on-failure --rerun-failed --timeout 600; then
    echo "test: passed on a second try (flaky): $(cut -d: -f2 "$failed" | tr '\n' ' ')"
    status=0
  fi
fi
exit "$status"
