#!/usr/bin/env bash
# Screenshots of the running Win32 program under Wine in Xvfb, with a
# measurement on screen: first as the X server shows the windows' own
# colors, then under xcompmgr with the overlay blended at 100/255.
# Run by hand:  tests/e2e/win32/screenshot.sh <build dir> [output dir]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../win32/wine_env.sh"
build=$(cd "${1:?build dir}" && pwd)
out=$(mkdir -p "${2:-$build}" && cd "${2:-$build}" && pwd)
work=$build/tests/e2e/win32
driver=$work/varnholt_e2e_driver.exe
exe=$build/platform/win32/varnholt.exe

pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  varnholt_wine_stop
}
trap cleanup EXIT

varnholt_wine_init "$work"
varnholt_xvfb_start
varnholt_wm_start
winpath() { echo "Z:${1//\//\\}"; }
"$WINE64" "$(winpath "$driver")" pose "$(winpath "$exe")"

import -window root "$out/varnholt-win32.png"
echo "$out/varnholt-win32.png"

# Under a compositor the overlay's pixel at (5,5) of its client turns from
# its own color into the blend; wait for that, bounded.
xcompmgr >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 1 100); do
  import -window root "$out/varnholt-win32-composited.png"
  px=$(convert "$out/varnholt-win32-composited.png" -format '%[pixel:p{40,200}]' info:)
  [ "$px" != "srgb(192,255,255)" ] && break
  sleep 0.1
done
echo "$out/varnholt-win32-composited.png (overlay pixel: $px)"
