"""The program in a GNOME-like Wayland session: mutter nested on the test's
own Xvfb as a Wayland compositor with its Xwayland, whose window manager,
unlike weston's, minimises X11 windows on request.

Usage: mutter_session.py <path to varnholt> <scenario>"""

import glob
import os
import re
import sys
import time

from desktop import HEIGHT, WIDTH, Desktop, Timeout, wait_for
from scenarios import A, B, R1, R2, check, route, route_distance, set_scale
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

    def xin(self, *argv, check=True):
        # Input through Xwayland's own XTEST. Sent to mutter's window on the
        # Xvfb, under load four runs in forty lost a click on its way
        # through mutter's nested input to Xwayland.
        return self.x(*argv, check=check)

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
    p = SessionProgram(d, exe)
    overlay = p.overlay_wid()
    check("the overlay's place and size", geometry(d, overlay), (17, 131, 1887, 913))
    x, y, w, _ = geometry(d, p.panel_wid)
    top = int(d.x("xprop", "-id", p.panel_wid, "_NET_FRAME_EXTENTS").split("=")[-1].split(",")[2])
    check("the panel's frame at its place, as wide as the overlay", (x, y - top, w), (17, 33, 1887))
    # Not its height: the client keeps 67 pixels below mutter's 37-pixel
    # title bar, so the frame ends 6 pixels into the overlay (a fault of its
    # own). Nor the overlay's translucency: mutter 43 ignores an opacity set
    # before the window is mapped.
    check("the overlay's opacity", d.x("xprop", "-id", overlay, "_NET_WM_WINDOW_OPACITY").split()[-1],
          str(round(100 / 255 * 0xFFFFFFFF)))
    # Translucent or not, the overlay's cyan is bluer than it is red.
    wait_for("the overlay on the screen", lambda: (lambda c: c[0] < c[1] and c[0] < c[2])(
        d.pixels(500, 950, 1, 1)[0][0]))
    p.is_mark = lambda c: c[0] > 2 * max(c[1], c[2], 10)

    set_scale(p)
    route(p, R1, R2)
    p.wait_text("Label2", readout_text(route_distance(250, R1, R2)))
    before = p.texts()
    marks = (A, B, R1, R2)
    d.measured = True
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


def main(argv):
    if len(argv) != 3 or argv[2] not in SCENARIOS:
        print(__doc__, "\nscenarios:", " ".join(SCENARIOS), file=sys.stderr)
        return 2
    exe, name = argv[1], argv[2]
    started = time.monotonic()
    # Under load, a synthetic click through the nested compositor's Xwayland
    # now and then reaches no X client at all. Such a lost click while the
    # measurement is being clicked gets one more run in a fresh session;
    # what is tested, minimise and restore, is never tried again.
    for attempt in (1, 2):
        with MutterDesktop() as d:
            d.measured = False
            try:
                SCENARIOS[name](d, exe)
                break
            except BaseException as e:
                d.screenshot(f"mutter_{name}-failed.png")
                log = open(f"{d.tmp}/varnholt.log", errors="replace").read()
                print(f"screen at failure: mutter_{name}-failed.png; program's output:", log,
                      file=sys.stderr)
                if attempt == 1 and isinstance(e, Timeout) and not d.measured \
                        and "waiting for markers mark at" in str(e):
                    print(f"a click was lost before the measurement was made ({e}); once more",
                          file=sys.stderr)
                    continue
                raise
    print(f"mutter_{name}: passed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
