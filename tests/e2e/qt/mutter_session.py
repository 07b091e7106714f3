"""The program in a GNOME-like Wayland session: mutter nested on the test's
own Xvfb as a Wayland compositor with its Xwayland, whose window manager,
unlike weston's, minimises X11 windows on request.

Usage: mutter_session.py <path to varnholt> <scenario>"""

import glob
import os
import re
import sys

from desktop import HEIGHT, WIDTH, Desktop, wait_for
from runner import run
from scenarios import (A, B, R1, R2, SEEN_THROUGH, check, route, route_distance, set_scale,
                       translucent_mark, wait_translucent)
from varnholt_ui import OVERLAY_BACK, Program, readout_text


class MutterDesktop(Desktop):
    def __init__(self):
        super().__init__(wayland=True)
        self.x_displays = []

    def _start_weston(self, log):
        # The compositor hook of Desktop: mutter instead of weston.
        socket = f"varnholt-e2e-mutter-{os.getpid()}"
        mutter_log = os.path.join(self.tmp, "mutter.log")
        env = dict(self.env, MUTTER_DEBUG_DUMMY_MODE_SPECS=f"{WIDTH}x{HEIGHT}")
        out = open(mutter_log, "wb")
        self.spawn(["mutter", "--nested", "--wayland", f"--wayland-display={socket}",
                    "--sm-disable"], env=env, stdout=out, stderr=out)

        def reported_displays():
            # mutter picks free X displays itself and says which.
            text = open(mutter_log, errors="replace").read()
            m = re.search(r"Using public X11 display (:\d+), \(using (:\d+) for managed", text)
            return m.groups() if m else None
        self.x_displays = wait_for("mutter's Xwayland display", reported_displays, timeout=20,
                                   seen=lambda: open(mutter_log, errors="replace").read()[-500:])
        auth = wait_for("mutter's Xwayland authority", lambda: glob.glob(
            os.path.join(self.runtime, ".mutter-Xwaylandauth.*")))[0]
        self.env.update(WAYLAND_DISPLAY=socket, DISPLAY=self.x_displays[0], XAUTHORITY=auth,
                        XDG_SESSION_TYPE="wayland")
        self.env.pop("QT_QPA_PLATFORM", None)
        # The scenario's own accessibility client opens the display too.
        os.environ["XAUTHORITY"] = auth
        wait_for("mutter managing Xwayland", self._wm_running, timeout=20)
        self.park_pointer()

    def close(self):
        super().close()
        # Killed, mutter may leave the lock files of the displays it took.
        for display in self.x_displays:
            lock = f"/tmp/.X{display[1:]}-lock"
            try:
                pid = int(open(lock).read().strip())
                os.kill(pid, 0)
            except ProcessLookupError:
                os.unlink(lock)
            except (OSError, ValueError):
                pass


class SessionProgram(Program):
    """The program as Program drives it; while it starts, mutter places and
    the program then moves the panel, and a label read in between is not
    yet where the container says: that is not ready yet, not a fault."""

    started = False

    def __init__(self, d, exe):
        super().__init__(d, exe)
        self.started = True

    def text(self, name):
        try:
            return super().text(name)
        except AssertionError:
            if self.started:
                raise
            return None


def geometry(d, wid):
    return tuple(int(v) for v in re.findall(
        r"(?:Absolute upper-left [XY]|Width|Height):\s+(-?\d+)", d.x("xwininfo", "-id", wid)))


def minimise_restore(d, exe):
    """With no platform chosen the program runs through Xwayland, where
    start-up puts it; minimising the panel hides the overlay, and restoring
    it shows the overlay again with its marks."""
    # mutter's own background, a gradient: what the overlay lets through
    # at this place.
    beneath = d.pixels(*SEEN_THROUGH, 1, 1)[0][0]
    p = SessionProgram(d, exe)
    overlay = p.overlay_wid()
    check("the overlay's place and size", geometry(d, overlay), (17, 131, 1887, 913))
    x, y, w, _ = geometry(d, p.panel_wid)
    top = int(d.x("xprop", "-id", p.panel_wid, "_NET_FRAME_EXTENTS").split("=")[-1].split(",")[2])
    check("the panel's frame at its place, as wide as the overlay", (x, y - top, w), (17, 33, 1887))
    # Not its height: the client keeps 67 pixels below mutter's 37-pixel
    # title bar, so the frame ends 6 pixels into the overlay, as a title
    # bar that tall would on Windows. mutter ignores the window manager's
    # opacity when it is set before the window is mapped; the overlay's
    # own alpha is what makes it translucent.
    wait_translucent(d, beneath)
    p.is_mark = translucent_mark

    set_scale(p)
    route(p, R1, R2)
    p.wait_text("Label2", readout_text(route_distance(250, R1, R2)))
    before = p.texts()
    marks = (A, B, R1, R2)
    p.minimise()
    wait_for("the overlay unmapped", lambda: "IsUnMapped" in d.x("xwininfo", "-id", overlay))
    wait_for("the overlay's pixels to leave the screen",
             lambda: all(p.marker_state(q) == "none" and d.pixels(q[0], q[1] - 20, 1, 1)[0][0]
                         != OVERLAY_BACK for q in marks))
    p.restore()
    wait_for("the overlay mapped", lambda: "IsViewable" in d.x("xwininfo", "-id", overlay))
    p.wait_marks(marks, "mark")
    check("texts after restore", p.texts(), before)


SCENARIOS = {f.__name__: f for f in (minimise_restore,)}


if __name__ == "__main__":
    sys.exit(run(sys.argv, __doc__, SCENARIOS, desktop=MutterDesktop, prefix="mutter_"))
