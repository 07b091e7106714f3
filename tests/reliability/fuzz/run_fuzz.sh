#!/usr/bin/env bash
# Builds the fuzz target with clang (libFuzzer, ASan, UBSan) from the core's
# sources and runs it. Exits 77, which ctest counts as skipped, without clang.
# Usage: run_fuzz.sh SOURCE_DIR WORK_DIR [libFuzzer options...]
# Long run: run_fuzz.sh . build/r-fuzz -max_total_time=3600 -jobs=8
set -euo pipefail
src=$(cd "$1" && pwd)
work=$2
shift 2
command -v clang++ >/dev/null || { echo "clang++ not installed: skipped"; exit 77; }
mkdir -p "$work/corpus" "$work/artifacts"
# clang without its fuzzer runtime (libclang-rt) cannot build the target either.
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
  >"$work/probe.cpp"
clang++ -fsanitize=fuzzer,address,undefined "$work/probe.cpp" -o "$work/probe" 2>/dev/null ||
  { echo "clang has no libFuzzer runtime: skipped"; exit 77; }
target="$work/number_text_fuzz"
sources=("$src"/model/*.cpp "$src"/overlay/*.cpp "$src"/panel/*.cpp "$src"/tests/reliability/fuzz/number_text_fuzz.cpp)
newest=$(ls -t "${sources[@]}" "$src"/model/*.h "$src"/platform/*.h "$src"/tests/double/*.h | head -1)
if [ ! -x "$target" ] || [ "$newest" -nt "$target" ]; then
  clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$src" -I"$src/tests" "${sources[@]}" -o "$target"
fi
cp -n "$src"/tests/reliability/fuzz/corpus/* "$work/corpus/" 2>/dev/null || true
# Our own sequences the fuzzer grows on, the committed seeds beside them.
exec "$target" -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$@" \
  "$work/corpus" "$src/tests/reliability/fuzz/corpus"
