"""The journeys of tests/e2e/journeys.txt, the table both desktops run, done
on the Qt program: each journey one scenario of its name. A desktop may
check more after a journey (AFTER), never less."""

import math
import os

from desktop import wait_for
from varnholt_ui import ENTRY_PROMPT, MARK, OVERLAY_BACK, POINT_PROMPT, SCALE_PROMPT

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "journeys.txt")

ACTIONS = {"type", "click", "press", "unit", "minimise", "restore", "start_again", "close", "expect"}
WAITS = {"readout", "unit", "text1", "combo", "prompt", "overlay", "mark", "none", "segment", "red",
         "clear", "bare", "accumulate", "banked", "entry", "focus", "active", "program"}
PROMPTS = {"scale": SCALE_PROMPT, "point": POINT_PROMPT, "entry": ENTRY_PROMPT}


def _unquote(word):
    # "" stands for the empty text, which a table of words cannot write.
    return "" if word == '""' else word


def parse(text):
    """{name: [(line, action, argument, [(wait, value), ...]), ...]}; a
    mistake in the table fails before any program starts."""
    journeys = {}
    steps = None
    for number, line in enumerate(text.splitlines(), 1):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        where = f"journeys.txt line {number}"
        if words[0] == "journey":
            if len(words) != 2 or words[1] in journeys:
                raise ValueError(f"{where}: a journey takes one name of its own")
            steps = journeys[words[1]] = []
            continue
        if steps is None:
            raise ValueError(f"{where}: a step before the first journey")
        if words[0] not in ACTIONS:
            raise ValueError(f"{where}: no action {words[0]}")
        argument, waits = None, []
        for word in words[1:]:
            if "=" in word:
                key, value = word.split("=", 1)
                if key not in WAITS:
                    raise ValueError(f"{where}: no wait {key}")
                waits.append((key, _unquote(value)))
            elif argument is None:
                argument = _unquote(word)
            else:
                raise ValueError(f"{where}: one argument at most")
        steps.append((number, words[0], argument, waits))
    return journeys


def _point(text):
    x, y = text.split(",")
    return int(x), int(y)


