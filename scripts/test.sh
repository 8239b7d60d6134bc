#!/usr/bin/env bash
# Sets up, builds and runs every test; the last line is CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"

# Window tests need a display: give them a virtual one.
run() {
  if [ -z "${DISPLAY:-}" ]; then xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; else "$@"; fi
}

# The engine, framework, player record and services under AddressSanitizer and
# UndefinedBehaviorSanitizer (the parts that own memory, threads and stored data); skip with
# WF_SKIP_SANITIZE=1.
if [ -z "${WF_SKIP_SANITIZE:-}" ]; then
  sanitized=(engine_core_tests engine_physics_tests engine_tween_tests engine_storage_tests engine_net_tests
             framework_tests player_tests services_tests)
  cmake --preset sanitize >/dev/null
  cmake --build build/sanitize -j "$jobs" --target "${sanitized[@]}"
  for t in "${sanitized[@]}"; do
    bin=$(find build/sanitize/tests -type f -name "$t" | head -n 1)
    echo "sanitized: $t"
    run "$bin" --gtest_brief=1
  done
fi

# Every fuzz program for a few seconds over its seed corpus (about a minute in all); skip with
# WF_SKIP_FUZZ=1. scripts/fuzz.sh runs them for longer.
if [ -z "${WF_SKIP_FUZZ:-}" ]; then
  bash scripts/fuzz.sh --smoke
fi

cmake --preset ci >/dev/null
cmake --build build/ci -j "$jobs"
# A window test that loses a race with the X server on a loaded machine gets two more tries; one
# that fails three times running fails the run. CTest prints every retry, so flaky ones still show.
run ctest --preset ci -j "$jobs" --repeat until-pass:3
