"""A private X11 desktop for one scenario: Xvfb, openbox, a session bus with
the accessibility bus, and a compositor on request; or a Wayland session
instead of openbox: weston nested on the Xvfb with its Xwayland, the screen
and the input devices being the Xvfb's. Everything it starts lives in one
process group that is killed when the scenario ends, however it ends."""

import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 1920, 1080
# The program's users run it in a Japanese session.
JAPANESE = "ja_JP.UTF-8"
# The Wayland session's background, (r, g, b).
WAYLAND_BACKGROUND = bytes((30, 60, 90))

# A scenario's window_manager: True for openbox, or one of these by name.
# xfwm4 without its compositor, as openbox runs: the screen's pixels are then
# the windows' own.
WINDOW_MANAGERS = {"openbox": ["openbox", "--sm-disable"], "icewm": ["icewm"],
                   "xfwm4": ["xfwm4", "--compositor=off", "--sm-client-disable"]}

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


_xlib = ctypes.CDLL("libX11.so.6")
_xlib.XOpenDisplay.restype = ctypes.c_void_p
_xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
_xlib.XInternAtom.restype = ctypes.c_ulong
_xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_xlib.XGetSelectionOwner.restype = ctypes.c_ulong
_xlib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]


def _selection_owner(display, selection):
    dpy = _xlib.XOpenDisplay(display.encode())
    if not dpy:
        return 0
    try:
        return _xlib.XGetSelectionOwner(dpy, _xlib.XInternAtom(dpy, selection, 0))
    finally:
        _xlib.XCloseDisplay(dpy)


def compositor_running(display):
    # A compositing manager owns the selection _NET_WM_CM_S0 once it runs.
    return _selection_owner(display, b"_NET_WM_CM_S0") != 0


class Timeout(AssertionError):
    pass