class Runner:
    """Does a journey's steps on one program, the points taken from the
    overlay's client area."""

    def __init__(self, p):
        self.p = p
        x, y = p.overlay_origin()
        # The surface starts one pixel inside the overlay's frame.
        self.origin = (x + 1, y + 1)
        self.normal = p.entry_color()

    def screen(self, text):
        x, y = _point(text)
        return self.origin[0] + x, self.origin[1] + y

    def _pixel_at(self, q):
        """The screen pixel a marker for a click at q is centred on."""
        cx, cy = self.p.marker_centre(q)
        return int(math.floor(cx)), int(math.floor(cy))

    def act(self, action, argument):
        p = self.p
        if action == "type":
            p.type_scale(argument)
        elif action == "click":
            p.click_at(*self.screen(argument))
        elif action == "press":
            p.press(argument)
        elif action == "unit":
            p.choose_unit(int(argument))
        elif action == "minimise":
            p.minimise()
            wait_for("the overlay to hide", lambda: not p.showing(p.overlay))
        elif action == "restore":
            p.restore()
            wait_for("the overlay to show", lambda: p.showing(p.overlay))
        elif action == "start_again":
            start_again(p)
        elif action == "close":
            p.close_panel()

    def wait(self, key, value):
        p = self.p
        if key in ("readout", "unit", "text1"):
            p.wait_text({"readout": "Label2", "unit": "Label3", "text1": "Text1"}[key], value)
        elif key == "combo":
            wait_for(f"the unit selector to read {value!r}", lambda: p.combo().name == value,
                     seen=lambda: p.combo().name)
        elif key == "prompt":
            p.wait_text("Label5", PROMPTS[value])
        elif key == "overlay":
            text, shown = {"none": ("", False), "entry-hidden": (ENTRY_PROMPT, False)}.get(
                value, (PROMPTS.get(value), True))
            p.wait_text("Form2.Label1", text)
            wait_for(f"the overlay's prompt {'shown' if shown else 'hidden'}",
                     lambda: p.showing(p.overlay_label()) == shown)
        elif key in ("mark", "none"):
            p.wait_marks([self.screen(value)], key)
        elif key == "segment":
            x, y = self._pixel_at(self.screen(value))
            wait_for(f"a segment through {value}",
                     lambda: any(p.is_mark(c) for row in p.d.pixels(x - 1, y - 1, 3, 3) for c in row),
                     seen=lambda: p.d.pixels(x - 1, y - 1, 3, 3))
        elif key in ("red", "clear"):
            x, y = self._pixel_at(self.screen(value))
            want = p.is_mark if key == "red" else (lambda c: c == OVERLAY_BACK)
            wait_for(f"{key} at {value}", lambda: want(p.d.pixels(x, y, 1, 1)[0][0]),
                     seen=lambda: p.d.pixels(x, y, 1, 1)[0][0])
        elif key == "bare":
            x, y = self._pixel_at(self.screen(value))
            wait_for(f"the overlay's pixels gone from {value}",
                     lambda: p.d.pixels(x, y, 1, 1)[0][0] not in (MARK, OVERLAY_BACK),
                     seen=lambda: p.d.pixels(x, y, 1, 1)[0][0])
        elif key == "accumulate":
            want = {"on": True, "off": False}[value]
            wait_for(f"Command4 enabled={want}", lambda: p.enabled(p.button("Command4")) == want)
        elif key == "banked":
            shown = {"shown": True, "hidden": False}[value]
            wait_for(f"the 積算 indicator {value}", lambda: p.showing(p.label("Label6")) == shown)
            if shown:
                p.wait_text("Label6", "積算")
        elif key == "entry":
            want = {"red": MARK, "normal": self.normal}[value]
            wait_for(f"the entry box {value}", lambda: p.entry_color() == want, seen=p.entry_color)
        elif key == "focus":
            assert value == "entry", value
            wait_for("the focus in the entry box", lambda: p.focused(p.entry()))
        elif key == "active":
            assert value == "overlay", value
            wait_for("the overlay active", lambda: not p.panel_active())
        elif key == "program":
            assert value == "ended", value
            check_ended(p)

    def run(self, name, steps):
        for number, action, argument, waits in steps:
            try:
                self.act(action, argument)
                for key, value in waits:
                    self.wait(key, value)
            except AssertionError as e:
                raise AssertionError(f"journey {name}, line {number}: {e}") from e


def start_again(p):
    """A second start, which must end by itself and show no window, leaving
    the first as it was."""
    before = p.texts()
    second = p.d.spawn([p.exe], stdout=p.log, stderr=p.log)
    try:
        rc = second.wait(15)
    except Exception:
        raise AssertionError("the second instance did not end")
    _check("second instance's exit status", rc, 0)
    _check("windows of the second instance",
           p.d.x("xdotool", "search", "--all", "--pid", str(second.pid), "--name", ".*",
                 check=False).split(), [])
    _check("first instance still runs", p.proc.poll(), None)
    _check("texts of the first", p.texts(), before)


def check_ended(p):
    _check("exit status", p.wait_exit(), 0)
    _check("windows left", p.d.x("xdotool", "search", "--all", "--pid", str(p.proc.pid),
                                 "--name", ".*", check=False).split(), [])


def _check(what, got, want):
    if got != want:
        raise AssertionError(f"{what}: got {got!r}, want {want!r}")


def scenarios(after=None):
    """Each journey of the table as a scenario of the same name, followed by
    after[name](runner) where this desktop checks more."""
    after = after or {}
    with open(TABLE, encoding="utf-8") as f:
        journeys = parse(f.read())
    unknown = set(after) - set(journeys)
    if unknown:
        raise ValueError(f"checks after journeys the table lacks: {sorted(unknown)}")

    def scenario(name, steps):
        def run(p):
            runner = Runner(p)
            runner.run(name, steps)
            if name in after:
                after[name](runner)
        run.__name__ = name
        return run

    return {name: scenario(name, steps) for name, steps in journeys.items()}
