"""End-to-end scenarios of the Qt program's keys: a held key on the overlay,
and the readout copied from the keyboard alone.

Usage: keyboard_scenarios.py <path to varnholt> <scenario>
Each scenario starts its own desktop and program, as scenarios.py does."""

import subprocess
import sys
import tempfile

from desktop import wait_for
from feature_scenarios import clipboard, label_centre, menu_open, pointer
from runner import run
from scenarios import A, B, R1, check, route, route_distance, set_scale, wait_enabled
from varnholt_ui import readout_text, _extents


def overlay_wid(p):
    wids = p.d.x("xdotool", "search", "--all", "--onlyvisible", "--pid", str(p.proc.pid),
                 "--name", ".*", check=False).split()
    others = [w for w in wids if w != p.panel_wid]
    check("the overlay's X windows", len(others), 1)
    return others[0]


def hold(p, key, until):
    """Holds a key down until `until` holds, as the keyboard repeats it, then
    lets it go."""
    p.d.xin("xdotool", "keydown", key)
    try:
        wait_for(f"{key} held", until, timeout=20)
    finally:
        p.d.xin("xdotool", "keyup", key)


def hold_repeating(p, key, repeats):
    """Holds a key until the X server has sent the overlay that many
    presses: another client listening on the overlay's window counts them."""
    with tempfile.TemporaryDirectory(prefix="varnholt-keys-") as tmp:
        seen = f"{tmp}/xev-{key}.log"
        with open(seen, "wb") as out:
            watch = p.d.spawn(["stdbuf", "-oL", "xev", "-id", overlay_wid(p), "-event", "keyboard"],
                              stdout=out, stderr=subprocess.DEVNULL)
        try:
            hold(p, key, lambda: open(seen, "rb").read().count(b"KeyPress event") >= repeats)
        finally:
            watch.kill()
            watch.wait()


def held_keys(p):
    set_scale(p)
    # The overlay took the clicks and is the active window: the user goes on
    # from the keyboard, the pointer where the last click left it.
    p.d.xin("xdotool", "mousemove", "--sync", *map(str, R1))
    hold_repeating(p, "space", 20)
    p.wait_marks([R1], "mark")
    # The arrows keep repeating, after the held Space's repeats.
    hold(p, "Right", lambda: pointer(p)[0] >= R1[0] + 20)
    check("readout after a held Space", p.text("Label2"), "0")
    check("accumulate after a held Space", p.enabled(p.button("Command4")), False)

    hold_repeating(p, "Return", 20)
    wait_for("a readout of the held Return's point", lambda: p.text("Label2") != "0")
    end = pointer(p)
    check("readout after a held Return", p.text("Label2"), readout_text(route_distance(250, R1, end)))
    check("mark of the held Return", p.marker_state(end), "mark")
    wait_enabled(p, "Command4", True)
    # One press of Back per point taken.
    p.press("Command1")
    p.wait_text("Label2", "0")
    p.wait_marks([end], "none")
    check("marks after one Back", [p.marker_state(q) for q in (A, B, R1)], ["mark"] * 3)
    wait_enabled(p, "Command4", False)


def copy_by_keyboard(p):
    set_scale(p)
    route(p, R1, (R1[0] + 60, R1[1] + 80))
    shown = readout_text(route_distance(250, R1, (R1[0] + 60, R1[1] + 80)))
    p.wait_text("Label2", shown)
    lx, ly, _, lh = _extents(p.label("Label2"))
    overlay = overlay_wid(p)

    def menu_with(keys, pick, want):
        p.key(*keys)
        wait_for("the copy menu open", lambda: menu_open(p))
        # Under the readout, where the keyboard's menu opens.
        wids = p.d.x("xdotool", "search", "--all", "--onlyvisible", "--pid", str(p.proc.pid),
                     "--name", ".*", check=False).split()
        at = [dict(kv.split("=") for kv in p.d.x("xdotool", "getwindowgeometry", "--shell", w).split())
              for w in wids if w not in (p.panel_wid, overlay)]
        if not any(abs(int(g["X"]) - lx) <= 8 and abs(int(g["Y"]) - (ly + lh)) <= 8 for g in at):
            raise AssertionError(f"no menu under the readout at {lx},{ly + lh}: {at}")
        p.key(*pick)
        wait_for("the copy menu closed", lambda: not menu_open(p))
        wait_for(f"the clipboard to hold {want!r}", lambda: clipboard(p) == want,
                 seen=lambda: clipboard(p))

    def copy(want):
        p.key("ctrl+c")
        wait_for(f"the clipboard to hold {want!r}", lambda: clipboard(p) == want,
                 seen=lambda: clipboard(p))

    # On the overlay, active after the clicks.
    copy(shown)
    menu_with(["Menu"], ["Down", "Down", "Return"], shown + " m")
    menu_with(["shift+F10"], ["Down", "Return"], shown)

    # To the panel, as the desktop's window switching takes the user there,
    # then through every tab stop: each but the entry box copies the readout
    # by each key in turn; the entry box keeps its own keys.
    p.d.x("xdotool", "windowactivate", "--sync", p.panel_wid)
    wait_for("the panel active", p.panel_active)
    ways = [lambda: menu_with(["Menu"], ["Down", "Down", "Return"], shown + " m"),
            lambda: copy(shown),
            lambda: menu_with(["shift+F10"], ["Down", "Down", "Return"], shown + " m"),
            lambda: copy(shown)]
    seen = []
    for step in range(12):
        focused = focused_name(p)
        if seen and focused == seen[0]:
            break
        seen.append(focused)
        if focused == "Text1":
            # The entry box's key rule cancels Ctrl+C's character: the
            # clipboard keeps what another program put there.
            p.d.spawn(["xclip", "-selection", "clipboard", "-i"], stdin=subprocess.PIPE).communicate(b"other")
            wait_for("another program's text on the clipboard", lambda: clipboard(p) == "other",
                     seen=lambda: clipboard(p))
            p.key("ctrl+c")
        else:
            ways[step % len(ways)]()
        p.key("Tab")
        wait_for("the focus to move on", lambda: focused_name(p) != focused)
        if focused == "Text1":
            check("clipboard after Ctrl+C in the entry box", clipboard(p), "other")
    check("tab stops", sorted(seen), sorted(["Text1", "Combo1", "Command1", "Command2", "Command3",
                                             "Command4", "Command5"]))
    check("readout after copying", p.text("Label2"), shown)


def focused_name(p):
    if p.focused(p.entry()):
        return "Text1"
    if p.focused(p.combo()):
        return "Combo1"
    for n in ("Command1", "Command2", "Command3", "Command4", "Command5"):
        if p.focused(p.button(n)):
            return n
    return None


SCENARIOS = {f.__name__: f for f in (held_keys, copy_by_keyboard)}


if __name__ == "__main__":
    sys.exit(run(sys.argv, __doc__, SCENARIOS))
