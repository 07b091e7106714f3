"""Pictures of the real programs for the user guide: each program on its own
desktop over a map that another window shows, at each step of a measurement
(start, scale set, a route with its readout, after Accumulate), under a
compositor so the map shows through the overlay as on a user's screen.
For tools/screenshots.sh; it checks only what it needs to go on.

Usage: screenshots.py <qt|win32> <program> <map.png> <output dir>"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e", "qt"))
from desktop import WIDTH, Desktop, wait_for, _selection_owner  # noqa: E402

# The map's scale bar and the route along its road, in screen pixels; the
# map (tools/screenshots.sh draws it) has them at the same places.
SCALE_TEXT = "250"
A, B = (700, 520), (900, 520)
ROUTE = [(640, 640), (790, 700), (960, 670), (1120, 760)]
# What the pictures show: the left part of the panel's controls and the map,
# with the overlay's large prompt whole.
CROP = (470, 0, 1000, 840)  # left, top, width, height
MARK = (255, 0, 0)
OVERLAY_BACK = (192, 255, 255)
PANEL_BLUE = (0, 0, 255)


def geometry(d, wid):
    """A window's place on the screen: xwininfo's, as xdotool's counts the
    window manager's frame twice."""
    info = d.x("xwininfo", "-id", wid)
    get = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))  # noqa: E731
    return get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"), get("Height")


class Shots:
    def __init__(self, d, out, prefix):
        self.d, self.out, self.prefix = d, out, prefix
        self.crop = None

    def _crop(self):
        """CROP, widened to hold the overlay's large prompt whole: at the
        start, while the overlay is opaque, its only red pixels. The same
        for each picture of one program, so they line up."""
        left, top, w, h = CROP
        below_panel = 140  # the panel's own prompt line is red too
        px = self.d.pixels(0, below_panel, WIDTH, top + h - below_panel)
        xs = [x for row in px for x, c in enumerate(row) if c == MARK]
        if not xs:
            raise AssertionError("no large prompt on the overlay")
        lo, hi = max(min(left, min(xs) - 20), 0), min(max(left + w, max(xs) + 21), WIDTH)
        return lo, top, hi - lo, h

    def take(self, step, probe, composited=None):
        """Composites the desktop for one picture: the overlay turns
        translucent, the map shows through (`composited` runs then); then
        back to opaque pixels, which the next step's waits read."""
        if self.crop is None:
            self.crop = self._crop()
        comp = self.d.spawn(["xcompmgr"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the compositor", lambda: _selection_owner(self.d.display, b"_NET_WM_CM_S0") != 0)
        wait_for("the overlay to turn translucent",
                 lambda: self.d.pixels(probe[0], probe[1], 1, 1)[0][0] != OVERLAY_BACK)
        if composited:
            composited()
        path = os.path.join(self.out, f"{self.prefix}-{step}.png")
        left, top, w, h = self.crop
        subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{left}+{top}", "+repage",
                        "-strip", path], env=self.d.env, check=True, timeout=30)
        comp.terminate()
        comp.wait(timeout=10)
        wait_for("the compositor to end", lambda: _selection_owner(self.d.display, b"_NET_WM_CM_S0") == 0)
        wait_for("the overlay to turn opaque",
                 lambda: self.d.pixels(probe[0], probe[1], 1, 1)[0][0] == OVERLAY_BACK)
        print(path)


