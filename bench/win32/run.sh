#!/usr/bin/env bash
# Start to painted (from the launch of wine64), peak and private memory of
# the Win32 program under Wine against its yardsticks, in interleaved rounds,
# on a private Xvfb with openbox and a running wineserver; then its idle
# wake-ups, where its memory goes beyond the floor, the route click inside
# it, its size and RedrawAllMarks on the real surface. Run by hand:
#   bench/win32/run.sh [build dir, default build/windows-bench] [rounds, default 20]
# The probe is a Linux program, built from the core preset unless
# build/linux has it; kruler (Debian) is the peer, installed here if it can
# be and left out when absent.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=bench/painted/summary.sh
source bench/painted/summary.sh
if ! command -v kruler >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq kruler >/dev/null 2>&1 || true
fi
build=${1:-build/windows-bench}
rounds=${2:-20}
cmake --preset windows -B "$build" -DVARNHOLT_BENCH=ON -DVARNHOLT_TESTS=OFF >/dev/null
cmake --build "$build" -j6 >/dev/null
build=$(realpath "$build")
probe=$PWD/build/linux/bench/painted/painted
if [ ! -x "$probe" ]; then
  cmake --preset core >/dev/null && cmake --build --preset core --target painted >/dev/null
  probe=$PWD/build/core/bench/painted/painted
fi
# shellcheck source=tests/win32/wine_env.sh
source tests/win32/wine_env.sh

program=$build/platform/win32/varnholt.exe
no_manifest=$build/bench/win32/varnholt_no_manifest.exe
blank=$build/bench/win32/blank_win32.exe
floor=$build/bench/win32/floor_drawtext.exe
floor_controls=$build/bench/win32/floor_controls.exe
floor_layered=$build/bench/win32/floor_layered.exe
redraw=$build/bench/win32/redraw_bench_win32.exe

# The clicks run with HOME moved to the private folder, where a per-user
# interpreter (pyenv's shims) finds no installation: Debian's is used.
system_python=/usr/bin/python3
[ -x "$system_python" ] || system_python=$(command -v python3)
tmp=$(mktemp -d)
finish() {
  varnholt_wine_stop
  rm -rf "$tmp"
}
trap finish EXIT INT TERM
varnholt_wine_init "$build"
varnholt_xvfb_start
varnholt_wm_start
export HOME=$tmp XDG_RUNTIME_DIR=$tmp QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS

# What each program is meant to show, at root pixels under openbox's default
# frames: the panel's blue at both ends and the readout "0" (black on the
# system's label colour), then the overlay's background near two corners.
# The blank program shows the same colours and no text; kruler its ruler
# face and the figure "100".
# shellcheck disable=SC2054  # the commas are inside the probe's arguments
panel=(--pixel 30,88,0000ff --pixel 1890,88,0000ff --ink 635,79,73,17,000000,f5f5f5,8)
# shellcheck disable=SC2054
overlay=(--pixel 27,141,c0ffff --pixel 1894,1034,c0ffff)
# The floor's two variants tell what real controls with common controls, and
# the overlay's translucency, cost.
names=(blank floor floor_controls floor_layered varnholt no_manifest)
command -v kruler >/dev/null && names+=(kruler)
# An earlier build of the program, VARNHOLT_BEFORE=path to its exe, measured
# as one more yardstick in the same rounds: what a change saved.
[ -n "${VARNHOLT_BEFORE:-}" ] && names+=(before)
checks_of() {
  case $1 in
    blank) echo "${panel[@]:0:4}" "${overlay[@]}" ;;
    kruler) echo --pixel 275,35,e1b860 --pixel 800,35,e1b860 --ink 350,31,40,14,000000,e1b860,8 ;;
    *) echo "${panel[@]}" "${overlay[@]}" ;;
  esac
}
panel_checks_of() { case $1 in blank) echo 2 ;; *) echo 3 ;; esac; }
command_of() {
  case $1 in
    blank) echo "$WINE64 $blank" ;;
    floor) echo "$WINE64 $floor" ;;
    floor_controls) echo "$WINE64 $floor_controls" ;;
    floor_layered) echo "$WINE64 $floor_layered" ;;
    varnholt) echo "$WINE64 $program" ;;
    no_manifest) echo "$WINE64 $no_manifest" ;;
    before) echo "$WINE64 $VARNHOLT_BEFORE" ;;
    kruler) command -v kruler ;;
  esac
}

# One start; appends "round name painted peak dirty panel overlay".
run_one() {
  local round=$1 name=$2 out
  shift 2
  # shellcheck disable=SC2046  # the checks' and the command's words are meant to split
  out=$("$probe" $(checks_of "$name") "$@" -- $(command_of "$name")) || { echo "$name failed" >&2; return 1; }
  probe_row "$round" "$name" "$(panel_checks_of "$name")" <<<"$out" >>"$tmp/runs.tsv"
}

