#!/usr/bin/env bash
# Builds the fuzz programs (preset "fuzz": clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them.
#
#   scripts/fuzz.sh [--seconds N] [--jobs N] [TARGET...]   run each target N seconds (default 3600),
#                                                          at most N at once (default 4)
#   scripts/fuzz.sh --smoke                                a short run of every target over its seeds
#
# Targets: diagram diagram_page level_build sheets tables templates player_record input_script
# (default: all).
# A long run grows its corpus in build/fuzz/corpus/TARGET (seeded from tests/fuzz/corpus/TARGET),
# keeps its log in build/fuzz/logs/TARGET.log and a crashing input in build/fuzz/findings/TARGET/.
# The last line of each log says how many inputs were tried. Exit 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

all=(diagram diagram_page level_build sheets tables templates player_record input_script)
seconds=3600
jobs=4
smoke=""
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --smoke) smoke=1; shift ;;
    -h|--help) sed -n "2,14p" "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target "${targets[@]/#/fuzz_}"

# Inputs that need more than this are findings too (a diagram that takes seconds to build, a
# table that takes gigabytes): the game reads them at start-up or on the main thread.
limits=(-rss_limit_mb=2048 -timeout=20 -malloc_limit_mb=1024 -print_final_stats=1)

if [ -n "$smoke" ]; then
  # About a minute in all, seeded from the committed corpora only; what it finds is not kept
  # beside the seeds, so a second run starts from the same place.
  per=$(( 60 / ${#targets[@]} ))
  [ "$per" -ge 4 ] || per=4
  failed=()
  for t in "${targets[@]}"; do
    scratch=$(mktemp -d)
    if build/fuzz/tests/fuzz/fuzz_$t "${limits[@]}" -max_total_time="$per" -seed=1 -artifact_prefix="$scratch/" \
         "$scratch" "tests/fuzz/corpus/$t" >"$scratch/log" 2>&1; then
      echo "fuzz smoke: $t: $(grep -Eo '^#[0-9]+' "$scratch/log" | tail -n 1 | tr -d '#') inputs, no finding"
      rm -rf "$scratch"
    else
      echo "fuzz smoke: $t FAILED; log and input in $scratch:" >&2
      grep -E 'ERROR|SUMMARY|Test unit written|^    #[0-9]' "$scratch/log" | head -n 20 >&2
      failed+=("$t")
    fi
  done
  [ ${#failed[@]} -eq 0 ] || { echo "fuzz smoke: findings in ${failed[*]}" >&2; exit 1; }
  exit 0
fi

mkdir -p build/fuzz/logs
run_one() {
  local t="$1" corpus="build/fuzz/corpus/$1" findings="build/fuzz/findings/$1/"
  mkdir -p "$corpus" "$findings"
  if build/fuzz/tests/fuzz/fuzz_$t "${limits[@]}" -max_total_time="$seconds" -artifact_prefix="$findings" \
       "$corpus" "tests/fuzz/corpus/$t" >"build/fuzz/logs/$t.log" 2>&1; then
    echo "fuzz: $t: $(grep -Eo '^#[0-9]+' "build/fuzz/logs/$t.log" | tail -n 1 | tr -d '#') inputs in ${seconds} s, no finding"
  else
    echo "fuzz: $t: FINDING after $(grep -Eo '^#[0-9]+' "build/fuzz/logs/$t.log" | tail -n 1 | tr -d '#') inputs;" \
         "see build/fuzz/logs/$t.log and $findings" >&2
    return 1
  fi
}

status=0
running=0
pids=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit "$status"
