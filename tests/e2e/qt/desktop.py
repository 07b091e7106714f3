"""A private X11 desktop for one scenario: Xvfb, openbox, a session bus with
the accessibility bus, and a compositor on request. Everything it starts
lives in one process group that is killed when the scenario ends, however it
ends."""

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


def _die_with_parent():
    # If the scenario itself is killed (ctest's timeout sends SIGKILL), the
    # direct children go with it instead of lingering on a shared machine.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


class Desktop:
    def __init__(self, window_manager=True):
        self.window_manager = window_manager
        self.pgid = None
        self.procs = []
        self.tmp = tempfile.mkdtemp(prefix="varnholt-e2e-")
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
        runtime = os.path.join(self.tmp, "runtime")
        os.makedirs(home)
        os.mkdir(runtime, 0o700)
        os.chmod(runtime, 0o700)
        self.runtime = runtime
        keep = {k: os.environ[k] for k in ("PATH", "LANG", "LC_ALL") if k in os.environ}
        self.env = dict(keep, HOME=home, XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"))
        self.env.setdefault("LANG", "C.UTF-8")

        # The server picks a free display itself and tells us which: no
        # guessing of display numbers that other test runs may hold.
        r, w = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(w), "-screen", "0", f"{WIDTH}x{HEIGHT}x24",
                    "-nolisten", "tcp", "-noreset"], pass_fds=(w,),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        self.display = ":" + self._read_line(r, "Xvfb's display number")
        self.env["DISPLAY"] = self.display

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
            self.spawn(["openbox", "--sm-disable"], stdout=log, stderr=log)
            wait_for("the window manager", self._wm_running)
        self.log = log

        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env["QT_QPA_PLATFORM"] = "xcb"
        self.env["QT_ACCESSIBILITY"] = "1"
        # The scenario's own accessibility client talks to this desktop's buses.
        for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[k] = self.env[k]

    def x(self, *argv, check=True):
        """Runs an X client (xdotool, xprop, ...) on this display."""
        res = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=20)
        if check and res.returncode != 0:
            raise AssertionError(f"{argv} failed: {res.stderr.strip()}")
        return res.stdout

    def _wm_running(self):
        out = self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)
        return "window id" in out

    def start_compositor(self):
        self.spawn(["xcompmgr"], stdout=self.log, stderr=self.log)
        wait_for("the compositor", self._compositor_running)

    def _compositor_running(self):
        # A compositing manager owns the selection _NET_WM_CM_S0 once it runs.
        return _selection_owner(self.display, b"_NET_WM_CM_S0") != 0

    # -- screen ----------------------------------------------------------------

    def pixels(self, left, top, width, height):
        """The screen's pixels in a rectangle, as rows of (r, g, b)."""
        raw = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}",
                              "-depth", "8", "rgb:-"], env=self.env, capture_output=True,
                             timeout=20, check=True).stdout
        if len(raw) != width * height * 3:
            raise AssertionError(f"screen grab returned {len(raw)} bytes")
        return [[tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                for y in range(height)]

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True, timeout=30)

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
            print(f"kept {self.tmp}", file=sys.stderr)
        else:
            shutil.rmtree(self.tmp, ignore_errors=True)
