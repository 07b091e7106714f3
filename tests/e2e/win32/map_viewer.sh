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
wait_x "the compositor" /usr/bin/python3 "$here/map_tools.py" compositing
feh --geometry 1920x1080+0+0 --title map "$map_dir/wide.png" </dev/null >/dev/null 2>&1 &
viewer_pids="$viewer_pids $!"
wait_x "the map on the screen" xdotool search --onlyvisible --name '^map$'
