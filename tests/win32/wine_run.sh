#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest (the cross build's emulator).
#   wine_run.sh [--xvfb] <exe> [args]
# The prefix is made once in the build tree (VARNHOLT_WINE_BUILD, or the
# build tree the exe is in); the wineserver stays up between programs and
# ends by itself shortly after the last. --xvfb gives the program an own X
# display with a window manager, for programs that make windows.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine_env.sh"
xvfb=0
if [ "${1:-}" = --xvfb ]; then xvfb=1; shift; fi
exe=$1; shift
# One prefix per build tree: the first directory above the exe with a CMakeCache.txt.
build=${VARNHOLT_WINE_BUILD:-}
if [ -z "$build" ]; then
  build=$(cd "$(dirname "$exe")" && pwd)
  while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
  [ "$build" != / ] || build=$(cd "$(dirname "$exe")" && pwd)
fi
export VARNHOLT_WINESERVER_LINGER=${VARNHOLT_WINESERVER_LINGER:-20}
varnholt_wine_init "$build"
if [ $xvfb = 1 ]; then
  varnholt_xvfb_start
  trap varnholt_desktop_stop EXIT
  # Without a window manager Wine waits 2 s for every managed window it
  # unmaps; openbox answers at once.
  varnholt_wm_start
fi
# Through a file, so that a run can be told to have said nothing at all.
out=$(mktemp)
run() {
  status=0
  "$WINE64" "$exe" "$@" >"$out" 2>&1 || status=$?
  cat "$out"
}
run "$@"
# Now and then Wine ends a program at once, with a failure and not a word
# from it or from Wine (a test program of ours always says something): the
# start failed, not the program. That alone is tried once more.
if [ $status -ne 0 ] && [ ! -s "$out" ]; then
  echo "Wine ended $(basename "$exe") with status $status and no output; once more"
  run "$@"
fi
rm -f "$out"
exit $status
