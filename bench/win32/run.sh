#!/usr/bin/env bash
# Start to idle, peak memory and size of the Win32 program against a blank
# Win32 program with two windows of the same sizes, built with the same flags,
# and against the same with one Japanese label in the program's font,
# under Wine on a private Xvfb with openbox and a running wineserver; then
# RedrawAllMarks with 10^4 route points on the real surface. Run by hand:
#   bench/win32/run.sh [build dir, default build/windows-bench]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/windows-bench}
cmake --preset windows -B "$build" -DVARNHOLT_BENCH=ON -DVARNHOLT_TESTS=OFF >/dev/null
cmake --build "$build" -j8 >/dev/null
build=$(realpath "$build")
source tests/win32/wine_env.sh

program=$build/platform/win32/varnholt.exe
blank=$build/bench/win32/blank_win32.exe
label=$build/bench/win32/blank_label_win32.exe
probe=$build/bench/win32/start_to_idle_win32.exe
redraw=$build/bench/win32/redraw_bench_win32.exe

trap varnholt_wine_stop EXIT INT TERM
varnholt_wine_init "$build"
varnholt_xvfb_start
varnholt_wm_start
# Forward slashes: hyperfine reads backslashes as escapes.
winpath() { echo "Z:$1"; }
# Warm the wineserver and the file cache.
"$WINE64" "$(winpath "$probe")" "$(winpath "$blank")" 3 >/dev/null

# Start to painted, from the launch of wine64 until the X server shows both
# windows' designed content: the panel's blue, the readout's "0" on its
# face and the overlay's background (1920 x 1080 screen). A Linux program.
painted=$build/start_to_painted
cc -O2 -o "$painted" bench/win32/start_to_painted.c -lX11
panel_blue=(--pixel 30,60,0000ff) overlay_back=(--pixel 40,200,c0ffff)
readout=(--pixel 637,81,f5f5f5 --ink 635,79,73,17,000000)
paint_of() {
  case $1 in
    blank) "$painted" "${panel_blue[@]}" "${overlay_back[@]}" -- "$WINE64" "$blank" ;;
    label) "$painted" "${panel_blue[@]}" "${overlay_back[@]}" -- "$WINE64" "$label" ;;
    *) "$painted" "${panel_blue[@]}" "${readout[@]}" "${overlay_back[@]}" -- "$WINE64" "$program" ;;
  esac
}
echo "== start to painted, first (cold) start of each, then 20 interleaved triples: ratios min / median / max"
for name in varnholt blank label; do echo "$name cold: $(paint_of $name) ms"; done
for _ in $(seq 20); do echo "$(paint_of blank) $(paint_of label) $(paint_of varnholt)"; done | awk '
  { b[NR] = $1; l[NR] = $2; v[NR] = $3; rb[NR] = $3 / $1; rl[NR] = $3 / $2 }
  function stats(a, n,   i, j, t) {
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return sprintf("%.2f / %.2f / %.2f", a[1], a[int((n + 1) / 2)], a[n])
  }
  END {
    n = NR
    print "blank ms: " stats(b, n); print "label ms: " stats(l, n); print "varnholt ms: " stats(v, n)
    print "varnholt / blank: " stats(rb, n); print "varnholt / label: " stats(rl, n)
  }'

echo "== start to idle and peak working set, as the probe sees them (20 runs each)"
exe_of() { case $1 in blank) echo "$blank" ;; label) echo "$label" ;; *) echo "$program" ;; esac; }
for name in blank label varnholt; do
  exe=$(exe_of $name)
  echo "$name: $("$WINE64" "$(winpath "$probe")" "$(winpath "$exe")" 20 | tail -1)"
done

echo "== start to idle with the probe's own start (hyperfine)"
hyperfine -N --warmup 3 --runs 20 \
  -n blank "$WINE64 $(winpath "$probe") $(winpath "$blank")" \
  -n label "$WINE64 $(winpath "$probe") $(winpath "$label")" \
  -n varnholt "$WINE64 $(winpath "$probe") $(winpath "$program")"

echo "== peak RSS of the Wine process (/usr/bin/time, its whole life, median of 5)"
for name in blank label varnholt; do
  exe=$(exe_of $name) cls=BlankPanel
  [ $name = varnholt ] && cls=VarnholtPanel
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f %M -o "$build/peak.txt" "$WINE64" "$exe" &
    t=$!
    "$WINE64" "$(winpath "$probe")" --close "$cls"
    wait $t
    cat "$build/peak.txt"
  done | sort -n | sed -n 3p | sed "s/^/$name: /; s/$/ kB/"
done

echo "== size"
for exe in "$blank" "$label" "$program"; do
  stripped=$(mktemp)
  x86_64-w64-mingw32-strip -o "$stripped" "$exe"
  echo "$(basename "$exe"): $(stat -c %s "$exe") bytes as built, $(stat -c %s "$stripped") stripped"
  rm -f "$stripped"
done

echo "== RedrawAllMarks on the DIB surface"
"$WINE64" "$(winpath "$redraw")"
