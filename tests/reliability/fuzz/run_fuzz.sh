#!/usr/bin/env bash
# Runs the libFuzzer build of the fuzz target (the fuzz preset) on a corpus
# of its own that grows, the committed seeds beside it.
# Usage: run_fuzz.sh TARGET WORK_DIR [libFuzzer options...]
# Long run: cmake --preset fuzz && cmake --build --preset fuzz &&
#   run_fuzz.sh build/fuzz/tests/reliability/fuzz/number_text_fuzz build/r-fuzz -max_total_time=3600 -jobs=8
set -euo pipefail
target=$(readlink -f "$1")
work=$2
shift 2
seeds=$(cd "$(dirname "$0")/corpus" && pwd)
mkdir -p "$work/corpus" "$work/artifacts"
exec "$target" -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$@" "$work/corpus" "$seeds"
