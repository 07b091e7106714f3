# Sourced by run_scenario.sh for the map-move scenario, on its display: a
# GMT map several screens wide in feh, translucent under the overlay as a
# compositing desktop shows it. Exports VARNHOLT_MAP_DIR (the map and its
# tools' files) and VARNHOLT_MAP_TOOLS for the driver; the pids it started
# go into viewer_pids for the clean-up.
map_dir=$work/map
rm -rf "$map_dir"
mkdir -p "$map_dir"
/usr/bin/python3 "$here/map_tools.py" draw "$map_dir" >/dev/null
export VARNHOLT_MAP_DIR=$map_dir VARNHOLT_MAP_TOOLS=$here/map_tools.py

wait_x() {  # what, then a command that succeeds once it holds
  local what=$1 waited=0
  shift
  until "$@" >/dev/null 2>&1; do
    [ $waited -lt 100 ] || { echo "timed out waiting for $what"; exit 1; }
    sleep 0.1
    waited=$((waited + 1))
  done
}

xcompmgr </dev/null >/dev/null 2>&1 &
viewer_pids=$!
# A compositing manager owns the selection _NET_WM_CM_S0 once it runs.
wait_x "the compositor" /usr/bin/python3 -c '
import ctypes, os, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XGetSelectionOwner.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
d = x.XOpenDisplay(os.environ["DISPLAY"].encode())
sys.exit(0 if d and x.XGetSelectionOwner(d, x.XInternAtom(d, b"_NET_WM_CM_S0", 0)) else 1)'
feh --geometry 1920x1080+0+0 --title map "$map_dir/wide.png" </dev/null >/dev/null 2>&1 &
viewer_pids="$viewer_pids $!"
wait_x "the map on the screen" xdotool search --onlyvisible --name '^map$'
