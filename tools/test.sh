#!/usr/bin/env bash
# Builds every program and runs the whole test suite: the core, the Qt
# program (offscreen and on Xvfb), the Win32 program under Wine, the
# sanitizer build, and the fuzz target under libFuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh test

presets=(linux windows asan fuzz)
for preset in "${presets[@]}"; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
