#!/usr/bin/env bash
# Builds every program and runs the whole test suite: the core, the Qt
# program (offscreen and on Xvfb), the Win32 program under Wine, the
# sanitizer build, and the fuzz target under libFuzzer. A preset that finds
# no test, or a test skipped for want of something on the machine, fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh test

presets=(linux windows asan fuzz)
for preset in "${presets[@]}"; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  # A test that did not run fails the run, unless it says why the platform
  # keeps it from running.
  junit=$PWD/build/$preset-tests.xml
  ctest --preset "$preset" --output-junit "$junit"
  python3 tools/check_skips.py "$junit"
done
