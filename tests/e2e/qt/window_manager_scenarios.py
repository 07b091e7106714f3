"""End-to-end scenarios of the overlay under several window managers: it is
raised with the panel, goes with it to another desktop, and stays where the
program put it.

Usage: window_manager_scenarios.py <path to varnholt> <scenario>-<window manager>
Each scenario starts its own desktop and program, as scenarios.py does."""

import sys

from desktop import WINDOW_MANAGERS, wait_for
from map_watch import OtherProgram
from runner import run
from scenarios import A, B, R1, R2, R3, IN_PROMPT, check, route, route_distance, set_scale
from varnholt_ui import MARK, readout_text

# Another program's window over the route's marks, reaching below the
# overlay, where the user clicks it whether or not the window manager put it
# on top as it showed.
OVER_ROUTE = (450, 650, 300, 420)
BELOW_OVERLAY = (600, 1060)


def _red(p, q):
    return p.d.pixels(q[0], q[1], 1, 1)[0][0] == MARK


def _root_property(p, name):
    return p.d.x("xprop", "-root", name, check=False)


def _desktop_of(p, wid):
    out = p.d.x("xprop", "-id", wid, "_NET_WM_DESKTOP", check=False)
    return out.split("=")[-1].strip() if "=" in out else None


def raised_with_panel(p):
    """A window of the map's program raised over the overlay hides the marks
    (the overlay is not kept above other programs); a click into the panel
    brings the overlay back over it."""
    set_scale(p)
    route(p, R1, R2)
    other = OtherProgram(p.d.display, OVER_ROUTE)
    try:
        other.wait_shown(p.d)
        p.click_at(*BELOW_OVERLAY)
        wait_for("the other program over the marks", lambda: not _red(p, R1) and not _red(p, R2),
                 seen=lambda: [_red(p, R1), _red(p, R2)])
        p.click(p.entry())
        wait_for("the entry box to take the focus", lambda: p.focused(p.entry()))
        p.wait_marks([R1, R2], "mark")
        route(p, R3)
        p.wait_text("Label2", readout_text(route_distance(250, R1, R2, R3)))
    finally:
        other.close()


def follows_to_another_desktop(p):
    """The panel sent to another desktop, as a pager or the window menu
    does, takes the overlay with it."""
    set_scale(p)
    route(p, R1, R2)
    p.d.x("xdotool", "set_num_desktops", "2")
    wait_for("two desktops", lambda: "= 2" in _root_property(p, "_NET_NUMBER_OF_DESKTOPS"))
    p.d.x("xdotool", "set_desktop_for_window", p.panel_wid, "1")
    wait_for("the panel on the second desktop", lambda: _desktop_of(p, p.panel_wid) == "1",
             seen=lambda: _desktop_of(p, p.panel_wid))
    # Some window managers give a transient window no desktop of its own:
    # what counts is that the overlay shows on the panel's.
    p.d.x("xdotool", "set_desktop", "1")
    wait_for("the second desktop shown", lambda: "= 1" in _root_property(p, "_NET_CURRENT_DESKTOP"))
    p.wait_marks([A, B, R1, R2], "mark")
    route(p, R3)
    p.wait_text("Label2", readout_text(route_distance(250, R1, R2, R3)))


def stays_in_place(p):
    """No move is offered for the overlay; Alt+drag leaves it where it is,
    and a move made all the same is undone, so the marks land on the clicks."""
    overlay = p.overlay_wid()
    origin = p.overlay_origin()
    allowed = p.d.x("xprop", "-id", overlay, "_NET_WM_ALLOWED_ACTIONS", check=False)
    check("a move offered", "_NET_WM_ACTION_MOVE" in allowed, False)

    # Pressed inside the overlay's prompt, which takes no point.
    p.d.xin("xdotool", "mousemove", "--sync", *map(str, IN_PROMPT))
    p.d.xin("xdotool", "keydown", "alt", "mousedown", "1")
    for step in range(1, 11):
        p.d.xin("xdotool", "mousemove", "--sync", str(IN_PROMPT[0] + 20 * step),
                str(IN_PROMPT[1] + 10 * step))
    p.d.xin("xdotool", "mouseup", "1", "keyup", "alt")
    check("overlay after Alt+drag", p.overlay_origin(), origin)

    p.d.x("xdotool", "windowmove", overlay, str(origin[0] + 200), str(origin[1] + 100))
    wait_for("the overlay back in its place", lambda: p.overlay_origin() == origin,
             seen=p.overlay_origin)
    set_scale(p)
    route(p, R1, R2)
    check("overlay at the end", p.overlay_origin(), origin)


SCENARIOS = {}
for _wm in WINDOW_MANAGERS:
    for _f in (raised_with_panel, follows_to_another_desktop, stays_in_place):
        _scenario = (lambda f: lambda p: f(p))(_f)
        _scenario.window_manager = _wm
        SCENARIOS[f"{_f.__name__}-{_wm}"] = _scenario


if __name__ == "__main__":
    sys.exit(run(sys.argv, __doc__, SCENARIOS))
