"""The running program as a user meets it: its widgets found through the
accessibility tree (by role, fixed text and place, since the control names are
not what a screen reader reads), driven by real X input, and its marks read
from the screen's pixels."""

import math
import subprocess
import time

from desktop import wait_for

import pyatspi
from gi.repository import Atspi

TWIPS = 15
MARK = (255, 0, 0)
OVERLAY_BACK = (192, 255, 255)
PANEL_BLUE = (0, 0, 255)

SCALE_PROMPT = "地図上のスケールの両端をクリックしてください"
POINT_PROMPT = "地図上のポイントをクリックしてください"
ENTRY_PROMPT = "スケールの基準距離を入力してください"
OVERLAY_NAME = "計測オーバーレイ"

# Design left/top of the panel's labels in the container, in pixels.
LABEL_PLACES = {"Label1": (0, 24), "Label2": (40, 24), "Label3": (120, 24),
                "Label6": (48, 48), "Label5": (152, 28), "Label4": (416, 8)}
BUTTONS = {"Command1": "戻る", "Command2": "クリア", "Command3": "終了",
           "Command4": "積算", "Command5": "リセット"}


def readout_text(value):
    """What the readout shows for a value: 15 significant digits, then cut
    after the first decimal, never rounded."""
    text = f"{value:.15g}"
    if "." in text:
        text = text[:text.index(".") + 2]
    return text


def _extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def _walk(acc):
    yield acc
    for child in acc:
        if child is not None:
            yield from _walk(child)


