# shellcheck shell=bash
# The probe's output as both desktops' benchmark scripts read it; sourced
# by bench/qt/run.sh and bench/win32/run.sh.

# One start's output on stdin as a row of the runs' table:
#   probe_row <round> <name> <how many of the checks, from the first, are the panel's>
# prints "round name painted peak dirty panel overlay"; a program with no
# overlay check counts its panel's time for both.
probe_row() {
  awk -v r="$1" -v n="$2" -v p="$3" '
    /^painted_ms/ {t = $2} /^peak_rss_kb/ {peak = $2} /^private_dirty_kb/ {dirty = $2}
    /^check[0-9]+_first_ms/ {k = substr($1, 6) + 0; if (k <= p) {if ($2 > pa) pa = $2} else {if ($2 > ov) ov = $2}}
    END {if (ov == "") ov = pa; print r, n, t, peak, dirty, pa, ov}'
}

# An idle run's wake-ups on stdin, on one line.
probe_idle() { grep -E '^(woke|idle)' | paste -sd' '; }

# A clicking run's per-click figures on stdin.
probe_clicks() { grep '^click_'; }

# Every program started once (round 0, not counted), then <rounds> rounds
# through the caller's run_one <round> <name>:
#   interleaved_rounds <rounds> <name>...
interleaved_rounds() {
  local rounds=$1 round name
  shift
  for name in "$@"; do run_one 0 "$name"; done
  for round in $(seq "$rounds"); do
    # Each round in its own random order: under Wine a program started right
    # after another one exits starts slower, and a rotation would keep every
    # program after the same one. The order is in the runs' table.
    for name in $(shuf -e "$@"); do
      run_one "$round" "$name"
    done
  done
}
