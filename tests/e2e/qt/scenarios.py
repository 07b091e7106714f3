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
from runner import run
from varnholt_ui import _extents as _extents_of
from varnholt_ui import (ENTRY_PROMPT, MARK, OVERLAY_BACK, POINT_PROMPT, SCALE_PROMPT, Program,
                         readout_text)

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


def measurement(p):
    check("readout at start", p.text("Label2"), "0")
    check("prompt at start", p.text("Label5"), SCALE_PROMPT)
    check("overlay prompt at start", p.text("Form2.Label1"), SCALE_PROMPT)
    check("accumulate at start", p.enabled(p.button("Command4")), False)
    check("focus at start", p.focused(p.entry()), True)

    # The overlay's prompt label takes the clicks in its box while it shows.
    p.click_at(*IN_PROMPT)
    p.type_scale(SCALE)
    check("marker under the prompt label", p.marker_state(IN_PROMPT), "none")
    p.click_at(*A)
    p.wait_marks([A], "mark")
    check("prompt after the first scale end", p.text("Label5"), SCALE_PROMPT)
    p.click_at(*B)
    p.wait_marks([B], "mark")
    p.wait_text("Label5", POINT_PROMPT)
    wait_for("the overlay prompt to hide", lambda: not p.showing(p.overlay_label()))
    check("overlay prompt text", p.text("Form2.Label1"), "")

    # Where the markers land against the pixels clicked; both scale markers
    # stand alone, so the centre of their red pixels is the drawn centre.
    for q in (A, B):
        cx, cy = p.drawn_centre(q)
        ex, ey = p.marker_centre(q)
        off = (cx - (q[0] + 0.5), cy - (q[1] + 0.5))
        print(f"marker for click {q}: drawn centre {cx:.2f},{cy:.2f}, "
              f"mapped {ex:.2f},{ey:.2f}, off the clicked pixel by {off[0]:+.2f},{off[1]:+.2f}")
        if abs(off[0]) > 1 or abs(off[1]) > 1:
            raise AssertionError(f"marker for {q} lies {off} from the clicked pixel")

    route(p, R1)
    p.wait_text("Label2", "0")
    check("accumulate after one route point", p.enabled(p.button("Command4")), False)
    route(p, R2)
    p.wait_text("Label2", readout_text(route_distance(250, R1, R2)))
    wait_enabled(p, "Command4", True)
    # A double click takes one point, then hands the focus to the panel.
    p.double_click_at(*R3)
    p.wait_marks([R3], "mark")
    p.wait_text("Label2", readout_text(route_distance(250, R1, R2, R3)))
    wait_for("the panel to be the active window", p.panel_active)
    # The segment between two route points is on the surface too.
    mx, my = [(a + b) / 2 for a, b in zip(p.marker_centre(R2), p.marker_centre(R3))]
    check("pixel on the segment", p.d.pixels(int(mx), int(my), 1, 1)[0][0], MARK)
    # Had the double click stored R3 twice, one Back would leave its marker.
    p.press("Command1")
    p.wait_marks([R3], "none")
    p.wait_text("Label2", readout_text(route_distance(250, R1, R2)))


def refused_route(p):
    normal = p.entry_color()
    set_scale(p, text="")
    p.wait_text("Label5", ENTRY_PROMPT)
    check("overlay prompt", p.text("Form2.Label1"), ENTRY_PROMPT)
    check("overlay prompt shown", p.showing(p.overlay_label()), True)
    wait_for("the focus in the entry box", lambda: p.focused(p.entry()))
    check("entry color after the scale", p.entry_color(), normal)

    p.click_at(*R1)
    wait_for("the entry box to turn red", lambda: p.entry_color() == MARK,
             seen=p.entry_color)
    check("marker at the refused click", p.marker_state(R1), "none")
    check("prompt", p.text("Label5"), ENTRY_PROMPT)
    check("readout", p.text("Label2"), "0")
    check("focus", p.focused(p.entry()), True)

    # Typing clears the error and asks for points again.
    p.type_scale(SCALE)
    wait_for("the entry box's normal color", lambda: p.entry_color() == normal,
             seen=p.entry_color)
    p.wait_text("Label5", POINT_PROMPT)
    wait_for("the overlay prompt to hide", lambda: not p.showing(p.overlay_label()))
    route(p, R1, R2)
    p.wait_text("Label2", readout_text(route_distance(250, R1, R2)))


def back_and_clear(p):
    set_scale(p)
    route(p, R1, R2)
    p.press("Command1")
    p.wait_marks([R2], "none")
    p.wait_text("Label2", "0")
    wait_enabled(p, "Command4", False)
    check("markers kept by Back", [p.marker_state(q) for q in (A, B, R1)], ["mark"] * 3)

    route(p, R2, R3)
    p.wait_text("Label2", readout_text(route_distance(250, R1, R2, R3)))

    # Back refuses to take back a segment while the box holds no number.
    p.type_scale("")
    p.press("Command1")
    wait_for("the entry box to turn red", lambda: p.entry_color() == MARK,
             seen=p.entry_color)
    p.wait_text("Label5", ENTRY_PROMPT)
    check("markers after a refused Back", [p.marker_state(q) for q in (R1, R2, R3)],
          ["mark"] * 3)
    check("readout after a refused Back", p.text("Label2"),
          readout_text(route_distance(250, R1, R2, R3)))

    p.press("Command2")
    p.wait_marks([R1, R2, R3], "none")
    p.wait_text("Label2", "0")
    wait_enabled(p, "Command4", False)
    check("scale markers after Clear", [p.marker_state(q) for q in (A, B)], ["mark"] * 2)

    # Back on the scale alone takes the second end and asks for the scale again.
    p.press("Command1")
    p.wait_marks([B], "none")
    p.wait_text("Label5", SCALE_PROMPT)
    p.wait_text("Form2.Label1", SCALE_PROMPT)
    wait_for("the overlay prompt to show", lambda: p.showing(p.overlay_label()))
    check("first scale marker", p.marker_state(A), "mark")


