"""End-to-end scenarios of the Qt program on a private X11 desktop.

Usage: scenarios.py <path to varnholt> <scenario>
A scenario starts its own desktop and program and drives them with real
input; the checks read the panel through accessibility and the marks from the
screen. One scenario a process: the accessibility client stays bound to the
first desktop's bus."""

import math
import re

from Xlib import Xatom
from Xlib import display as Xdisplay
import sys

from desktop import WAYLAND_BACKGROUND, WIDTH, wait_for
from map_watch import MapWatch, OtherProgram
import journeys
from runner import run
from varnholt_ui import _extents as _extents_of
from varnholt_ui import MARK, OVERLAY_BACK, Program, readout_text

# Screen pixels, clear of the overlay's prompt label (its box spans the
# overlay's width from 160 to 273 pixels below its top).
A, B = (400, 600), (600, 600)
R1, R2, R3 = (500, 700), (600, 800), (700, 800)
IN_PROMPT = (200, 350)  # inside that box, clear of its letters
SCALE = "250"


def dist(p, q):
    return math.hypot(p[0] - q[0], p[1] - q[1])


def route_distance(scale, *route):
    length = sum(dist(route[i - 1], route[i]) for i in range(1, len(route)))
    return scale * length / dist(A, B)


def check(what, got, want):
    if got != want:
        raise AssertionError(f"{what}: got {got!r}, want {want!r}")


def set_scale(p, text=SCALE):
    """Types the scale text and clicks both ends of the scale bar."""
    if text:
        p.type_scale(text)
    p.click_at(*A)
    p.wait_marks([A], "mark")
    p.click_at(*B)
    p.wait_marks([B], "mark")


def route(p, *points):
    for q in points:
        p.click_at(*q)
        p.wait_marks([q], "mark")


def wait_enabled(p, name, want):
    wait_for(f"{name} enabled={want}", lambda: p.enabled(p.button(name)) == want)


# -- scenarios ---------------------------------------------------------------------


def after_measure(r):
    """What this desktop checks beyond the table's measure: where the markers
    land against the pixels clicked, and a double click."""
    p = r.p
    # Both scale markers stand alone, so the centre of their red pixels is
    # the drawn centre.
    for q in (r.screen("100,60"), r.screen("300,60")):
        cx, cy = p.drawn_centre(q)
        ex, ey = p.marker_centre(q)
        off = (cx - (q[0] + 0.5), cy - (q[1] + 0.5))
        print(f"marker for click {q}: drawn centre {cx:.2f},{cy:.2f}, "
              f"mapped {ex:.2f},{ey:.2f}, off the clicked pixel by {off[0]:+.2f},{off[1]:+.2f}")
        if abs(off[0]) > 1 or abs(off[1]) > 1:
            raise AssertionError(f"marker for {q} lies {off} from the clicked pixel")

    # A double click takes one point, then hands the focus to the panel:
    # 100 pixels more of the 7-unit, 200-pixel bar, 8.155 in all.
    last, new = r.screen("260,433"), r.screen("360,433")
    p.double_click_at(*new)
    p.wait_marks([new], "mark")
    p.wait_text("Label2", "8.1")
    wait_for("the panel to be the active window", p.panel_active)
    # The segment between two route points is on the surface too.
    mx, my = [(a + b) / 2 for a, b in zip(p.marker_centre(last), p.marker_centre(new))]
    check("pixel on the segment", p.d.pixels(int(mx), int(my), 1, 1)[0][0], MARK)
    # Had the double click stored the point twice, one Back would leave its marker.
    p.press("Command1")
    p.wait_marks([new], "none")
    p.wait_text("Label2", "4.6")


def focus_from_another_window(p):
    """A click into the entry box selects its whole text, whichever window
    had the focus: the overlay, or another program's."""
    p.type_scale("100")
    p.click_at(*A)
    p.wait_marks([A], "mark")
    wait_for("the overlay to be active", lambda: not p.panel_active())
    p.click(p.entry())
    wait_for("the entry box to take the focus", lambda: p.focused(p.entry()))
    p.d.xin("xdotool", "type", "2")
    p.wait_text("Text1", "2")

    other = OtherProgram(p.d.display, (0, 1050, 400, 30))
    try:
        p.click_at(200, 1065)
        wait_for("the other program to be active", lambda: other.active(p.d), seen=lambda: p.d.x(
            "xdotool", "getactivewindow", check=False))
        p.click(p.entry())
        wait_for("the entry box to take the focus", lambda: p.focused(p.entry()))
        p.d.xin("xdotool", "type", "5")
        p.wait_text("Text1", "5")
    finally:
        other.close()


