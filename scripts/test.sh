#!/usr/bin/env bash
# Sets up, builds and runs every test; the last line is CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"
cmake --preset ci >/dev/null
cmake --build build/ci -j "$jobs"
# Window tests need a display: give them a virtual one.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset ci -j "$jobs"
fi
exec ctest --preset ci -j "$jobs"
