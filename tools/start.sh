#!/usr/bin/env bash
# Builds the Linux program and starts it on the current desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh run
cmake --preset linux -DVARNHOLT_TESTS=OFF -DVARNHOLT_BENCH=OFF >/dev/null
cmake --build --preset linux
exec build/linux/platform/qt/varnholt "$@"