def overlay_minimised(p):
    """The overlay has no entry of its own in the window list; minimised by
    the window manager all the same, it comes back in the normal state when
    the panel is restored."""
    set_scale(p)
    route(p, R1, R2)
    overlay = p.overlay_wid()
    states = p.d.x("xprop", "-id", overlay, "_NET_WM_STATE")
    check("the overlay off the task bar", "_NET_WM_STATE_SKIP_TASKBAR" in states, True)
    check("the overlay off the pager", "_NET_WM_STATE_SKIP_PAGER" in states, True)
    check("the overlay not kept above", "_NET_WM_STATE_ABOVE" in states, False)
    p.d.x("xdotool", "windowminimize", overlay)
    # Transient for the panel, the overlay may take the panel along, as the
    # window manager minimises a window with its parent.
    wait_for("the overlay to be iconic", lambda: "Iconic" in (p.window_state(overlay), p.panel_state()))
    p.minimise()
    # Qt reads the panel's state when it handles the change, so a minimise
    # undone before the program got to it is no change at all, and the
    # overlay would stay as the window manager left it. The program's hide
    # withdraws the overlay: its state is gone.
    wait_for("the program to take the overlay off the screen",
             lambda: p.window_state(overlay) != "Iconic", seen=lambda: p.window_state(overlay))
    p.restore()
    wait_for("the overlay to be normal", lambda: p.window_state(overlay) == "Normal",
             seen=lambda: p.window_state(overlay))
    p.wait_marks((A, B, R1, R2), "mark")
    route(p, R3)
    p.wait_text("Label2", readout_text(route_distance(250, R1, R2, R3)))


def caret_blinks(p):
    """The entry box's caret blinks as the desktop's setting says (Qt's
    style hints; a second a cycle here), so it shows on and off in turn."""
    x, y, w, h = _extents_of(p.entry())
    seen = set()
    wait_for("the caret shown and hidden", lambda: seen.add(
        tuple(map(tuple, p.d.pixels(x + 1, y + 2, w - 2, h - 4)))) or len(seen) >= 2, timeout=5)


# -- scenarios that set up their own desktop: called with it and the program's path


def start_up_in_place(d, exe):
    """Each window is mapped once, at the place and size start-up gives it,
    so no frame ever shows it anywhere else. Without a window manager what
    the program asks of the server is what the screen shows."""
    watch = MapWatch(d.display)
    try:
        p = Program(d, exe)
        wait_for("both windows mapped", lambda: len(watch.top_levels()) >= 2,
                 seen=watch.top_levels)
        windows = watch.top_levels()
        check("windows mapped", len(windows), 2)
        panel = int(p.panel_wid)
        overlay = next(w for w in windows if w != panel)
        # On the 1920-pixel screen (28800 twips) both are 28300 twips wide
        # (1887 pixels) and 247.5 twips (17 pixels) from the left; the panel
        # 500 twips down and 1005 high, the overlay 1970 down and 13700 high.
        check("the panel's places since its first map", watch.places(panel), [(17, 33, 1887, 67)])
        check("the overlay's places since its first map", watch.places(overlay),
              [(17, 131, 1887, 913)])
        check("the overlay's background", p.d.pixels(500, 500, 1, 1)[0][0], OVERLAY_BACK)
    finally:
        watch.close()


start_up_in_place.window_manager = False


def wayland_session(d, exe):
    """In a Wayland session, with no platform chosen, the program runs
    through Xwayland: its windows are X11 windows where start-up puts them,
    the overlay is translucent, and a measurement reads right."""
    beneath = tuple(WAYLAND_BACKGROUND)
    wait_for("the session's background", lambda: d.pixels(*SEEN_THROUGH, 1, 1)[0][0] == beneath,
             seen=lambda: d.pixels(*SEEN_THROUGH, 1, 1)[0][0])
    p = Program(d, exe)
    overlay = p.overlay_wid()
    geo = lambda wid: tuple(int(v) for v in re.findall(
        r"(?:Absolute upper-left [XY]|Width|Height):\s+(-?\d+)", d.x("xwininfo", "-id", wid)))
    check("the overlay's place and size", geo(overlay), (17, 131, 1887, 913))
    x, y, w, h = geo(p.panel_wid)
    check("the panel's width and height", (w, h), (1887, 67))
    check("the panel centred, above the overlay", (17 <= x <= 40, y + h <= 131), (True, True))
    # weston ignores the window manager's opacity; the overlay's own alpha
    # is what makes it translucent.
    wait_translucent(d, beneath)
    p.is_mark = translucent_mark

    set_scale(p)
    route(p, R1, R2)
    p.wait_text("Label2", readout_text(route_distance(250, R1, R2)))
    cx, cy = p.drawn_centre(R2)
    check("the marker at the clicked pixel", (abs(cx - R2[0] - 0.5) <= 1, abs(cy - R2[1] - 0.5) <= 1),
          (True, True))
    # Weston 10 gives an X11 window no way to be minimised (no button, and
    # the request is ignored); minimise and restore through X11 are the
    # X11 scenarios' own.


wayland_session.wayland = True


# A place on the overlay that no mark of the scenarios comes near.
SEEN_THROUGH = (500, 950)