def wait_for(what, probe, timeout=10.0, seen=None, interval=0.02):
    """Polls probe() until it returns something truthy; fails after timeout
    seconds, saying what was there (seen(), if given) so a failure explains
    itself."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            last = seen() if seen else value
            raise Timeout(f"timed out after {timeout} s waiting for {what}; seen: {last!r}")
        time.sleep(interval)


def _locale_installed(name):
    # locale -a writes "ja_JP.utf8" for "ja_JP.UTF-8".
    want = name.lower().replace("utf-8", "utf8")
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout
    return want in (line.strip().lower() for line in listed.splitlines())


def _die_with_parent():
    # If the scenario itself is killed (ctest's timeout sends SIGKILL), the
    # direct children go with it instead of lingering on a shared machine.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


class Desktop:
    def __init__(self, window_manager=True, wayland=False, locale=JAPANESE):
        self.window_manager = window_manager and not wayland
        self.locale = locale
        self.wayland = wayland
        self.pgid = None
        self.procs = []
        self.tmp = tempfile.mkdtemp(prefix="varnholt-e2e-")
        self.runtime = None
        self.env = {}

    # -- start-up --------------------------------------------------------------

    def __enter__(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(sig, self._on_signal)
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _on_signal(self, signum, _frame):
        raise SystemExit(128 + signum)

    def spawn(self, argv, **kw):
        """Starts a process in the desktop's process group."""
        kw.setdefault("env", self.env)
        kw.setdefault("stdin", subprocess.DEVNULL)
        if self.pgid is None:
            proc = subprocess.Popen(argv, process_group=0, preexec_fn=_die_with_parent, **kw)
            self.pgid = proc.pid
        else:
            proc = subprocess.Popen(argv, process_group=self.pgid, preexec_fn=_die_with_parent, **kw)
        self.procs.append(proc)
        return proc

    def _read_line(self, fd, what, timeout=10.0):
        data = b""
        deadline = time.monotonic() + timeout
        while not data.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                raise Timeout(f"timed out waiting for {what}")
            chunk = os.read(fd, 256)
            if not chunk:
                raise AssertionError(f"{what}: the process ended before it answered")
            data += chunk
        os.close(fd)
        return data.decode().strip()

    def _start(self):
        home = os.path.join(self.tmp, "home")
        os.makedirs(home)
        # In memory, as a desktop session's is (/run/user/<uid>): the program
        # keeps its instance lock there and syncs it.
        shm = "/dev/shm" if os.path.isdir("/dev/shm") else None
        runtime = tempfile.mkdtemp(prefix="varnholt-e2e-run-", dir=shm)
        os.chmod(runtime, 0o700)
        self.runtime = runtime
        # Only the session's locale: no LC_ALL or LANGUAGE of the caller's.
        if not _locale_installed(self.locale):
            raise AssertionError(f"the locale {self.locale} is not installed (tools/deps.sh makes it)")
        self.env = dict(PATH=os.environ["PATH"], LANG=self.locale, HOME=home, XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"))

        # The server picks a free display itself and tells us which: no
        # guessing of display numbers that other test runs may hold.
        r, w = os.pipe()
        # Under Wayland a strip below the compositor's output, so that the
        # pointer can enter it.
        height = HEIGHT + 100 if self.wayland else HEIGHT
        self.spawn(["Xvfb", "-displayfd", str(w), "-screen", "0", f"{WIDTH}x{height}x24",
                    "-nolisten", "tcp", "-noreset"], pass_fds=(w,),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        self.display = ":" + self._read_line(r, "Xvfb's display number")
        self.env["DISPLAY"] = self.display
        # The screen's pixels and the input devices: the Xvfb's, also when
        # the program runs on a Wayland session's Xwayland.
        self.screen_env = dict(self.env)

        r, w = os.pipe()
        self.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                    "--address=unix:path=" + os.path.join(runtime, "bus"),
                    f"--print-address={w}"], pass_fds=(w,),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._read_line(r, "the session bus address")

        log = open(os.path.join(self.tmp, "desktop.log"), "wb")
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"],
                   stdout=log, stderr=log)
        if self.window_manager:
            self.spawn(WINDOW_MANAGERS[self.window_manager if isinstance(self.window_manager, str)
                                       else "openbox"], stdout=log, stderr=log)
            wait_for("the window manager", self._wm_running)
            self._wait_wm_manages()
        self.log = log

        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env["QT_ACCESSIBILITY"] = "1"
        self.screen_env.update(DBUS_SESSION_BUS_ADDRESS=self.env["DBUS_SESSION_BUS_ADDRESS"])
        if self.wayland:
            self._start_weston(log)
        else:
            self.env["QT_QPA_PLATFORM"] = "xcb"
        # The scenario's own accessibility client talks to this desktop's buses.
        for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[k] = self.env[k]

    def _start_weston(self, log):
        """Weston on the Xvfb with Xwayland, on a socket of its own; the
        program is given the session as a Wayland desktop gives it: the
        Wayland socket and the Xwayland display, and no platform chosen."""
        config = os.path.join(self.tmp, "weston.ini")
        with open(config, "w") as f:
            # A background of one known color, for what the overlay lets
            # through.
            f.write("[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n"
                    f"background-image=\nbackground-color=0xff{WAYLAND_BACKGROUND.hex()}\n"
                    "animation=none\nclose-animation=none\nstartup-animation=none\n"
                    "focus-animation=none\n")
        socket = f"varnholt-e2e-{os.getpid()}"
        weston_log = os.path.join(self.tmp, "weston.log")
        self.spawn(["weston", "--backend=x11-backend.so", "--use-pixman", "--xwayland",
                    f"--socket={socket}", f"--width={WIDTH}", f"--height={HEIGHT}",
                    f"--config={config}", f"--log={weston_log}"], stdout=log, stderr=log)

        def xwayland_display():
            try:
                text = open(weston_log, errors="replace").read()
            except FileNotFoundError:
                return None
            found = [line.split()[-1] for line in text.splitlines()
                     if "xserver listening on display" in line]
            return found[-1] if found else None
        display = wait_for("weston's Xwayland display", xwayland_display, timeout=20)
        self.env.update(WAYLAND_DISPLAY=socket, DISPLAY=display, XDG_SESSION_TYPE="wayland")
        self.env.pop("QT_QPA_PLATFORM", None)
        # The keys go to the compositor's window wherever the pointer is; it
        # takes the pointer from the moment that enters.
        output = wait_for("weston's window", lambda: self.xin(
            "xdotool", "search", "--class", "Weston Compositor", check=False).split())[0]
        self.xin("xdotool", "windowfocus", "--sync", output)
        self.xin("xdotool", "mousemove", "--sync", "10", str(HEIGHT + 50))
        self.park_pointer()

    def park_pointer(self):
        """Under Wayland the compositor draws the pointer into the screen's
        pixels: it waits in a corner, clear of the windows, between clicks.
        It came in from the strip below the output, so the compositor had
        it enter."""
        if self.wayland:
            self.xin("xdotool", "mousemove", "--sync", str(WIDTH - 6), str(HEIGHT - 6))

    def xin(self, *argv, check=True):
        """Runs an X client on the screen and its input devices (xdotool's
        pointer and keys)."""
        return self.x(*argv, check=check, env=self.screen_env)

    def x(self, *argv, check=True, env=None):
        """Runs an X client (xdotool, xprop, ...) on the program's display."""
        res = subprocess.run(argv, env=env or self.env, capture_output=True, text=True, timeout=20)
        if check and res.returncode != 0:
            raise AssertionError(f"{argv} failed: {res.stderr.strip()}")
        return res.stdout

    def _wait_wm_manages(self):
        """A session's window manager has finished starting before the user
        starts a program. openbox names itself on the root early, and a map
        request that reaches it before its event loop runs is lost (seen
        under load in one start of five, the program's windows then never
        mapped): a window of our own is mapped, again each second while
        openbox has not framed it, until it has."""
        from Xlib import X
        from Xlib import display as xdisplay
        dpy = xdisplay.Display(self.display)
        try:
            root = dpy.screen().root
            probe = root.create_window(0, 0, 10, 10, 0, X.CopyFromParent)
            framed = lambda: probe.query_tree().parent != root
            deadline = time.monotonic() + 20
            while not framed():
                if time.monotonic() > deadline:
                    raise Timeout("timed out after 20 s waiting for the window manager to frame a window")
                probe.map()
                dpy.sync()
                try:
                    wait_for("the window manager to frame a window", framed, timeout=1)
                except Timeout:
                    pass
            probe.destroy()
            dpy.sync()
        finally:
            dpy.close()

    def _wm_running(self):
        out = self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)
        return "window id" in out

    def start_compositor(self):
        self.spawn(["xcompmgr"], stdout=self.log, stderr=self.log)
        wait_for("the compositor", lambda: compositor_running(self.display))

    # -- screen ----------------------------------------------------------------

    def pixels(self, left, top, width, height):
        """The screen's pixels in a rectangle, as rows of (r, g, b)."""
        raw = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}",
                              "-depth", "8", "rgb:-"], env=self.screen_env, capture_output=True,
                             timeout=20, check=True).stdout
        if len(raw) != width * height * 3:
            raise AssertionError(f"screen grab returned {len(raw)} bytes")
        return [[tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                for y in range(height)]

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.screen_env, check=True, timeout=30)

    # -- clean-up --------------------------------------------------------------

    def close(self):
        if self.pgid is not None:
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.killpg(self.pgid, sig)
                except ProcessLookupError:
                    break
                deadline = time.monotonic() + 3
                while time.monotonic() < deadline and any(p.poll() is None for p in self.procs):
                    time.sleep(0.02)
            for p in self.procs:
                if p.poll() is None:
                    p.kill()
                p.wait()
            self.pgid = None
        if os.environ.get("VARNHOLT_E2E_KEEP"):
            print(f"kept {self.tmp} {self.runtime or ''}", file=sys.stderr)
        else:
            shutil.rmtree(self.tmp, ignore_errors=True)
            if self.runtime:
                shutil.rmtree(self.runtime, ignore_errors=True)
