#!/usr/bin/env bash
# Runs README's two commands, in README's order, on a fresh clone of this
# commit, and fails unless every preset of tools/test.sh ran each test it
# defines: the count a preset defines is taken from a second fresh clone
# where that preset alone is configured and built. Slow: two clones, every
# preset built twice, the whole suite run once.
#   tools/check_readme_commands.sh [work dir, default: a new one under /tmp]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$repo" rev-parse HEAD)
work=${1:-$(mktemp -d /tmp/varnholt-readme-XXXXXX)}
mkdir -p "$work"
work=$(cd "$work" && pwd)
echo "work: $work (commit $commit)"

clone() {
  git clone -q --no-hardlinks "$repo" "$1"
  git -C "$1" checkout -q --detach "$commit"
}

# The commands this check runs are README's first block, in its order.
commands=$(awk '/^```sh$/ { on = 1; next } /^```$/ && on { exit } on' "$repo/README.md" | sed 's/ *#.*//')
if [ "$commands" != $'bash tools/start.sh\nbash tools/test.sh' ]; then
  echo "README's first commands are no longer the ones this check runs:"; echo "$commands"; exit 1
fi

pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# -- 1. bash tools/start.sh: on a private Xvfb, ended once its panel shows.
clone "$work/fresh"
cd "$work/fresh"
numfile=$work/display
: >"$numfile"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$numfile" </dev/null >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q '^[0-9]' "$numfile" && break; sleep 0.1; done
grep -q '^[0-9]' "$numfile" || { echo "Xvfb did not start"; exit 1; }
runtime=$work/runtime
mkdir -m 700 -p "$runtime"
DISPLAY=:$(head -1 "$numfile") XDG_RUNTIME_DIR=$runtime bash tools/start.sh >"$work/start.log" 2>&1 &
start_pid=$!
pids+=($start_pid)
# start.sh builds first; the panel's window shows once the program runs.
for _ in $(seq 1800); do
  DISPLAY=:$(head -1 "$numfile") xdotool search --name '^Varnholt$' >/dev/null 2>&1 && break
  kill -0 "$start_pid" 2>/dev/null || { echo "tools/start.sh ended before its panel showed:"; tail -20 "$work/start.log"; exit 1; }
  sleep 0.5
done
DISPLAY=:$(head -1 "$numfile") xdotool search --name '^Varnholt$' >/dev/null 2>&1 ||
  { echo "no panel 15 minutes after tools/start.sh"; tail -20 "$work/start.log"; exit 1; }
echo "tools/start.sh: the program runs; ending it"
kill "$start_pid"
wait "$start_pid" 2>/dev/null || true
cleanup
pids=()

# -- 2. bash tools/test.sh, in the same clone.
echo "tools/test.sh: running (log: $work/test.log)"
bash tools/test.sh >"$work/test.log" 2>&1 || { echo "tools/test.sh failed:"; tail -30 "$work/test.log"; exit 1; }

# -- 3. What each preset ran, against what it defines.
eval "$(grep '^presets=' tools/test.sh)"
clone "$work/defined"
status=0
for preset in "${presets[@]}"; do
  # Its ctest summary: "... tests failed out of N", less the tests that did not run.
  section=$(awk -v p="== $preset" '$0 == p { on = 1; next } /^== / { on = 0 } on' "$work/test.log")
  ran=$( (grep -o 'tests failed out of [0-9]*' <<<"$section" || true) | tail -1 | awk '{ print $NF }')
  notrun=$(sed -n '/The following tests did not run/,/^$/p' <<<"$section" | grep -c '^[[:space:]]*[0-9]* - ' || true)
  ran=$(( ${ran:-0} - notrun ))
  (cd "$work/defined" && cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j 6 >/dev/null) ||
    { echo "$preset: the fresh configure and build failed"; status=1; continue; }
  defined=$(cd "$work/defined" && ctest --preset "$preset" -N | sed -n 's/^Total Tests: //p')
  if [ "${defined:-0}" -gt 0 ] && [ "$ran" -ge "$defined" ]; then
    echo "$preset: ran $ran of the $defined tests it defines"
  else
    echo "$preset: ran $ran of the ${defined:-?} tests it defines: FAILED"
    status=1
  fi
done
[ $status = 0 ] && echo "README's commands run every test of every preset"
exit $status
