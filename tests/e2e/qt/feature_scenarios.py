"""End-to-end scenarios of the Qt program's additions: points placed from the
keyboard, the readout copied through its menu, and its tooltip.

Usage: feature_scenarios.py <path to varnholt> <scenario>
Each scenario starts its own desktop and program, as scenarios.py does."""

import sys

import pyatspi

from desktop import wait_for
from runner import run
from scenarios import A, B, R1, R2, R3, SCALE, IN_PROMPT, check, route, route_distance, set_scale
from varnholt_ui import POINT_PROMPT, SCALE_PROMPT, readout_text


def pointer(p):
    out = dict(kv.split("=") for kv in p.d.x("xdotool", "getmouselocation", "--shell").split())
    return int(out["X"]), int(out["Y"])


def overlay_wid(p):
    """The overlay's X window: the program's other visible top-level."""
    wids = p.d.x("xdotool", "search", "--all", "--onlyvisible", "--pid", str(p.proc.pid),
                 "--name", ".*", check=False).split()
    others = [w for w in wids if w != p.panel_wid]
    if len(others) != 1:
        raise AssertionError(f"visible windows besides the panel: {others}")
    return others[0]


def wait_overlay_active(p):
    wid = overlay_wid(p)
    wait_for("the overlay to be the active window",
             lambda: p.d.x("xdotool", "getactivewindow", check=False).strip() == wid,
             seen=lambda: p.d.x("xdotool", "getactivewindow", check=False).strip())


def walk_to(p, target):
    """Moves the pointer to a screen pixel with the arrow keys only: ten at a
    time with Shift, then one at a time."""
    x, y = pointer(p)
    keys = []
    for delta, less, more in ((target[0] - x, "Left", "Right"), (target[1] - y, "Up", "Down")):
        name = more if delta > 0 else less
        tens, ones = divmod(abs(delta), 10)
        keys += [f"shift+{name}"] * tens + [name] * ones
    if keys:
        p.d.x("xdotool", "key", "--delay", "15", *keys)
    wait_for(f"the pointer at {target}", lambda: pointer(p) == tuple(target),
             seen=lambda: pointer(p))


def take_by_key(p, at, key="space"):
    walk_to(p, at)
    p.key(key)
    p.wait_marks([at], "mark")


def keyboard_placement(p):
    p.type_scale(SCALE)
    # The user's click into the prompt's box brings the keys to the overlay
    # and takes no point; nor does a press there.
    p.click_at(*IN_PROMPT)
    wait_overlay_active(p)
    walk_to(p, IN_PROMPT)
    p.key("space")
    take_by_key(p, A)
    check("marker under the prompt", p.marker_state(IN_PROMPT), "none")
    check("prompt after the first scale end", p.text("Label5"), SCALE_PROMPT)
    take_by_key(p, B, "Return")
    p.wait_text("Label5", POINT_PROMPT)

    take_by_key(p, R1)
    p.wait_text("Label2", "0")
    take_by_key(p, R2, "Return")
    p.wait_text("Label2", readout_text(route_distance(250, R1, R2)))
    take_by_key(p, R3)
    # What the mouse scenario reads for the same clicks.
    p.wait_text("Label2", readout_text(route_distance(250, R1, R2, R3)))
    check("marks", [p.marker_state(q) for q in (A, B, R1, R2, R3)], ["mark"] * 5)

    # Shift+arrow stops at the client area's edge, one pixel in from the frame.
    ox, oy = p.overlay_origin()
    p.d.x("xdotool", "key", "--delay", "15", *["shift+Up"] * 80)
    wait_for("the pointer at the overlay's top client row", lambda: pointer(p)[1] == oy + 1,
             seen=lambda: pointer(p))


def clipboard(p):
    return p.d.x("xclip", "-o", "-selection", "clipboard", check=False)


def menu_open(p):
    # The panel, the overlay, and the menu.
    return p._popup_open()


def copy_with(p, label, keys):
    """Right-clicks a label, picks an item with the arrow keys and Return."""
    p.d.x("xdotool", "mousemove", "--sync", *map(str, label_centre(p, label)), "click", "3")
    wait_for("the copy menu to open", lambda: menu_open(p))
    p.key(*keys)
    wait_for("the copy menu to close", lambda: not menu_open(p))


def label_centre(p, name):
    from varnholt_ui import _extents
    x, y, w, h = _extents(p.label(name))
    return x + w // 2, y + h // 2


def copy_readout(p):
    set_scale(p)
    route(p, R1, R2)
    shown = readout_text(route_distance(250, R1, R2))
    p.wait_text("Label2", shown)

    copy_with(p, "Label2", ["Down", "Return"])
    wait_for("the readout on the clipboard", lambda: clipboard(p) == shown, seen=lambda: clipboard(p))
    copy_with(p, "Label2", ["Down", "Down", "Return"])
    wait_for("the readout with its unit", lambda: clipboard(p) == shown + " m",
             seen=lambda: clipboard(p))
    # Escape closes the menu and copies nothing.
    copy_with(p, "Label3", ["Down", "Escape"])
    check("clipboard after Escape", clipboard(p), shown + " m")

    p.choose_unit(1)
    p.wait_text("Label3", "km")
    km = readout_text(route_distance(250, R1, R2))
    copy_with(p, "Label3", ["Down", "Down", "Return"])
    wait_for("the readout in km", lambda: clipboard(p) == km + " km", seen=lambda: clipboard(p))
    # The readout and the marks are as they were.
    check("readout after copying", p.text("Label2"), km)
    check("marks after copying", [p.marker_state(q) for q in (A, B, R1, R2)], ["mark"] * 4)


def tooltip_text(p):
    """The text of the program's tooltip while one shows, else None: Qt's
    tooltip is a top-level window of its own beside the panel and the overlay."""
    for w in p.app:
        try:
            if w is not None and w.getRole() == pyatspi.ROLE_TOOL_TIP and p.showing(w):
                return w.name
        except Exception:
            continue
    return None


def hover_tooltip(p):
    set_scale(p)
    route(p, R1, R2)
    shown = readout_text(route_distance(250, R1, R2))
    p.wait_text("Label2", shown)
    # The bar is 200 px and the route's one leg 141.4 px, each good to a
    # pixel: 1/200 + 1/141.4 = 1.2%, of 176.7 m is 2.1 m.
    want = f"{shown} m\nスケール 200 px ・ 誤差 ±1.2% （±2.1 m）"
    check("tooltip before the hover", tooltip_text(p), None)

    # The last click left the overlay active; the user only moves the mouse.
    wait_overlay_active(p)
    x, y = label_centre(p, "Label2")
    p.d.x("xdotool", "mousemove", "--sync", str(x), str(y))
    p.d.x("xdotool", "mousemove_relative", "--sync", "1", "0")
    wait_for("the readout's tooltip", lambda: tooltip_text(p) == want,
             seen=lambda: tooltip_text(p))
    # Away from the labels it goes.
    p.d.x("xdotool", "mousemove", "--sync", str(x), str(y + 200))
    wait_for("the tooltip hidden", lambda: tooltip_text(p) is None, seen=lambda: tooltip_text(p))


SCENARIOS = {f.__name__: f for f in (keyboard_placement, copy_readout, hover_tooltip)}


if __name__ == "__main__":
    sys.exit(run(sys.argv, __doc__, SCENARIOS))
