#!/usr/bin/env python3
"""The route click inside the real program: the CPU time the program spends
on one accepted route click (the whole of it: the desktop's event, the core's
handler, the marks drawn, the readout's re-sum and its repaint) with 10^3,
10^4 and 10^5 route points already stored.

Run by bench/painted/painted --then, which has started the program and waited
for it to be painted: the entry box has the focus, so this types a scale
length, clicks the two scale points and then route points on the overlay with
xdotool, 7 pixels apart so that no two clicks make a double click. At each
size it sends a batch of clicks and divides the CPU time the program's threads
took (/proc/PID/task/*/schedstat) by the batch. The clicks of a batch go one
at a time, each once the program has handled the last: sent together they
would queue and share repaints, which flatters the slow sizes.

    PAINTED_PID=... clicks.py [batch, default 100]
"""
import os
import subprocess
import sys
import tempfile
import time

PID = int(os.environ["PAINTED_PID"])
BATCH = int(sys.argv[1]) if len(sys.argv) > 1 else 100
# Root pixels on the overlay, below its prompt, for a 1920 x 1080 screen.
LEFT, TOP, COLUMNS, ROWS, STEP = 60, 450, 250, 80, 7


def cpu_ns():
    total = 0
    for task in os.listdir(f"/proc/{PID}/task"):
        try:
            with open(f"/proc/{PID}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total


def settle(quiet=0.2):
    """Waits until the program has handled what was sent: under 1 ms of CPU
    over `quiet` seconds (a caret may still blink)."""
    last = cpu_ns()
    while True:
        time.sleep(quiet)
        now = cpu_ns()
        if now - last < 1_000_000 * quiet / 0.2:
            return
        last = now


def xdotool(commands):
    with tempfile.NamedTemporaryFile("w", suffix=".xdo", delete=False) as f:
        f.write("\n".join(commands) + "\n")
        path = f.name
    try:
        subprocess.run(["xdotool", path], check=True)
    finally:
        os.unlink(path)


def route_clicks(first, count):
    cmds = []
    for k in range(first, first + count):
        x = LEFT + STEP * (k % COLUMNS)
        y = TOP + STEP * ((k // COLUMNS) % ROWS)
        cmds += [f"mousemove {x} {y}", "click --delay 0 1"]
    return cmds


def main():
    xdotool(["type 100"])
    xdotool(["mousemove 200 1000", "click --delay 0 1", "mousemove 1200 1000", "click --delay 0 1"])
    settle()
    stored = 0
    for target in (1000, 10000, 100000):
        while stored < target:
            n = min(5000, target - stored)
            xdotool(route_clicks(stored, n))
            stored += n
            settle()
        took = []
        for _ in range(BATCH):
            before = cpu_ns()
            xdotool(route_clicks(stored, 1))
            settle(0.03)
            took.append((cpu_ns() - before) / 1000)
            stored += 1
        took.sort()
        print(f"click_with_{target}_points_us {took[0]:.0f} / {took[len(took) // 2]:.0f} / {took[-1]:.0f} "
              f"(min / median / max CPU of the program per click, {BATCH} clicks one at a time)")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