def show_map(d, map_png):
    """The map as another program shows it: an ordinary window under the
    measuring program's windows. Moves the places to click by where the
    window manager put the map."""
    global A, B, ROUTE
    d.spawn(["display", "-geometry", "+0+0", "-borderwidth", "0", "-title", "map", map_png],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wid = wait_for("the map window", lambda: d.x("xdotool", "search", "--onlyvisible", "--name", "^map$",
                                                 check=False).split())[0]
    dx, dy, _, _ = geometry(d, wid)
    A, B = (A[0] + dx, A[1] + dy), (B[0] + dx, B[1] + dy)
    ROUTE = [(x + dx, y + dy) for x, y in ROUTE]


def red_near(d, p, r=4):
    px = d.pixels(p[0] - r, p[1] - r, 2 * r + 1, 2 * r + 1)
    return any(c == MARK for row in px for c in row)


def click(d, p):
    d.x("xdotool", "mousemove", "--sync", str(p[0]), str(p[1]))
    d.x("xdotool", "click", "1")


def point_with_loupe(d, at):
    """The pointer brought to `at` from beside it, as a user aims at the
    scale bar's end: the loupe shows the map there, through the overlay,
    beside the pointer."""
    d.x("xdotool", "mousemove", "--sync", str(at[0] - 30), str(at[1] + 20))
    d.x("xdotool", "mousemove", "--sync", str(at[0]), str(at[1]))
    corner = (at[0] + 24, at[1] + 24)  # the loupe's frame, black
    wait_for("the loupe beside the pointer", lambda: d.pixels(*corner, 1, 1)[0][0] == (0, 0, 0))


def qt(program, map_png, out):
    from scenarios import route as click_route
    from varnholt_ui import Program
    with Desktop() as d:
        show_map(d, map_png)
        p = Program(d, program)
        probe = (ROUTE[0][0] + 60, ROUTE[0][1] - 60)
        shots = Shots(d, out, "qt")
        shots.take("start", probe)
        p.type_scale(SCALE_TEXT)
        shots.take("loupe", probe, lambda: point_with_loupe(d, A))
        p.click_at(*A)
        p.wait_marks([A], "mark")
        p.click_at(*B)
        p.wait_marks([B], "mark")
        shots.take("scale", probe)
        click_route(p, *ROUTE)
        shots.take("route", probe)
        p.press("Command4")
        p.wait_marks(ROUTE, "none")
        shots.take("accumulate", probe)


def wine_env(tmp):
    prefix = os.path.join(tmp, "prefix")
    env = dict(os.environ, WINEPREFIX=prefix, WINEARCH="win64", WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
    env.pop("DISPLAY", None)
    subprocess.run(["/usr/lib/wine/wine64", "wineboot", "--init"], env=env, capture_output=True, timeout=300)
    subprocess.run(["/usr/lib/wine/wineserver", "-w"], env=env, timeout=120)
    return env


def panel_geometry(d):
    def find():
        for wid in d.x("xdotool", "search", "--onlyvisible", "--name", "^Varnholt$", check=False).split():
            x, y, w, h = geometry(d, wid)
            row = d.pixels(x, y + h // 2, w, 1)[0]
            if w > 100 and sum(c == PANEL_BLUE for c in row) > w // 2:
                return x, y, w, h
        return None
    return wait_for("the panel", find, timeout=60)


def win32(program, map_png, out):
    with tempfile.TemporaryDirectory(prefix="varnholt-shots-") as tmp:
        env = wine_env(tmp)
        try:
            with Desktop() as d:
                show_map(d, map_png)
                d.spawn(["/usr/lib/wine/wine64", program], env=dict(env, DISPLAY=d.display),
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                x, y, w, h = panel_geometry(d)
                probe = (ROUTE[0][0] + 60, ROUTE[0][1] - 60)
                wait_for("the overlay", lambda: d.pixels(*probe, 1, 1)[0][0] == OVERLAY_BACK, timeout=30)
                shots = Shots(d, out, "win32")
                shots.take("start", probe)
                # The entry box has the focus from start-up.
                d.x("xdotool", "type", "--delay", "50", SCALE_TEXT)
                shots.take("loupe", probe, lambda: point_with_loupe(d, A))
                for q in (A, B):
                    click(d, q)
                    wait_for(f"a mark at {q}", lambda: red_near(d, q))
                shots.take("scale", probe)
                for q in ROUTE:
                    click(d, q)
                    wait_for(f"a mark at {q}", lambda: red_near(d, q))
                shots.take("route", probe)
                # Accumulate's button, from the container centred in the panel.
                left = x + (w - round(11055 / 15)) // 2
                click(d, (left + (7920 + 487) // 15, y + (540 + 212) // 15))
                wait_for("the route's marks to go", lambda: not any(red_near(d, q, 1) for q in ROUTE))
                shots.take("accumulate", probe)
        finally:
            subprocess.run(["/usr/lib/wine/wineserver", "-k"], env=env, timeout=60)
            subprocess.run(["/usr/lib/wine/wineserver", "-w"], env=env, timeout=60)


def main(argv):
    if len(argv) != 5 or argv[1] not in ("qt", "win32"):
        print(__doc__, file=sys.stderr)
        return 2
    os.makedirs(argv[4], exist_ok=True)
    {"qt": qt, "win32": win32}[argv[1]](os.path.abspath(argv[2]), os.path.abspath(argv[3]),
                                        os.path.abspath(argv[4]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
