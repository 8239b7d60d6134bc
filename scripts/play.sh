#!/usr/bin/env bash
# Sets up, builds and starts the game. Without a display it runs headless and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build build/release -j "$(nproc)" --target whiskerfall whiskerfall-level
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running Whiskerfall headless for ten seconds of game time, then stopping."
  echo "Run this from a desktop session to play in a window."
  exec ./build/release/src/app/whiskerfall --headless --frames 600 "$@"
fi
exec ./build/release/src/app/whiskerfall "$@"
