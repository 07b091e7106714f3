"""End-to-end scenarios of the Qt program's loupe: over a drawn pattern seen
through the translucent overlay, the loupe shows the pixel under the pointer
magnified under its crosshair, follows the arrow keys pixel by pixel, shows
and hides as the measurement goes, and the point its crosshair showed is the
one the click takes.

Usage: loupe_scenarios.py <path to varnholt> <scenario>
Each scenario starts its own desktop and program, as scenarios.py does."""

import sys

from Xlib import X
from Xlib import display as Xdisplay

from desktop import wait_for
from feature_scenarios import pointer
from runner import run
from scenarios import A, B, IN_PROMPT, R1, R2, check, route_distance, wait_translucent
from varnholt_ui import Program, readout_text

SIDE, ZOOM, FRAME, SPAN, GAP = 160, 8, 4, 19, 24
CELL = FRAME + (SPAN // 2) * ZOOM  # the marked pixel's cell in the loupe
PATTERN = (250, 450, 800, 450)  # x, y, width, height on the screen


def pattern_colour(x, y):
    """Every pixel unlike its neighbours, so that a loupe one pixel off shows."""
    return ((x * 37) & 255, (y * 53) & 255, ((x ^ y) * 11) & 255)


class Pattern:
    """Another program's window beneath the overlay, drawn with the pattern."""

    def __init__(self, name):
        self.dpy = Xdisplay.Display(name)
        screen = self.dpy.screen()
        x, y, w, h = PATTERN
        pm = screen.root.create_pixmap(w, h, screen.root_depth)
        gc = pm.create_gc()
        rows = 40
        for top in range(0, h, rows):
            n = min(rows, h - top)
            data = bytearray()
            for j in range(n):
                for i in range(w):
                    r, g, b = pattern_colour(x + i, y + top + j)
                    data += bytes((b, g, r, 0))
            pm.put_image(gc, 0, top, w, n, X.ZPixmap, screen.root_depth, 0, bytes(data))
        self.win = screen.root.create_window(x, y, w, h, 0, screen.root_depth, background_pixmap=pm,
                                             override_redirect=True)
        self.win.map()
        self.dpy.sync()

    def lower(self):
        """Beneath every window: another program's, left behind the overlay."""
        self.win.configure(stack_mode=X.Below)
        self.dpy.sync()

    def close(self):
        self.win.destroy()
        self.dpy.close()


def loupe_wid(p):
    """The loupe's X window: the program's 160 by 160 one, mapped or not."""
    for wid in p.d.x("xdotool", "search", "--all", "--pid", str(p.proc.pid), "--name", ".*",
                     check=False).split():
        geo = dict(kv.split("=") for kv in p.d.x("xdotool", "getwindowgeometry", "--shell", wid).split())
        if int(geo["WIDTH"]) == SIDE and int(geo["HEIGHT"]) == SIDE:
            return wid
    return None


def loupe_place(p):
    """The loupe's top-left on the screen while it is mapped, else None."""
    wid = loupe_wid(p)
    if wid is None:
        return None
    info = p.d.x("xwininfo", "-id", wid, check=False)
    if "IsViewable" not in info:
        return None
    field = lambda k: int(info.split(k)[1].split()[0])
    return field("Absolute upper-left X:"), field("Absolute upper-left Y:")


def wait_hidden(p, why):
    wait_for(f"the loupe hidden: {why}", lambda: loupe_place(p) is None, seen=lambda: loupe_place(p))


def wait_loupe_at(p, at):
    """Until the loupe beside `at` shows the screen around it: the marked
    cell, all of it, the screen's pixel at `at`, and cells two pixels off
    their pixels. Returns the loupe's place."""
    want = (at[0] + GAP, at[1] + GAP)

    def seen():
        place = loupe_place(p)
        if place is None:
            return "hidden"
        px = p.d.pixels(place[0], place[1], SIDE, SIDE)
        screen = p.d.pixels(at[0] - 2, at[1] - 2, 5, 5)
        cells = {}
        for dx, dy in ((0, 0), (2, 2), (-2, 2), (2, -2)):
            cx, cy = CELL + dx * ZOOM, CELL + dy * ZOOM
            cells[(dx, dy)] = ({px[cy + j][cx + i] for j in range(ZOOM) for i in range(ZOOM)},
                               screen[2 + dy][2 + dx])
        return place, cells, px[CELL - 1][CELL - 1], px[0][0]

    def good():
        s = seen()
        if s == "hidden":
            return False
        place, cells, corner, frame = s
        return (place == want and all(got == {screen} for got, screen in cells.values())
                and corner == (255, 0, 0) and frame == (0, 0, 0))

    wait_for(f"the loupe at {want} showing the pixels around {at}", good, seen=seen)
    return want


def move(p, at):
    p.d.xin("xdotool", "mousemove", "--sync", *map(str, at))


def loupe(p):
    p.type_scale("250")
    move(p, A)
    wait_loupe_at(p, A)
    # The pointer onto the panel, onto the prompt, and back.
    move(p, (960, 40))
    wait_hidden(p, "the pointer left the overlay")
    move(p, IN_PROMPT)
    wait_hidden(p, "the prompt would take the click")
    move(p, A)
    wait_loupe_at(p, A)
    p.d.xin("xdotool", "click", "1")
    # The second end from the keyboard, the loupe following pixel by pixel,
    # from two pixels left of it and one below.
    here = (B[0] - 2, B[1] + 1)
    move(p, here)
    wait_loupe_at(p, here)
    for key, dx, dy in (("Right", 1, 0), ("Up", 0, -1), ("Right", 1, 0)):
        p.key(key)
        here = (here[0] + dx, here[1] + dy)
        wait_for(f"the pointer at {here}", lambda: pointer(p) == here, seen=lambda: pointer(p))
        wait_loupe_at(p, here)
    check("the second end walked to", here, B)
    p.key("space")
    wait_hidden(p, "the second scale end taken")
    # The route: off, then on with F2 for the rest of it, then off. The
    # readout tells that both ends were the pixels the loupe marked.
    move(p, R1)
    p.key("F2")
    wait_loupe_at(p, R1)
    p.d.xin("xdotool", "click", "1")
    # A jump onto the loupe's window: it goes rather than show itself, and
    # comes back, over the map, with the next move.
    move(p, (R2[0] + 1, R2[1]))
    wait_hidden(p, "the pointer jumped onto it")
    move(p, R2)
    wait_loupe_at(p, R2)
    p.d.xin("xdotool", "click", "1")
    p.wait_text("Label2", readout_text(route_distance(250, R1, R2)))
    p.key("F2")
    wait_hidden(p, "F2 again")
    p.key("F2")
    move(p, (R2[0] + 1, R2[1]))
    wait_loupe_at(p, (R2[0] + 1, R2[1]))
    p.minimise()
    wait_hidden(p, "the panel minimised")


def loupe_scenario(d, exe):
    d.start_compositor()
    pattern = Pattern(d.env["DISPLAY"])
    try:
        p = Program(d, exe)
        pattern.lower()
        loupe(p)
    finally:
        pattern.close()


SCENARIOS = {"loupe": loupe_scenario}

if __name__ == "__main__":
    sys.exit(run(sys.argv, __doc__, SCENARIOS))