echo "== load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
echo "== first start with no wineserver running (it and Wine's services start with it)"
for name in blank floor varnholt; do
  "$WINESERVER" -k >/dev/null 2>&1 || true
  "$WINESERVER" -w >/dev/null 2>&1 || true
  run_one cold "$name"
  grep "^cold $name " "$tmp/runs.tsv" | awk '{printf "%s: start to painted %.1f ms, peak RSS %d kB, private dirty %d kB\n", $2, $3, $4, $5}'
done
# From here on a persistent wineserver, as the tests run it.
"$WINESERVER" -p >/dev/null 2>&1 || true
"$WINE64" cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
interleaved_rounds "$rounds" "${names[@]}"
echo "== load after: $(cut -d' ' -f1-3 /proc/loadavg)"
grep -v '^cold' "$tmp/runs.tsv" >"$tmp/warm.tsv"
python3 bench/painted/ratios.py "$tmp/warm.tsv" varnholt

echo
echo "== where the memory goes (Rss and private dirty by mapping, kB, after start-up)"
for name in floor floor_controls varnholt no_manifest; do run_one smaps $name --smaps "$tmp/$name.smaps"; done
echo "the program against the floor:"
python3 bench/painted/smaps_diff.py "$tmp/floor.smaps" "$tmp/varnholt.smaps" 20
echo
echo "the floor with one control of each class and common controls initialised, against the floor:"
python3 bench/painted/smaps_diff.py "$tmp/floor.smaps" "$tmp/floor_controls.smaps" 10
echo
echo "the program against itself built without the manifest:"
python3 bench/painted/smaps_diff.py "$tmp/no_manifest.smaps" "$tmp/varnholt.smaps" 10
echo
echo "Wine's own processes beside the program (shared by every program of the prefix, not counted above):"
for p in $(pgrep -d' ' -f 'wineserver|\.exe' || true); do
  { grep -qz "^WINEPREFIX=$WINEPREFIX\$" "/proc/$p/environ" &&
    echo "  $(tr '\0' ' ' <"/proc/$p/cmdline" | cut -c1-60): $(awk '/VmRSS/ {print $2}' "/proc/$p/status") kB resident, $(awk '/Private_Dirty/ {print $2}' "/proc/$p/smaps_rollup") kB private dirty"; } 2>/dev/null || true
done

echo
echo "== the peak across a minimise and restore of the panel (kB): the program with 10^4 route points, the floor with real controls"
for round in 1 2 3; do
  for name in $(shuf -e varnholt floor_controls); do
    case $name in varnholt) args="10000 Varnholt" ;; *) args="0 Floor" ;; esac
    # shellcheck disable=SC2046
    "$probe" $(checks_of "$name") --then "$system_python $PWD/bench/painted/restore.py $args" -- $(command_of "$name") |
      awk -v n="$name" '/_kb peak/ {printf "%s %s: peak %s, resident %s\n", n, $1, $3, $5}'
  done
done

echo
echo "== wake-ups over 10 s idle, both windows up"
# shellcheck disable=SC2046
echo "focus in the entry box (as started): $("$probe" $(checks_of varnholt) --idle 10 -- "$WINE64" "$program" | probe_idle)"
# shellcheck disable=SC2046
echo "focus on the unit selector (Tab): $("$probe" $(checks_of varnholt) --idle 10 --before-idle 'xdotool key Tab' -- "$WINE64" "$program" | probe_idle)"
# shellcheck disable=SC2046
echo "the same, the pointer resting on the overlay, the loupe shown: $("$probe" $(checks_of varnholt) --idle 10 --before-idle 'xdotool key Tab mousemove 700 600' -- "$WINE64" "$program" | probe_idle)"

echo
echo "== the route click inside the program (CPU of its threads per click; the wineserver's share not counted)"
# shellcheck disable=SC2046
"$probe" $(checks_of varnholt) --then "$system_python $PWD/bench/painted/clicks.py 100" -- "$WINE64" "$program" | probe_clicks

echo
echo "== size"
for exe in "$blank" "$floor" "$program" "$no_manifest"; do
  stripped=$(mktemp)
  x86_64-w64-mingw32-strip -o "$stripped" "$exe"
  echo "$(basename "$exe"): $(stat -c %s "$exe") bytes as built, $(stat -c %s "$stripped") stripped"
  rm -f "$stripped"
done

echo
echo "== RedrawAllMarks on the DIB surface"
"$WINE64" "$redraw"
