#!/usr/bin/env bash
# Builds the Linux program and starts it on the current desktop. Its build
# folder is its own (preset start): one without the tests would otherwise be
# what the test presets find.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh run
cmake --preset start >/dev/null
cmake --build --preset start
exec build/start/platform/qt/varnholt "$@"
