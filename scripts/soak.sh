#!/usr/bin/env bash
# The soak run: the whole catalogue played by its hints ROUNDS times (default 5) in one process.
#   1. the test build (build/ci): every sub-level won every round, and the memory held after each
#      later round within 5 % of that after the first;
#   2. the sanitized build (build/sanitize): the same run ends without a leak or a sanitizer report.
# Usage: scripts/soak.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-5}"
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

cmake --preset ci >/dev/null
cmake --build build/ci -j "$jobs" --target whiskerfall
out="$data/ci.log"
build/ci/src/app/whiskerfall --headless --autoplay-hints "$rounds" --data-dir "$data/ci" 2>/dev/null | tee "$out" | grep '^autoplay:'
growth=$(sed -n 's/^autoplay: memory after round 1 .* MB later (\([-+0-9.]*\) %)$/\1/p' "$out")
if [ "$rounds" -gt 1 ]; then
  [ -n "$growth" ] || { echo "soak: no memory line" >&2; exit 1; }
  awk -v g="$growth" 'BEGIN { exit !(g <= 5.0) }' || { echo "soak: memory grew ${growth} % after the first round" >&2; exit 1; }
fi

cmake --preset sanitize >/dev/null
cmake --build build/sanitize -j "$jobs" --target whiskerfall
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 build/sanitize/src/app/whiskerfall --headless --autoplay-hints "$rounds" \
  --data-dir "$data/sanitize" 2>"$data/sanitize.err" | grep '^autoplay:' || true
if grep -qE 'ERROR: (Leak|Address)Sanitizer|runtime error:' "$data/sanitize.err"; then
  grep -E -A12 'ERROR: (Leak|Address)Sanitizer|runtime error:' "$data/sanitize.err" | head -n 60 >&2
  echo "soak: the sanitized run reported a fault" >&2
  exit 1
fi
echo "soak: $rounds rounds, memory after the first round within 5 % (${growth:-n/a} %), no sanitizer report"
