#!/usr/bin/env bash
# Start-up, peak memory and idle CPU of the Qt program against two yardsticks,
# on a private Xvfb with openbox: a blank Qt program with two windows of the
# same sizes (the least any such program costs), and the same with one label
# of Japanese text in the program's font (what showing that text costs);
# then the mark-redraw benchmark. Run by hand after building the linux preset:
#   bench/qt/run.sh [build dir, default build/linux]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/linux}")
program=${VARNHOLT_PROGRAM:-$build/platform/qt/varnholt}
blank=$build/bench/qt/blank_qt
probe=$build/bench/qt/start_to_idle
for f in "$program" "$blank" "$probe"; do [ -x "$f" ] || { echo "missing $f" >&2; exit 1; }; done

tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT INT TERM

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp >"$tmp/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")"
mkdir -m 0700 "$tmp/runtime"
export XDG_RUNTIME_DIR=$tmp/runtime HOME=$tmp QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

names=(blank japanese-label varnholt)
command_of() {
  case $1 in
    blank) echo "$blank" ;;
    japanese-label) echo "$blank --japanese-label" ;;
    varnholt) echo "$program" ;;
  esac
}

echo "== start to idle (hyperfine)"
hyperfine -N --warmup 3 --runs 30 --export-markdown "$tmp/hyperfine.md" \
  -n blank "$probe -- $(command_of blank)" \
  -n japanese-label "$probe -- $(command_of japanese-label)" \
  -n varnholt "$probe -- $(command_of varnholt)"
cat "$tmp/hyperfine.md"

# Interleaved, so a change in the machine's load touches all three alike.
echo "== start to idle and peak RSS as the probe sees them (median of 15)"
for _ in $(seq 15); do
  for name in "${names[@]}"; do
    # shellcheck disable=SC2046  # the command's words are meant to split
    "$probe" -- $(command_of "$name") >>"$tmp/$name.txt"
  done
done
for name in "${names[@]}"; do
  ms=$(awk '/start_to_idle_ms/ {print $2}' "$tmp/$name.txt" | sort -n | sed -n 8p)
  kb=$(awk '/peak_rss_kb/ {print $2}' "$tmp/$name.txt" | sort -n | sed -n 8p)
  echo "$name: start to idle ${ms} ms, peak RSS ${kb} kB"
done

echo "== peak RSS (/usr/bin/time -v over the whole run, median of 5)"
for name in "${names[@]}"; do
  for _ in $(seq 5); do
    # shellcheck disable=SC2046
    /usr/bin/time -v "$probe" -- $(command_of "$name") 2>&1 >/dev/null | awk '/Maximum resident/ {print $NF}'
  done | sort -n | sed -n 3p | sed "s/^/$name: maximum resident set size (kB) /"
done

echo "== CPU and wake-ups over 10 s idle, both windows up: focus in the entry box (its caret blinks), then in another program's window"
"$probe" --idle 10 -- "$program" | grep idle_
"$probe" --idle 10 --focus-away -- "$program" | grep idle_

if [ -x "$build/bench/qt/redraw_bench" ]; then
  echo "== RedrawAllMarks on the overlay's image"
  "$build/bench/qt/redraw_bench"
fi
