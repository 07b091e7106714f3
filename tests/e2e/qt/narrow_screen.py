"""End-to-end scenarios of the panel on screens narrower than its row of
controls: 640 x 480, and 1366 x 768 at a scale factor of 2 (683 x 384
logical pixels). Every control lies inside the panel and on the screen, and
a readout of every digit shows whole.

Usage: narrow_screen.py <path to varnholt> <scenario>"""

import sys

import pyatspi

import desktop
from desktop import Desktop, wait_for
from runner import run
from varnholt_ui import _extents, _walk, readout_text

ROLES = (pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX)


def controls(p):
    return [a for a in _walk(p.panel) if a.getRole() in ROLES and p.showing(a)]


def outside(p, width):
    """The controls that lie, even in part, outside the panel's client area
    or the screen's logical width."""
    px, py, pw, ph = _extents(p.panel)
    bad = []
    for a in controls(p):
        x, y, w, h = _extents(a)
        if x < max(px, 0) or x + w > min(px + pw, width) or y < py or y + h > py + ph:
            bad.append((a.name or a.getRoleName(), (x, y, w, h)))
    return bad


def narrow(screen, factor):
    width, height = screen
    logical = round(width / factor)

    def scenario(d, exe):
        d.env["LANG"] = "ja_JP.UTF-8"
        if factor != 1:
            d.env["QT_SCALE_FACTOR"] = str(factor)
            d.scale = factor
        from varnholt_ui import Program
        p = Program(d, exe)
        wait_for("every control inside the panel and on the screen",
                 lambda: not outside(p, logical), seen=lambda: outside(p, logical))
        if factor != 1:
            return
        # A readout of every digit: the scale bar and the route both 200
        # pixels long, so the readout is the scale's length.
        a, b, r1, r2 = (100, 180), (300, 180), (150, 250), (350, 250)
        p.type_scale("617283.5")
        for q in (a, b, r1, r2):
            p.click_at(*q)
            p.wait_marks([q], "mark")
        p.wait_text("Label2", readout_text(617283.5))
        wait_for("every control inside the panel with the readout shown",
                 lambda: not outside(p, logical), seen=lambda: outside(p, logical))

    return scenario


def on_screen(width, height):
    def make():
        desktop.WIDTH, desktop.HEIGHT = width, height
        return Desktop()
    return make


SCREENS = {"narrow_640x480": ((640, 480), 1), "narrow_1366x768_2x": ((1366, 768), 2)}

if __name__ == "__main__":
    name = sys.argv[2] if len(sys.argv) == 3 else None
    screen, factor = SCREENS.get(name, ((640, 480), 1))
    sys.exit(run(sys.argv, __doc__, {n: narrow(*s) for n, s in SCREENS.items()},
                 desktop=on_screen(*screen)))
