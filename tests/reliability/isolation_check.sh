#!/usr/bin/env bash
# Runs the Linux program under strace on a private Xvfb, drives it a little
# (clicks on the overlay, typing, Exit) and checks what it touched: files
# opened for writing only its single-instance lock and what Qt and its
# libraries keep for themselves (font and shader caches, devices); sockets
# only Unix ones to the X display and to D-Bus (the accessibility bus, on
# which the script finds Exit by its name, as a screen reader would).
# Exits 0 when clean, 1 with what it found otherwise, 77 when a tool is missing.
# Usage: isolation_check.sh PROGRAM
set -uo pipefail
prog=$(readlink -f "$1")
for tool in Xvfb xdotool strace dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "$tool not installed: skipped"; exit 77; }
done

# Some containers forbid ptrace; then there is nothing to trace with.
strace -f -qq -o /dev/null true 2>/dev/null || { echo "strace cannot trace here: skipped"; exit 77; }

launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "at-spi2-core not installed: skipped"; exit 77; }
# Debian's interpreter: the accessibility bindings are packaged for it.
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "python3-pyatspi not installed: skipped"; exit 77; }

tmp=$(mktemp -d)
xvfb= app= buses=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  # The session bus, the accessibility bus and what they started: one group.
  [ -n "$buses" ] && kill -- "-$buses" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
[ -n "${KEEP_TRACE:-}" ] && trap 'cp "$tmp/trace" "$KEEP_TRACE"; cleanup' EXIT

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
}

# Xvfb picks a free display itself and writes its number to the fd given.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
wait_for 20 test -s "$tmp/display" || { echo "Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=":$(tr -d '\n' <"$tmp/display")"

mkdir -m 700 "$tmp/run" "$tmp/home"
export XDG_RUNTIME_DIR="$tmp/run"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus"
# setsid: the buses' own process group, so that cleanup ends all of them.
setsid bash -c 'dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" &
                exec "$1" --launch-immediately --a11y=1' _ "$launcher" >"$tmp/buses.log" 2>&1 &
buses=$!
wait_for 20 test -S "$tmp/bus" || { echo "the session bus did not start"; cat "$tmp/buses.log"; exit 1; }

env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" \
    DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
  strace -f -qq -s 512 -e trace=%file,%network -o "$tmp/trace" "$prog" &
app=$!

panel=$(timeout 20 xdotool search --sync --onlyvisible --name '^Varnholt$' | head -1)
[ -n "$panel" ] || { echo "the panel did not appear"; exit 1; }

# The centre of the push button named $1 on the screen, from the
# accessibility tree; waits for the program to appear on the bus.
button_centre() {
  timeout 30 /usr/bin/python3 - "$1" <<'PY'
import sys, time
import pyatspi
name = sys.argv[1]
deadline = time.monotonic() + 20
def walk(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from walk(child)
while time.monotonic() < deadline:
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "varnholt":
            continue
        for acc in walk(app):
            if acc.getRole() == pyatspi.ROLE_PUSH_BUTTON and acc.name == name:
                box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                if box.width > 0:
                    print(box.x + box.width // 2, box.y + box.height // 2)
                    sys.exit(0)
    time.sleep(0.05)
sys.exit(f"no button named {name} on the accessibility bus")
PY
}

# Clicks on the overlay below its prompt, digits in the entry box, then Exit.
exit_at=$(button_centre "終了") || { echo "Exit was not found by its name"; exit 1; }
xdotool type --delay 20 100
for x in 400 700 900 900; do xdotool mousemove "$x" 600 click 1; done
xdotool type --delay 20 5
# shellcheck disable=SC2086  # two numbers, x and y
xdotool mousemove $exit_at click 1
if ! wait_for 20 bash -c "! kill -0 $app 2>/dev/null"; then
  echo "the program did not end on Exit"
  exit 1
fi
app=

run="$tmp/run" home="$tmp/home"
allowed_write() {
  case "$1" in
    "$run"/varnholt.lock*) return 0 ;;             # the single-instance lock
    "$run") return 0 ;;                            # Qt makes sure its runtime dir exists
    "$home"/.cache/*|"$home"/.cache) return 0 ;;   # fontconfig's and Mesa's caches
    /dev/null|/dev/tty|/dev/dri/*|/dev/shm/*) return 0 ;;
  esac
  return 1
}

status=0
echo "== files opened for writing, created, renamed or removed"
while IFS= read -r path; do
  if allowed_write "$path"; then echo "  ok   $path"; else echo "  BAD  $path"; status=1; fi
done < <(
  grep -E '^[0-9]+ +(open|openat|openat2|creat)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND)' "$tmp/trace" |
    sed -E 's/.*(open|openat|openat2|creat)\((AT_FDCWD, )?"([^"]*)".*/\3/' | sort -u
  grep -E '^[0-9]+ +(mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|link|linkat|symlink|symlinkat|truncate|chmod|fchmodat)\(' "$tmp/trace" |
    grep -oE '"[^"]*"' | tr -d '"' | sort -u
)

echo "== sockets"
while IFS= read -r line; do
  case "$line" in
    *AF_UNIX*X11-unix/X*) echo "  ok   X display: ${line##*sun_path=}" ;;
    *AF_UNIX*bus*|*AF_UNIX*dbus*|*AF_UNIX*at-spi*) echo "  ok   D-Bus: ${line##*sun_path=}" ;;
    *) echo "  BAD  $line"; status=1 ;;
  esac
done < <(grep -E '^[0-9]+ +connect\(' "$tmp/trace" | sed -E 's/^[0-9]+ +//' | sort -u)
if grep -qE 'socket\((AF_INET|AF_INET6|AF_PACKET|AF_NETLINK)' "$tmp/trace"; then
  echo "  BAD  $(grep -E 'socket\((AF_INET|AF_INET6|AF_PACKET|AF_NETLINK)' "$tmp/trace" | sort -u | head -5)"
  status=1
fi
# A trace without the display's connection or the lock saw nothing at all.
grep -q 'X11-unix' "$tmp/trace" && grep -q 'varnholt.lock' "$tmp/trace" ||
  { echo "  BAD  the trace is incomplete"; status=1; }
[ $status -eq 0 ] && echo "isolation: clean" || echo "isolation: FOUND WRITES OR SOCKETS ABOVE"
exit $status
