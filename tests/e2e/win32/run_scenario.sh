#!/usr/bin/env bash
# Runs one end-to-end scenario of the Win32 program under Wine, on an own
# Xvfb with openbox, and ends everything it started, also on failure.
#   run_scenario.sh <work dir> <driver.exe> <varnholt.exe> <scenario>
#   run_scenario.sh <work dir> --prepare     makes the Wine prefix only
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../win32/wine_env.sh"
work=$1
mkdir -p "$work"
work=$(cd "$work" && pwd)

varnholt_wine_init "$work"
if [ "${2:-}" = --prepare ]; then
  # The first session of a new prefix finishes Wine's own set-up; let it end
  # here rather than inside a scenario's start-up.
  varnholt_xvfb_start
  "$WINE64" cmd /c exit >/dev/null 2>&1 || true
  "$WINESERVER" -k >/dev/null 2>&1 || true
  "$WINESERVER" -w
  varnholt_wine_stop
  exit 0
fi
driver=$(realpath "$2") exe=$(realpath "$3") scenario=$4

cleanup() {
  local status=$?
  # Whoever reads our output may be gone; the clean-up must still run.
  trap '' PIPE
  local shot=
  if [ $status -ne 0 ] && [ -n "${DISPLAY:-}" ]; then
    import -window root "$work/failed-$scenario.png" 2>/dev/null && shot=$work/failed-$scenario.png
  fi
  varnholt_wine_stop
  # The next scenario must not meet this server on its way out.
  "$WINESERVER" -w 2>/dev/null || true
  [ -n "$shot" ] && echo "screen at the failure: $shot"
  exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

varnholt_xvfb_start
# The panel has a title bar, and minimising goes through the window manager.
varnholt_wm_start

winpath() { echo "Z:${1//\//\\}"; }
timeout 180 "$WINE64" "$(winpath "$driver")" "$scenario" "$(winpath "$exe")"