def translucent(back, beneath, alpha=100):
    """The overlay's background at alpha over what lies beneath."""
    return tuple((b * alpha + u * (255 - alpha) + 127) // 255 for b, u in zip(back, beneath))


def translucent_mark(c):
    """Red at 100/255 over a background bluer than it is red: a mark; the
    overlay's light cyan over the same: bluer still."""
    return c[0] > max(c[1], c[2]) + 30


def wait_translucent(d, beneath):
    """Waits for the overlay on the screen at SEEN_THROUGH, blended at
    100/255 with what was there before the program started."""
    want = translucent(OVERLAY_BACK, beneath)
    near = lambda c: all(abs(a - b) <= 2 for a, b in zip(c, want))
    wait_for(f"the overlay translucent over {beneath}, {want}",
             lambda: near(d.pixels(*SEEN_THROUGH, 1, 1)[0][0]),
             seen=lambda: d.pixels(*SEEN_THROUGH, 1, 1)[0][0])


def composited_x11(d, exe):
    """Under an X11 compositing manager that runs before the program starts,
    as KDE's or Xfce's does, the overlay is translucent through its own
    alpha: its background, the marks, and what Back takes off again."""
    d.start_compositor()
    # The compositor's own root, once it has painted it.
    beneath = wait_for("the compositor's root", lambda: (
        lambda a, b: a if a == b else None)(d.pixels(*SEEN_THROUGH, 1, 1)[0][0],
                                            d.pixels(*SEEN_THROUGH, 1, 1)[0][0]))
    p = Program(d, exe)
    wait_translucent(d, beneath)
    p.is_mark = translucent_mark
    set_scale(p)
    route(p, R1, R2)
    p.wait_text("Label2", readout_text(route_distance(250, R1, R2)))
    p.press("Command1")
    p.wait_marks([R2], "none")
    p.wait_marks([A, B, R1], "mark")


def _red_near(p, q, r=4):
    px = p.d.pixels(q[0] - r, q[1] - r, 2 * r + 1, 2 * r + 1)
    return any(c == MARK for row in px for c in row)


def _wait_same(p, box, want, what):
    def diff():
        got = p.d.pixels(*box)
        return [(box[0] + x, box[1] + y) for y, row in enumerate(got) for x, c in enumerate(row)
                if c != want[y][x]]
    wait_for(what, lambda: not diff(), seen=lambda: diff()[:12])


def scaled_erase(d, exe, factor):
    """At a display scale factor, erasing restores exactly the pixels that
    drawing set on the screen, and a redraw sets exactly the same pixels.
    The points lie low on the overlay, clear of its prompt at every factor."""
    if factor.startswith("xft"):
        # The desktop's font resolution, as KDE and Xfce set it; Qt scales
        # by it over 96.
        dpy = Xdisplay.Display(d.display)
        dpy.screen().root.change_property(dpy.intern_atom("RESOURCE_MANAGER"), Xatom.STRING, 8,
                                          f"Xft.dpi:\t{factor[3:]}\n".encode())
        dpy.sync()
        dpy.close()
        d.scale = int(factor[3:]) / 96
    else:
        d.env["QT_SCALE_FACTOR"] = factor
        d.scale = float(factor)
    p = Program(d, exe)
    # The panel spans the screen's logical width less 500 twips.
    check("the panel's logical width at this factor",
          abs(_extents_of(p.panel)[2] - (WIDTH / d.scale - 500 / 15)) <= 2, True)
    a, b = (200, 880), (400, 880)
    r1, r2 = (500, 860), (650, 950)
    p.type_scale(SCALE)
    for q in (a, b, r1):
        p.click_at(*q)
        wait_for(f"a marker at {q}", lambda: _red_near(p, q))
    box = (180, 840, 490, 130)
    before = p.d.pixels(*box)
    p.click_at(*r2)
    wait_for(f"a marker at {r2}", lambda: _red_near(p, r2))
    p.press("Command1")
    _wait_same(p, box, before, "Back to restore the pixels before the point")
    p.click_at(*r2)
    wait_for(f"a marker at {r2}", lambda: _red_near(p, r2))
    drawn = p.d.pixels(*box)
    p.minimise()
    p.restore()
    wait_for("the overlay to show", lambda: p.showing(p.overlay))
    _wait_same(p, box, drawn, "the redraw to set the same pixels")

SCENARIOS = {f.__name__: f for f in (focus_from_another_window, caret_blinks, overlay_minimised,
                                     start_up_in_place, wayland_session, composited_x11)}
SCENARIOS.update(journeys.scenarios(after={"measure": after_measure}))


def measure_c_locale(p):
    """The measurement in a session without a language of its own."""
    SCENARIOS["measure"](p)


measure_c_locale.locale = "C.UTF-8"
SCENARIOS["measure_c_locale"] = measure_c_locale

for _factor in ("1", "1.25", "1.5", "1.75", "2", "xft120"):
    SCENARIOS[f"scaled_erase_{_factor}"] = (lambda f: lambda d, exe: scaled_erase(d, exe, f))(_factor)


if __name__ == "__main__":
    sys.exit(run(sys.argv, __doc__, SCENARIOS))
