#!/usr/bin/env bash
# Runs one end-to-end scenario of the Win32 program under Wine, on an own
# Xvfb with openbox, and ends everything it started, also on failure.
#   run_scenario.sh <work dir> <driver.exe> <varnholt.exe> <scenario>
#   run_scenario.sh <work dir> --prepare     makes the Wine prefix only
# VARNHOLT_SCREEN (WxHxD) sets the screen's size, VARNHOLT_DPI the display's
# resolution (in a prefix of its own).
# The scenario start_up_in_place also records the X server's events while the
# program starts, and checks from them where the overlay was first mapped.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../win32/wine_env.sh"
work=$1
mkdir -p "$work"
work=$(cd "$work" && pwd)

# As a Japanese Windows has it: code page 932, which Wine takes from the locale.
locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8' || { echo "the locale ja_JP.UTF-8 is not installed (tools/deps.sh makes it)"; exit 1; }
unset LC_ALL LC_CTYPE LC_MESSAGES LANGUAGE
export LANG=ja_JP.UTF-8
# A display of another DPI has a prefix of its own: the setting is the prefix's.
if [ -n "${VARNHOLT_DPI:-}" ] && [ "${2:-}" != --prepare ]; then
  work=$work/dpi-$VARNHOLT_DPI
  varnholt_wine_init "$work"
  "$WINE64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$VARNHOLT_DPI" /f >/dev/null 2>&1
else
  varnholt_wine_init "$work"
fi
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
  if [ -n "${xev_pid:-}" ]; then kill "$xev_pid" 2>/dev/null; wait "$xev_pid" 2>/dev/null || true; fi
  for pid in ${viewer_pids:-}; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true; done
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
# X's pointer starts at the screen's centre, on the overlay. The driver moves
# Wine's cursor first and X's pointer follows a moment later; a crossing the
# program reads from that moment (a window of its own mapped or restacked)
# carries X's old place, and Wine then moves its cursor back there, under a
# click on its way. A user's pointer has no such lag. Parked on no window,
# X's first place is on none of the program's windows.
xdotool mousemove 0 0
parked=0
until [ "$(xdotool getmouselocation 2>/dev/null | cut -d' ' -f1-2)" = "x:0 y:0" ]; do
  [ $parked -lt 50 ] || { echo "the X pointer did not move to 0,0"; exit 1; }
  sleep 0.1
  parked=$((parked + 1))
done

# The map program the map-move scenario measures on.
if [ "$scenario" = route_across_three_screens ]; then
  source "$here/map_viewer.sh"
fi

winpath() { echo "Z:${1//\//\\}"; }
if [ "$scenario" != start_up_in_place ]; then
  # To a file, not a pipe: the program, left running after a failure for
  # the screenshot, holds its output open as the driver's child.
  out=$work/driver-$scenario.out
  run_driver() {
    status=0
    timeout 180 "$WINE64" "$(winpath "$driver")" "$scenario" "$(winpath "$exe")" >"$out" 2>&1 || status=$?
    tr -d '\r' <"$out"
  }
  run_driver
  # Now and then Wine ends the driver at once, with status 1 and not a word
  # from it or from Wine (seen once in some 300 runs): the start failed, not
  # the scenario. That alone is tried again, in a fresh server; a driver that
  # crashed says so, and is not.
  if [ $status -ne 0 ] && [ ! -s "$out" ]; then
    echo "Wine ended the driver with status $status and no output; once more in a fresh server"
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w 2>/dev/null || true
    varnholt_wine_init "$work"
    run_driver
  fi
  # A driver that ends without its FAIL line (a crash) says so at least by
  # its status.
  [ $status -eq 0 ] || { echo "the driver ended with status $status"; exit $status; }
  exit 0
fi

# Every window made, placed, mapped on the screen, from before the program starts.
xevlog=$work/xev-start_up_in_place.log
stdbuf -oL xev -root -event substructure -event property >"$xevlog" 2>&1 &
xev_pid=$!
waited=0
until grep -q _VARNHOLT_LISTENING "$xevlog" 2>/dev/null; do
  [ $waited -lt 100 ] || { echo "xev did not start"; exit 1; }
  xprop -root -f _VARNHOLT_LISTENING 8s -set _VARNHOLT_LISTENING 1
  sleep 0.1
  waited=$((waited + 1))
done
# To a file: the program, left running, holds a pipe open as the driver's child.
timeout 180 "$WINE64" "$(winpath "$driver")" start_up_in_place "$(winpath "$exe")" >"$work/start_up_in_place.out"
tr -d '\r' <"$work/start_up_in_place.out"
read -r wid x y w h < <(tr -d '\r' <"$work/start_up_in_place.out" | sed -n 's/^overlay: X window \(0x[0-9a-f]*\) at /\1 /p')
python3 "$here/first_map.py" "$xevlog" "$wid" "$x" "$y" "$w" "$h"
