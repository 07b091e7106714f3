"""End-to-end scenarios of what a user meets around the measurement: clicks
made while the program is busy, and a second start of the program.

Usage: busy_and_restart_scenarios.py <path to varnholt> <scenario>
Each scenario starts its own desktop and program, as scenarios.py does."""

import os
import signal
import sys

from desktop import wait_for
from map_watch import OtherProgram
from runner import run
from scenarios import A, B, R1, R2, R3, check, route, route_distance, set_scale
from varnholt_ui import readout_text

# Distinct route points, clear of the overlay's prompt and of one another by
# more than a double click's distance.
BURST = [(450 + 60 * i, 640 + 40 * (i % 4)) for i in range(10)]


def clicks_while_busy(p):
    """Clicks that arrive while the program cannot handle them are each
    taken where they were made, once it gets to them."""
    set_scale(p)
    os.kill(p.proc.pid, signal.SIGSTOP)
    try:
        moves = []
        for x, y in BURST:
            moves += ["mousemove", str(x), str(y), "click", "1"]
        p.d.xin("xdotool", *moves)
    finally:
        os.kill(p.proc.pid, signal.SIGCONT)
    p.wait_text("Label2", readout_text(route_distance(250, *BURST)))
    p.wait_marks(BURST, "mark")


def _active_window(p):
    return p.d.x("xdotool", "getactivewindow", check=False).strip()


def _panel_shown(p):
    """The panel restored and the overlay shown, one of the two active: the
    overlay comes back on the screen after the panel, and a window manager
    may give it the focus as it does a new window."""
    return (p.panel_state() == "Normal" and p.showing(p.overlay)
            and _active_window(p) in (p.panel_wid, p.overlay_wid()))


def _start_again(p):
    second = p.d.spawn([p.exe], stdout=p.log, stderr=p.log)
    try:
        check("second instance's exit status", second.wait(15), 0)
    except Exception as e:
        second.kill()
        raise AssertionError(f"the second instance did not end: {e}")
    check("windows of the second instance",
          p.d.x("xdotool", "search", "--all", "--pid", str(second.pid), "--name", ".*",
                check=False).split(), [])


def _second_start_shows_the_first(p, hide):
    set_scale(p)
    route(p, R1, R2)
    before = p.texts()
    undo = hide(p)
    try:
        _start_again(p)
        wait_for("the running panel in front", lambda: _panel_shown(p),
                 seen=lambda: (p.panel_state(), _active_window(p), p.showing(p.overlay)))
        p.wait_marks([A, B, R1, R2], "mark")
        check("texts of the running one", p.texts(), before)
        route(p, R3)
        p.wait_text("Label2", readout_text(route_distance(250, R1, R2, R3)))
    finally:
        undo()


def _minimised(p):
    p.minimise()
    wait_for("the overlay to hide", lambda: not p.showing(p.overlay))
    return lambda: None


def _covered(p):
    """Another program's window over the whole screen, and active: clicked
    left of the overlay, where it shows whether or not it came on top."""
    other = OtherProgram(p.d.display, (0, 0, 1920, 1080))
    other.wait_shown(p.d)
    p.click_at(5, 540)
    wait_for("the other program active", lambda: other.active(p.d))
    return other.close


def second_start_restores_minimised(p):
    _second_start_shows_the_first(p, _minimised)


def second_start_raises_covered(p):
    _second_start_shows_the_first(p, _covered)


SCENARIOS = {f.__name__: f for f in (clicks_while_busy, second_start_restores_minimised,
                                     second_start_raises_covered)}


if __name__ == "__main__":
    sys.exit(run(sys.argv, __doc__, SCENARIOS))
