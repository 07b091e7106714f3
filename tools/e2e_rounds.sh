#!/usr/bin/env bash
# Runs a preset's end-to-end suite N times in a row, as built, stopping at
# the first round that fails, and says how long the rounds took.
#   tools/e2e_rounds.sh <preset> <N> [ctest arguments...]
# e.g. tools/e2e_rounds.sh linux 20, or tools/e2e_rounds.sh windows 5 -R hover
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:?preset (linux or windows)} rounds=${2:?number of rounds}
shift 2
logs=build/$preset-e2e-rounds
mkdir -p "$logs"
start=$(date +%s)
elapsed() { local s=$(( $(date +%s) - start )); printf '%dm%02ds' $((s / 60)) $((s % 60)); }
for ((i = 1; i <= rounds; i++)); do
  log=$logs/round-$i.log
  if ctest --preset "$preset" -L e2e "$@" >"$log" 2>&1; then
    echo "round $i/$rounds passed ($(grep -o 'out of [0-9]*' "$log" | tail -1 | cut -d' ' -f3) tests), $(elapsed) so far, load $(cut -d' ' -f1-3 /proc/loadavg)"
  else
    echo "round $i/$rounds FAILED after $(elapsed); its log: $log"
    grep -E '\*\*\*(Failed|Timeout|Exception)|tests failed out of|did not run|No tests' "$log" || true
    exit 1
  fi
  # A round whose test did not run is no pass.
  if grep -q 'The following tests did not run' "$log"; then
    echo "round $i: some tests did not run:"; sed -n '/did not run/,$p' "$log"; exit 1
  fi
done
echo "$rounds rounds of $preset's e2e suite passed in a row in $(elapsed)"