class Program:
    """One started instance of the program on a Desktop."""

    def __init__(self, desktop, exe):
        self.d = desktop
        self.exe = exe
        # The display's scale factor, where a scenario set one.
        self.scale = getattr(desktop, "scale", 1.0)
        # Where the compositor shows the overlay translucent, its red is
        # blended with what lies below.
        self.is_mark = lambda c: c == MARK
        self.log = open(f"{desktop.tmp}/varnholt.log", "wb")
        self.proc = desktop.spawn([exe], stdout=self.log, stderr=self.log)
        self.app = wait_for("the program on the accessibility bus", self._find_app, timeout=20)
        # Read every property afresh: the client's cache would only be kept
        # current by a main loop this script does not run.
        self.app.set_cache_mask(Atspi.Cache.NONE)
        self.panel = wait_for("the panel window", lambda: self._window("Varnholt"))
        self.overlay = wait_for("the overlay window", lambda: self._window(OVERLAY_NAME))
        wait_for("the readiness text", lambda: self.text("Label3") == "m", timeout=20)
        self.panel_wid = wait_for("the panel's X window",
                                  lambda: self.d.x("xdotool", "search", "--all", "--pid",
                                                   str(self.proc.pid), "--name", "^Varnholt$",
                                                   check=False).split())[0]
        # Start-up ends with the panel on the screen and the focus in the
        # entry box; input before that would be lost.
        wait_for("the panel on the screen", lambda: "IsViewable" in self.d.x(
            "xwininfo", "-id", self.panel_wid, check=False))
        if desktop.window_manager or desktop.wayland:
            wait_for("the focus in the entry box", lambda: self.focused(self.entry()))

    # -- finding widgets ---------------------------------------------------------

    def _find_app(self):
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == self.proc.pid:
                    return app
            except Exception:
                pass
        if self.proc.poll() is not None:
            raise AssertionError(f"the program ended with {self.proc.returncode} before it showed")
        return None

    def _window(self, name):
        for w in self.app:
            if w is not None and w.name == name:
                return w
        return None

    def _labels(self):
        return [a for a in _walk(self.panel) if a.getRole() == pyatspi.ROLE_LABEL]

    def _container_origin(self):
        # Label1 ("距離") sits at the container's left edge; the others are
        # placed from there.
        for a in self._labels():
            if a.name == "距離":
                x, y, _, _ = _extents(a)
                return x - LABEL_PLACES["Label1"][0], y - LABEL_PLACES["Label1"][1]
        raise AssertionError("no label 距離 on the panel")

    def label(self, name, timeout=5.0):
        # While the window manager still moves the panel, the accessibility
        # tree can give a label's old place and the container's new one: the
        # lookup is repeated for a while before it counts as a failure.
        deadline = time.monotonic() + timeout
        while True:
            if name == "Label6":
                found = [a for a in self._labels() if a.name == "積算"]
            else:
                ox, oy = self._container_origin()
                dx, dy = LABEL_PLACES[name]
                found = [a for a in self._labels()
                         if abs(_extents(a)[0] - ox - dx) <= 2 and abs(_extents(a)[1] - oy - dy) <= 2]
            if len(found) == 1 or time.monotonic() > deadline:
                break
            time.sleep(0.02)
        if len(found) != 1:
            raise AssertionError(f"{len(found)} labels at {name}'s place")
        return found[0]

    def overlay_label(self):
        found = [a for a in _walk(self.overlay) if a.getRole() == pyatspi.ROLE_LABEL]
        if len(found) != 1:
            raise AssertionError(f"{len(found)} labels on the overlay")
        return found[0]

    def _one(self, role, name=None):
        found = [a for a in _walk(self.panel)
                 if a.getRole() == role and (name is None or a.name == name)]
        if len(found) != 1:
            raise AssertionError(f"{len(found)} widgets of role {role} named {name!r}")
        return found[0]

    def entry(self):
        return self._one(pyatspi.ROLE_TEXT)

    def combo(self):
        return self._one(pyatspi.ROLE_COMBO_BOX)

    def button(self, name):
        return self._one(pyatspi.ROLE_PUSH_BUTTON, BUTTONS[name])

    # -- reading what the user sees ----------------------------------------------

    def text(self, name):
        """The text a screen reader reads for a panel label, "Text1", or the
        overlay's "Form2.Label1"."""
        if name == "Text1":
            return self.entry().queryText().getText(0, -1)
        if name == "Form2.Label1":
            return self.overlay_label().name
        return self.label(name).name

    @staticmethod
    def showing(acc):
        return acc.getState().contains(pyatspi.STATE_SHOWING)

    @staticmethod
    def enabled(acc):
        return acc.getState().contains(pyatspi.STATE_ENABLED)

    @staticmethod
    def focused(acc):
        return acc.getState().contains(pyatspi.STATE_FOCUSED)

    def texts(self):
        """The panel's changing texts at once, for comparing whole states."""
        return {n: self.text(n) for n in ("Label2", "Label3", "Label5", "Text1", "Form2.Label1")}

    def wait_text(self, name, want, timeout=10):
        wait_for(f"{name} to read {want!r}", lambda: self.text(name) == want,
                 timeout=timeout, seen=lambda: self.text(name))

    def entry_color(self):
        # A pixel inside the box, clear of its frame and of any text.
        x, y, w, h = _extents(self.entry())
        return self.d.pixels(x + w - 6, y + h // 2, 1, 1)[0][0]

    # -- where marks appear ------------------------------------------------------

    def overlay_origin(self):
        """The overlay's outer frame on the screen, in pixels."""
        x, y, _, _ = _extents(self.overlay)
        return x, y

    def marker_centre(self, p):
        """Where the centre of the marker for a click at screen pixel p lies on
        the screen, in coordinates where pixel i spans [i, i + 1): the core
        maps p onto the surface with the window's place in twips, the surface
        starts one pixel inside the frame, and a surface coordinate names the
        middle of its pixel, as in the desktops' aliased drawing."""
        ox, oy = self.overlay_origin()
        left, top = ox * TWIPS, oy * TWIPS
        return (ox + 1 + (p[0] - left / 14) + 0.5, oy + 1 + (p[1] - top / 14) + 8 + 0.5)

    def marker_state(self, p):
        """"mark" when the marker's core is red, "none" when no red pixel lies
        within its radius, else "partial"."""
        cx, cy = self.marker_centre(p)
        x0, y0 = int(math.floor(cx)) - 3, int(math.floor(cy)) - 3
        px = self.d.pixels(x0, y0, 8, 8)
        core = [px[j][i] for j in range(8) for i in range(8)
                if math.hypot(x0 + i + 0.5 - cx, y0 + j + 0.5 - cy) <= 1.0]
        disc = [px[j][i] for j in range(8) for i in range(8)
                if math.hypot(x0 + i + 0.5 - cx, y0 + j + 0.5 - cy) <= 3.0]
        if core and all(self.is_mark(c) for c in core):
            return "mark"
        if not any(self.is_mark(c) for c in disc):
            return "none"
        return "partial"

    def wait_marks(self, points, want, timeout=10):
        wait_for(f"markers {want} at {points}",
                 lambda: all(self.marker_state(p) == want for p in points),
                 timeout=timeout, seen=lambda: [self.marker_state(p) for p in points])

    def drawn_centre(self, p, size=11):
        """The centre of the red pixels around p, for a marker with no other
        mark near it."""
        half = size // 2
        px = self.d.pixels(p[0] - half, p[1] - half, size, size)
        red = [(p[0] - half + i + 0.5, p[1] - half + j + 0.5)
               for j in range(size) for i in range(size) if self.is_mark(px[j][i])]
        if not red:
            raise AssertionError(f"no red pixel near {p}")
        return (sum(x for x, _ in red) / len(red), sum(y for _, y in red) / len(red))

    # -- real input --------------------------------------------------------------

    def click_at(self, x, y):
        x, y = str(int(x)), str(int(y))
        # mousemove --sync waits for a motion event, which never comes when
        # the pointer is already there.
        here = self.d.xin("xdotool", "getmouselocation", "--shell").split()
        if f"X={x}" not in here or f"Y={y}" not in here:
            self.d.xin("xdotool", "mousemove", "--sync", x, y)
        if self.d.wayland:
            # The compositor hands the pointer to Xwayland's window under it
            # at a frame of its own, some time after the motion: a button
            # pressed before that goes to what had the pointer.
            wait_for(f"Xwayland's pointer at {x}, {y}", lambda: (
                lambda at: f"X={x}" in at and f"Y={y}" in at)(
                    self.d.x("xdotool", "getmouselocation", "--shell").split()))
        self.d.xin("xdotool", "click", "1")
        self.d.park_pointer()

    def click(self, acc):
        # The accessibility tree gives Qt's logical pixels; the pointer moves
        # in the screen's.
        x, y, w, h = (v * self.scale for v in _extents(acc))
        self.click_at(x + w / 2, y + h / 2)

    def double_click_at(self, x, y):
        self.d.xin("xdotool", "mousemove", "--sync", str(int(x)), str(int(y)),
                 "click", "--repeat", "2", "--delay", "60", "1")

    def panel_active(self):
        return self.d.x("xdotool", "getactivewindow", check=False).strip() == self.panel_wid

    def press(self, name):
        self.click(self.button(name))

    def type_scale(self, text):
        """Clicks into the entry box (which selects its text) and types."""
        self.click(self.entry())
        wait_for("the entry box to take the focus", lambda: self.focused(self.entry()))
        # A click into a box that had the focus already only moves the caret;
        # Home and Shift+End give no character, so the key filter lets them by.
        self.key("Home", "shift+End")
        if text:
            self.d.xin("xdotool", "type", "--delay", "30", text)
        else:
            self.d.xin("xdotool", "key", "BackSpace")
        self.wait_text("Text1", text)

    def key(self, *keys):
        self.d.xin("xdotool", "key", *keys)

    def choose_unit(self, index):
        """Opens the unit list with a click and picks an entry with the keys."""
        self.click(self.combo())
        wait_for("the unit list to open", self._popup_open)
        self.key("Home", *(["Down"] * index), "Return")

    def _popup_open(self):
        out = self.d.x("xdotool", "search", "--all", "--onlyvisible", "--pid",
                       str(self.proc.pid), "--name", ".*", check=False).split()
        return len(out) >= 3

    def window_state(self, wid):
        """A window's state as the window manager set it: Normal or Iconic."""
        out = self.d.x("xprop", "-id", wid, "WM_STATE", check=False)
        for word in ("Iconic", "Normal", "Withdrawn"):
            if word in out:
                return word
        return out.strip()

    def panel_state(self):
        return self.window_state(self.panel_wid)

    def overlay_wid(self):
        """The overlay's X window: the program's tall one."""
        for wid in self.d.x("xdotool", "search", "--all", "--pid", str(self.proc.pid),
                            "--name", ".*", check=False).split():
            geo = dict(kv.split("=") for kv in
                       self.d.x("xdotool", "getwindowgeometry", "--shell", wid).split())
            if int(geo["HEIGHT"]) > 500:
                return wid
        raise AssertionError("no overlay window")

    def minimise(self):
        self.d.x("xdotool", "windowminimize", self.panel_wid)
        wait_for("the panel to be iconic", lambda: self.panel_state() == "Iconic",
                 seen=self.panel_state)

    def restore(self):
        # What a task bar does when its entry is clicked.
        self.d.x("xdotool", "windowactivate", self.panel_wid)
        wait_for("the panel to be normal", lambda: self.panel_state() == "Normal",
                 seen=self.panel_state)

    def close_panel(self):
        """Closes the panel the way a user does: a click on it, on the blue
        left of its controls, then the window manager's Alt+F4."""
        x, y, _, h = _extents(self.panel)
        self.click_at((x + 20) * self.scale, (y + h // 2) * self.scale)
        wait_for("the panel to be the active window", self.panel_active)
        self.key("alt+F4")

    def wait_exit(self, timeout=10):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program still runs {timeout} s later")
