"""What the X server was asked to show, in order: every top-level window's
place and size as it is mapped and each time it changes, read from the
structure events of the root window. Without a window manager the program's
windows are the root's own children, so these events are what the screen
showed."""

from Xlib import X, Xutil, display

from desktop import wait_for


class MapWatch:
    def __init__(self, name):
        self.dpy = display.Display(name)
        self.root = self.dpy.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.dpy.sync()
        self.geometry = {}   # window id -> (x, y, width, height), as last known
        self.mapped = {}     # window id -> geometries while mapped, in order
        self.override = set()

    def read(self):
        """Takes in every event the server has sent so far."""
        self.dpy.sync()
        while self.dpy.pending_events():
            e = self.dpy.next_event()
            if e.type == X.CreateNotify:
                self.geometry[e.window.id] = (e.x, e.y, e.width, e.height)
                if e.override:
                    self.override.add(e.window.id)
            elif e.type == X.ConfigureNotify:
                g = (e.x, e.y, e.width, e.height)
                self.geometry[e.window.id] = g
                if e.window.id in self.mapped and self.mapped[e.window.id][-1] != g:
                    self.mapped[e.window.id].append(g)
            elif e.type == X.MapNotify:
                g = self.geometry.get(e.window.id)
                self.mapped.setdefault(e.window.id, []).append(g)

    def places(self, wid):
        """The places a window has had on screen since it was first mapped."""
        self.read()
        return self.mapped.get(int(wid, 0) if isinstance(wid, str) else wid, [])

    def top_levels(self):
        """Ordinary windows (no menus or tooltips) mapped so far."""
        self.read()
        return [w for w in self.mapped if w not in self.override]

    def close(self):
        self.dpy.close()


class OtherProgram:
    """A window of another program that takes the focus when clicked."""

    def __init__(self, name, box):
        self.dpy = display.Display(name)
        screen = self.dpy.screen()
        x, y, w, h = box
        self.win = screen.root.create_window(x, y, w, h, 0, screen.root_depth,
                                             background_pixel=screen.white_pixel,
                                             event_mask=X.ExposureMask)
        self.win.set_wm_name("other")
        self.win.set_wm_hints(flags=Xutil.InputHint, input=1)
        self.win.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.USSize, x=x, y=y,
                                     width=w, height=h)
        self.win.map()
        self.dpy.sync()

    def wait_shown(self, desktop):
        """Until the window manager has put it on the screen."""
        wait_for("the other program's window on the screen", lambda: "IsViewable" in desktop.x(
            "xwininfo", "-id", str(self.win.id), check=False))

    def active(self, desktop):
        return desktop.x("xdotool", "getactivewindow", check=False).strip() == str(self.win.id)

    def close(self):
        self.win.destroy()
        self.dpy.close()
