#!/usr/bin/env bash
# Runs the Win32 tests of the given filter in a Wine prefix of their own that
# sees only Droid Sans Fallback, a Japanese face without digits or Latin
# letters, and DejaVu Sans, which has those and no Japanese: as a Debian
# system has it with Ghostscript's fonts and no other Japanese font.
#   faces_run.sh <exe> [gtest args]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine_env.sh"
exe=$1; shift
build=$(cd "$(dirname "$exe")" && pwd)/faces-droid
mkdir -p "$build"
for dir in /usr/share/fonts/truetype/droid /usr/share/fonts/truetype/dejavu; do
  [ -d "$dir" ] || { echo "faces_run: $dir missing (tools/deps.sh installs it)" >&2; exit 1; }
done
cat >"$build/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/droid</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$build/fontconfig-cache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$build/fonts.conf"
export VARNHOLT_WINESERVER_LINGER=${VARNHOLT_WINESERVER_LINGER:-20}
varnholt_wine_init "$build"
varnholt_xvfb_start
trap varnholt_desktop_stop EXIT
varnholt_wm_start
"$WINE64" "$exe" "$@"
