#!/usr/bin/env python3
"""The memory of the first restore: with route points stored, the panel is
minimised and restored as a user does from the task bar (the overlay goes
and comes with it), and the peak resident size (VmHWM) is read before and
after, the resident size (VmRSS) beside it. A peak that grows while the
resident size stays is a buffer the restore made and freed again.

Run by bench/painted/painted --then, which has started the program and waited
for it to be painted; the entry box has the focus.

    PAINTED_PID=... restore.py [route points, default 10000] [panel's title, default Varnholt]

With 0 points nothing is typed or clicked, so the floors can be measured.
With RESTORE_SMAPS=folder the program's smaps at each step are written
there (started, before_minimise, minimised, restored.smaps) for
smaps_diff.py. With RESTORE_STRACE=file the program's memory calls from the minimise on
are written there with their stacks (strace -k), to see what allocates.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import clicks  # noqa: E402

PID = int(os.environ["PAINTED_PID"])
POINTS = int(sys.argv[1]) if len(sys.argv) > 1 else 10000
TITLE = sys.argv[2] if len(sys.argv) > 2 else "Varnholt"


def memory(stage):
    if os.environ.get("RESTORE_SMAPS"):
        with open(f"/proc/{PID}/smaps") as f, open(os.path.join(os.environ["RESTORE_SMAPS"], f"{stage}.smaps"), "w") as out:
            out.write(f.read())
    with open(f"/proc/{PID}/status") as f:
        fields = dict(line.split(":", 1) for line in f)
    return f"peak {fields['VmHWM'].split()[0]} resident {fields['VmRSS'].split()[0]}"


def find_panel(timeout=10):
    """The panel's X window; the search's pattern matches more than the
    title, so the one whose name it is. Waits while a busy program has not
    yet answered the X server."""
    end = time.monotonic() + timeout
    while True:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(PID), "--name", f"^{TITLE}$"],
                               capture_output=True, text=True).stdout.split()
        for w in found:
            name = subprocess.run(["xdotool", "getwindowname", w], capture_output=True, text=True).stdout.strip()
            if name == TITLE:
                return w
        if time.monotonic() > end:
            raise SystemExit(f"no window titled {TITLE} of process {PID}")
        time.sleep(0.1)


def main():
    memory("started")
    if POINTS:
        clicks.xdotool(["type 100"])
        clicks.xdotool(["mousemove 200 1000", "click --delay 0 1", "mousemove 1200 1000", "click --delay 0 1"])
        clicks.settle()
        stored = 0
        # In small batches: thousands of clicks sent at once wait in the
        # program's X event queue, 1-2 MB of it, which no user's clicks do.
        while stored < POINTS:
            n = min(250, POINTS - stored)
            clicks.xdotool(clicks.route_clicks(stored, n))
            stored += n
            clicks.settle()
    panel = find_panel()
    print(f"before_minimise_kb {memory('before_minimise')}")
    trace = None
    if os.environ.get("RESTORE_STRACE"):
        trace = subprocess.Popen(["strace", "-f", "-k", "-e", "trace=%memory", "-p", str(PID),
                                  "-o", os.environ["RESTORE_STRACE"]], stderr=subprocess.DEVNULL)
        time.sleep(1)
    clicks.xdotool([f"windowminimize --sync {panel}"])
    clicks.settle()
    print(f"minimised_kb {memory('minimised')}")
    clicks.xdotool([f"windowactivate --sync {panel}"])
    clicks.settle(0.5)
    print(f"restored_kb {memory('restored')}")
    if trace:
        trace.send_signal(2)
        trace.wait()
    sys.stdout.flush()


if __name__ == "__main__":
    main()