def accumulate_unit_reset(p):
    set_scale(p)
    route(p, R1, R2)
    first = route_distance(250, R1, R2)
    p.wait_text("Label2", readout_text(first))
    check("indicator before Accumulate", p.showing(p.label("Label6")), False)

    p.press("Command4")
    wait_for("the 積算 indicator", lambda: p.showing(p.label("Label6")))
    check("indicator text", p.text("Label6"), "積算")
    p.wait_marks([R1, R2], "none")
    check("readout after Accumulate", p.text("Label2"), readout_text(first))
    wait_enabled(p, "Command4", False)
    check("scale markers after Accumulate", [p.marker_state(q) for q in (A, B)], ["mark"] * 2)

    # The next route's readout includes the banked total.
    route(p, R2, R3)
    second = route_distance(250, R2, R3)
    p.wait_text("Label2", readout_text(first + second))

    # In kilometres the bank is converted and the box is read as kilometres.
    p.choose_unit(1)
    p.wait_text("Label3", "km")
    p.wait_text("Label2", readout_text(first / 1000 + second))
    wait_for("the focus back in the entry box", lambda: p.focused(p.entry()))
    p.choose_unit(0)
    p.wait_text("Label3", "m")
    p.wait_text("Label2", readout_text(first + second))

    p.press("Command5")
    p.wait_marks([A, B, R2, R3], "none")
    p.wait_text("Label2", "0")
    p.wait_text("Text1", "")
    p.wait_text("Label5", SCALE_PROMPT)
    p.wait_text("Form2.Label1", SCALE_PROMPT)
    wait_for("the indicator to hide", lambda: not p.showing(p.label("Label6")))
    wait_for("the overlay prompt to show", lambda: p.showing(p.overlay_label()))
    wait_for("the focus in the entry box", lambda: p.focused(p.entry()))
    check("accumulate after Reset", p.enabled(p.button("Command4")), False)

    # Nothing banked is left: a new measurement starts from zero.
    set_scale(p)
    route(p, R1, R2)
    p.wait_text("Label2", readout_text(first))


def minimise_restore(p):
    set_scale(p)
    route(p, R1, R2)
    before = p.texts()
    marks = (A, B, R1, R2)
    p.minimise()
    wait_for("the overlay to hide", lambda: not p.showing(p.overlay))
    # With the overlay gone the pixels there are the bare desktop's.
    wait_for("the overlay's pixels to leave the screen",
             lambda: all(p.d.pixels(q[0], q[1], 1, 1)[0][0] not in (MARK, OVERLAY_BACK)
                         for q in marks))
    p.restore()
    wait_for("the overlay to show", lambda: p.showing(p.overlay))
    p.wait_marks(marks, "mark")
    check("texts after restore", p.texts(), before)
    route(p, R3)
    p.wait_text("Label2", readout_text(route_distance(250, R1, R2, R3)))


def second_instance(p):
    set_scale(p)
    route(p, R1, R2)
    before = p.texts()
    second = p.d.spawn([p.exe], stdout=p.log, stderr=p.log)
    try:
        rc = second.wait(15)
    except Exception:
        raise AssertionError("the second instance did not end")
    check("second instance's exit status", rc, 0)
    check("windows of the second instance",
          p.d.x("xdotool", "search", "--all", "--pid", str(second.pid), "--name", ".*",
                check=False).split(), [])
    check("first instance still runs", p.proc.poll(), None)
    check("texts of the first", p.texts(), before)
    check("marks of the first", [p.marker_state(q) for q in (A, B, R1, R2)], ["mark"] * 4)
    route(p, R3)
    p.wait_text("Label2", readout_text(route_distance(250, R1, R2, R3)))


def _ends(p, how):
    set_scale(p)
    route(p, R1)
    how(p)
    check("exit status", p.wait_exit(), 0)
    check("windows left", p.d.x("xdotool", "search", "--all", "--pid", str(p.proc.pid),
                                "--name", ".*", check=False).split(), [])


def close_panel(p):
    _ends(p, lambda p: p.close_panel())


def exit_button(p):
    _ends(p, lambda p: p.press("Command3"))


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


def overlay_minimised_alone(p):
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

SCENARIOS = {f.__name__: f for f in (measurement, refused_route, back_and_clear,
                                     accumulate_unit_reset, minimise_restore, second_instance,
                                     close_panel, exit_button, focus_from_another_window, caret_blinks,
                                     overlay_minimised_alone, start_up_in_place, wayland_session,
                                     composited_x11)}


def measurement_c_locale(p):
    """The measurement in a session without a language of its own."""
    measurement(p)


measurement_c_locale.locale = "C.UTF-8"
SCENARIOS["measurement_c_locale"] = measurement_c_locale

for _factor in ("1", "1.25", "1.5", "1.75", "2", "xft120"):
    SCENARIOS[f"scaled_erase_{_factor}"] = (lambda f: lambda d, exe: scaled_erase(d, exe, f))(_factor)


if __name__ == "__main__":
    sys.exit(run(sys.argv, __doc__, SCENARIOS))
