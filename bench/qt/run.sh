#!/usr/bin/env bash
# Start to painted, peak and private memory of the Qt program against its
# yardsticks, on a private Xvfb with openbox, taken in interleaved rounds;
# then its idle wake-ups, RedrawAllMarks on the overlay's surface and the
# route click inside the program.
# Run by hand after building the linux preset:
#   bench/qt/run.sh [build dir, default build/linux] [rounds, default 20]
# The peer, kruler, comes from Debian: installed here if it can be, and left
# out when absent.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=bench/painted/summary.sh
source bench/painted/summary.sh
build=$(realpath "${1:-build/linux}")
rounds=${2:-20}
program=${VARNHOLT_PROGRAM:-$build/platform/qt/varnholt}
probe=$build/bench/painted/painted
for f in "$program" "$probe" "$build"/bench/qt/{blank_qt,floor_widgets,floor_gui}; do
  [ -x "$f" ] || { echo "missing $f" >&2; exit 1; }
done
if ! command -v kruler >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq kruler >/dev/null 2>&1 || true
fi

# The clicks run with HOME moved to the private folder, where a per-user
# interpreter (pyenv's shims) finds no installation: Debian's is used.
system_python=/usr/bin/python3
[ -x "$system_python" ] || system_python=$(command -v python3)
tmp=$(mktemp -d)
# The runtime directory in memory, as logind's /run/user/UID is on a real
# desktop: the program's single-instance lock lives there, and Qt syncs
# it to disk as it takes it, which on a disk costs 1-3 ms a start that no
# user pays.
runtime=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
chmod 0700 "$runtime"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp" "$runtime"
}
trap cleanup EXIT INT TERM

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp >"$tmp/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$tmp/display")"
export DISPLAY
export XDG_RUNTIME_DIR=$runtime HOME=$tmp QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

# What each program is meant to show, at root pixels under openbox's default
# frames, where every one of them puts its windows: the panel's blue at both
# ends and the readout "0" (black on the system's label colour), then the
# overlay's background near two corners. The blank program shows only the
# default window colour. kruler shows its ruler face and the figure "100".
# shellcheck disable=SC2054  # the commas are inside the probe's arguments
panel=(--pixel 26,86,0000ff --pixel 1898,86,0000ff --ink 633,77,73,17,000000,efefef,8)
# shellcheck disable=SC2054
overlay=(--pixel 27,141,c0ffff --pixel 1897,1037,c0ffff)
names=(blank floor_widgets floor_gui varnholt)
command -v kruler >/dev/null && names+=(kruler)
# An earlier build of the program, VARNHOLT_BEFORE=path, measured as one
# more yardstick: the ratios then show what a change saved.
[ -n "${VARNHOLT_BEFORE:-}" ] && names+=(before)
checks_of() {
  case $1 in
    blank) echo --pixel 26,86,efefef --pixel 1898,86,efefef --pixel 27,141,efefef --pixel 1897,1037,efefef ;;
    kruler) echo --pixel 275,35,e1b860 --pixel 800,35,e1b860 --ink 350,31,40,14,000000,e1b860,8 ;;
    *) echo "${panel[@]}" "${overlay[@]}" ;;
  esac
}
# How many of the checks, from the first, are the panel's; the rest are the
# overlay's.
panel_checks_of() { case $1 in blank) echo 2 ;; kruler) echo 3 ;; *) echo 3 ;; esac; }
command_of() {
  case $1 in
    blank) echo "$build/bench/qt/blank_qt" ;;
    floor_widgets|floor_gui) echo "$build/bench/qt/$1" ;;
    varnholt) echo "$program" ;;
    before) echo "$VARNHOLT_BEFORE" ;;
    kruler) command -v kruler ;;
  esac
}

# One start; appends "round name painted peak dirty panel overlay".
run_one() {
  local round=$1 name=$2 out
  # shellcheck disable=SC2046  # the checks' words are meant to split
  out=$("$probe" $(checks_of "$name") -- $(command_of "$name")) || { echo "$name failed" >&2; return 1; }
  probe_row "$round" "$name" "$(panel_checks_of "$name")" <<<"$out" >>"$tmp/runs.tsv"
}

echo "== load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
interleaved_rounds "$rounds" "${names[@]}"
echo "== load after: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 bench/painted/ratios.py "$tmp/runs.tsv" varnholt

echo
echo "== wake-ups over 10 s idle, both windows up"
# shellcheck disable=SC2046
echo "focus in the entry box (as started): $("$probe" $(checks_of varnholt) --idle 10 -- "$program" | probe_idle)"
# shellcheck disable=SC2046
echo "focus on the unit selector (Tab): $("$probe" $(checks_of varnholt) --idle 10 --before-idle 'xdotool key Tab' -- "$program" | probe_idle)"
# shellcheck disable=SC2046
echo "the same, the pointer resting on the overlay, the loupe shown: $("$probe" $(checks_of varnholt) --idle 10 --before-idle 'xdotool key Tab mousemove 700 600' -- "$program" | probe_idle)"

if [ -x "$build/bench/qt/redraw_bench" ]; then
  echo
  echo "== RedrawAllMarks on the overlay's image, restore and Back at 10^4 points, 50 single runs, min / median / max"
  "$build/bench/qt/redraw_bench" --benchmark_filter='RedrawAllMarks|Restore|Back' --benchmark_min_time=1e-9 \
    --benchmark_repetitions=50 --benchmark_format=json 2>/dev/null >"$tmp/redraw.json"
  python3 - "$tmp/redraw.json" <<'EOF'
import json, statistics, sys
from collections import defaultdict
times = defaultdict(list)
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration":
        times[b["run_name"]].append(b["real_time"])
for name, t in times.items():
    t.sort()
    print(f"{name}: {t[0]:.2f} / {statistics.median(t):.2f} / {t[-1]:.2f} ms ({len(t)} runs)")
EOF
fi

if [ -x "$build/bench/qt/redraw_bench" ]; then
  echo
  echo "== the route click and its sum inside the program's code, on this X server"
  "$build/bench/qt/redraw_bench" --benchmark_filter='RouteClick|RouteSum' 2>/dev/null | grep BM_
  echo
  echo "== a pointer move with the loupe shown at 10^4 points: the rule, the capture, the repaint (CPU column)"
  "$build/bench/qt/redraw_bench" --benchmark_filter='LoupeMove' 2>/dev/null | grep BM_
fi

echo
echo "== the route click inside the running program, as xdotool makes it (CPU of its threads per click)"
# shellcheck disable=SC2046
"$probe" $(checks_of varnholt) --then "$system_python $PWD/bench/painted/clicks.py 100" -- "$program" | probe_clicks
