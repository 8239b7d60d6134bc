#!/usr/bin/env bash
# Kill -9 trials: the game plays the catalogue by its hints (saving as it goes) and is killed at a
# random moment, again and again; after each restart the record the game loads must hold at
# least the progress of the last save it reported before the kill. A player who reaches the end
# of the catalogue starts over with a fresh data folder.
#
#   scripts/kill-trials.sh [--kills N] [--program FILE] [--seed N] [--verbose]
#
# N defaults to 1000. Without --program the test build's game (build/ci) is built and used.
# Ends on "kill trials: N kills, P saves seen before a kill, progress lost 0 times" (exit 0), or
# names the first trial that lost progress and keeps its data folder and logs (exit 1).
set -euo pipefail
cd "$(dirname "$0")/.."

kills=1000
program=""
seed=$$
verbose=""
while [ $# -gt 0 ]; do
  case "$1" in
    --kills) kills="$2"; shift 2 ;;
    --program) program="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --verbose) verbose=1; shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "kill-trials.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
if [ -z "$program" ]; then
  cmake --preset ci >/dev/null
  cmake --build build/ci -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target whiskerfall >/dev/null
  program=build/ci/src/app/whiskerfall
fi
RANDOM=$seed

work=$(mktemp -d)
data="$work/data"
# The level of a record line ("-----> save! {...}" or "-----> Init! {...}"): its CurrentLevel.
level_of() { sed -n 's/.*"CurrentLevel":\([0-9-]*\).*/\1/p' <<<"$1"; }

saved=0        # the highest level a save reported, since the data folder was made
saves_seen=0
cycles=0
for ((trial = 1; trial <= kills; trial++)); do
  log="$work/run.log"
  start=1
  [ "$saved" -gt 1 ] && start=$saved
  # Sometimes the moment of a kill falls in the start-up and its recovery, mostly in play.
  delay=$(printf '0.%03d' $((RANDOM % 1000)))
  [ $((RANDOM % 4)) -eq 0 ] || delay=$(awk -v d="$delay" -v r=$((RANDOM % 1000)) 'BEGIN { printf "%.3f", 0.3 + d + r / 1000 }')
  "$program" --headless --data-dir "$data" --level "$start" --autoplay-hints 1 >"$log" 2>&1 &
  pid=$!
  sleep "$delay"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  init=$(grep -m 1 -- '-----> Init! ' "$log" || true)
  if [ -n "$init" ]; then
    loaded=$(level_of "$init")
    if [ "$loaded" -lt "$saved" ]; then
      keep="/tmp/kill-trial-$trial"
      rm -rf "$keep"; cp -r "$work" "$keep"
      echo "kill trials: trial $trial lost progress: the last save before a kill held level $saved," \
           "the restart loaded level $loaded (data and log kept in $keep)" >&2
      exit 1
    fi
  fi
  last=$(grep -- '-----> save! ' "$log" | tail -n 1 || true)
  if [ -n "$last" ]; then
    saves_seen=$((saves_seen + 1))
    level=$(level_of "$last")
    [ "$level" -gt "$saved" ] && saved=$level
  fi
  [ -z "$verbose" ] || echo "trial $trial: killed after $delay s; loaded level ${loaded:-(not reached)}; last save level $saved"
  loaded=""
  # A run that played on to the end of the catalogue left nothing to save: a new player starts.
  if grep -q '^autoplay: round 1 of 1' "$log"; then
    if grep -q '^autoplay: round 1 of 1: .* 0 sub-levels won' "$log"; then
      echo "kill trials: trial $trial: the game played nothing (its output is in $log)" >&2
      exit 1
    fi
    rm -rf "$data"; saved=0; cycles=$((cycles + 1))
  fi
done
rm -rf "$work"
echo "kill trials: $kills kills, $saves_seen with a save before the kill, $cycles times through the catalogue, progress lost 0 times"
