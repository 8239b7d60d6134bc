#!/usr/bin/env bash
# Rewrites the kept hint-play timelines (tests/tools/golden/hint-timelines) after a change that is
# meant to move things: a physics setting, a template, a level. Look at `git diff` before committing.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset ci >/dev/null
cmake --build build/ci -j "${JOBS:-8}" --target tools_tests
WF_REWRITE_GOLDEN=1 SDL_AUDIODRIVER=dummy build/ci/tests/tools/tools_tests \
    --gtest_filter='HintTimelines.EveryShippedSubLevelPlaysAsItsKeptTimeline'
git status --short tests/tools/golden/hint-timelines
