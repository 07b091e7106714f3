# Wine and Xvfb for the Win32 program's tests. Source it, then call:
#   varnholt_wine_init <build-dir>   fresh prefix under <build-dir>/wine-prefix (made once,
#                                    under a lock), a persistent wineserver; exports WINE64,
#                                    WINEPREFIX, WINEARCH, WINEDEBUG, WINEDLLOVERRIDES
#   varnholt_xvfb_start              an own Xvfb on a free display; exports DISPLAY
#   varnholt_wine_run <exe> [args]   runs a Windows program in the prefix
#   varnholt_wm_start                openbox on that display, once it manages windows
#   varnholt_desktop_stop            ends the window manager and the Xvfb, not the wineserver
#   varnholt_wine_stop               ends the wineserver and the Xvfb this shell started
# The caller keeps its own trap, e.g. trap varnholt_wine_stop EXIT.
# VARNHOLT_WINEDEBUG, when set, is Wine's WINEDEBUG (e.g. +cursor to trace the pointer).

varnholt_find_wine64() {
  local w
  for w in "${WINE64:-}" /usr/lib/wine/wine64 "$(command -v wine64 2>/dev/null)"; do
    if [ -n "$w" ] && [ -x "$w" ]; then echo "$w"; return 0; fi
  done
  echo "wine_env: no wine64 found (Debian: apt-get install wine64)" >&2
  return 1
}

varnholt_find_wineserver() {
  local w
  for w in /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver "$(command -v wineserver 2>/dev/null)"; do
    if [ -n "$w" ] && [ -x "$w" ]; then echo "$w"; return 0; fi
  done
  return 1
}

varnholt_wine_init() {
  local build=${1:?build directory}
  mkdir -p "$build"
  build=$(cd "$build" && pwd)
  WINE64=$(varnholt_find_wine64) || return 1
  WINESERVER=$(varnholt_find_wineserver) || return 1
  export WINE64 WINESERVER
  export WINEPREFIX="$build/wine-prefix"
  export WINEARCH=win64
  export WINEDEBUG=${VARNHOLT_WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # Several tests may start at once: only one makes the prefix.
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.varnholt-ready" ]; then
      rm -rf "$WINEPREFIX"
      DISPLAY= "$WINE64" wineboot --init >/dev/null 2>&1 || true
      "$WINESERVER" -w
      [ -f "$WINEPREFIX/system.reg" ] || { echo "wine_env: wineboot failed" >&2; exit 1; }
      touch "$WINEPREFIX/.varnholt-ready"
    fi
  ) 9>"$build/wine-prefix.lock" || return 1
  # A persistent server makes later starts take a fraction of a second.
  # VARNHOLT_WINESERVER_LINGER=<s> lets it end by itself that long after
  # its last program, for callers that cannot stop it at the end.
  "$WINESERVER" "-p${VARNHOLT_WINESERVER_LINGER:-}" </dev/null >/dev/null 2>&1 || true
  # Wine's services start with the first program and inherit its output;
  # under ctest they would hold the test's pipe open. Start them here, on
  # /dev/null, so later programs find them running.
  "$WINE64" cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
}

varnholt_wine_run() {
  "$WINE64" "$@"
}

# Xvfb picks a free display number itself (-displayfd), which is safe while
# other test runs start their own servers at the same time, and writes it
# once it accepts connections.
varnholt_xvfb_start() {
  local numfile waited=0
  numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${VARNHOLT_SCREEN:-1920x1080x24}" -nolisten tcp -noreset \
    3>"$numfile" </dev/null >/dev/null 2>&1 &
  VARNHOLT_XVFB_PID=$!
  while [ $waited -lt 100 ]; do
    if grep -q '^[0-9]' "$numfile" 2>/dev/null; then
      export DISPLAY=":$(head -1 "$numfile")"
      rm -f "$numfile"
      return 0
    fi
    kill -0 "$VARNHOLT_XVFB_PID" 2>/dev/null || break
    sleep 0.1
    waited=$((waited + 1))
  done
  rm -f "$numfile"
  kill "$VARNHOLT_XVFB_PID" 2>/dev/null
  wait "$VARNHOLT_XVFB_PID" 2>/dev/null
  VARNHOLT_XVFB_PID=
  echo "wine_env: could not start Xvfb" >&2
  return 1
}

varnholt_wm_start() {
  openbox --sm-disable >/dev/null 2>&1 </dev/null &
  VARNHOLT_WM_PID=$!
  local waited=0
  while [ $waited -lt 100 ]; do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$VARNHOLT_WM_PID" 2>/dev/null || break
    sleep 0.1
    waited=$((waited + 1))
  done
  echo "wine_env: openbox did not start" >&2
  return 1
}

varnholt_desktop_stop() {
  if [ -n "${VARNHOLT_WM_PID:-}" ]; then
    kill "$VARNHOLT_WM_PID" 2>/dev/null || true
    wait "$VARNHOLT_WM_PID" 2>/dev/null || true
    VARNHOLT_WM_PID=
  fi
  if [ -n "${VARNHOLT_XVFB_PID:-}" ]; then
    kill "$VARNHOLT_XVFB_PID" 2>/dev/null || true
    wait "$VARNHOLT_XVFB_PID" 2>/dev/null || true
    VARNHOLT_XVFB_PID=
  fi
}

varnholt_wine_stop() {
  if [ -n "${WINESERVER:-}" ] && [ -n "${WINEPREFIX:-}" ]; then
    "$WINESERVER" -k >/dev/null 2>&1 || true
  fi
  varnholt_desktop_stop
}
