#!/usr/bin/env bash
# Runs the Win32 tests of the given filter in a Wine prefix of their own
# whose display reports the given DPI.
#   dpi_run.sh <dpi> <exe> [gtest args]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine_env.sh"
dpi=$1 exe=$2; shift 2
build=$(cd "$(dirname "$exe")" && pwd)
export VARNHOLT_WINESERVER_LINGER=${VARNHOLT_WINESERVER_LINGER:-20}
varnholt_wine_init "$build/dpi-$dpi"
"$WINE64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
varnholt_xvfb_start
trap varnholt_desktop_stop EXIT
varnholt_wm_start
"$WINE64" "$exe" "$@"
