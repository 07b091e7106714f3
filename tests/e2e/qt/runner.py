"""The command line every scenario script shares:
<script> <path to varnholt> <scenario>. Each run starts a desktop of its own;
a failure leaves the screen's picture and the program's output behind."""

import sys
import time

from desktop import JAPANESE, Desktop
from varnholt_ui import Program


def _takes_desktop(scenario):
    # scenario(d, exe) starts the program itself; scenario(p) is given it.
    code = scenario.__code__
    return code.co_argcount == 2 and code.co_varnames[0] == "d"


def run(argv, doc, scenarios, desktop=None, prefix=""):
    """Runs the scenario argv names on desktop() (by default the X11 desktop
    the scenario's window_manager, wayland and locale attributes ask for); returns
    the exit status."""
    if len(argv) != 3 or argv[2] not in scenarios:
        print(doc, "\nscenarios:", " ".join(scenarios), file=sys.stderr)
        return 2
    exe, name = argv[1], argv[2]
    scenario = scenarios[name]
    make = desktop or (lambda: Desktop(window_manager=getattr(scenario, "window_manager", True),
                                       wayland=getattr(scenario, "wayland", False),
                                       locale=getattr(scenario, "locale", JAPANESE)))
    started = time.monotonic()
    with make() as d:
        try:
            if _takes_desktop(scenario):
                scenario(d, exe)
            else:
                scenario(Program(d, exe))
        except BaseException:
            shot = f"{prefix}{name}-failed.png"
            d.screenshot(shot)
            try:
                log = open(f"{d.tmp}/varnholt.log", errors="replace").read()
            except FileNotFoundError:
                log = "(not started)"
            print(f"screen at failure: {shot}; program's output:", log, file=sys.stderr)
            raise
    print(f"{prefix}{name}: passed in {time.monotonic() - started:.1f} s")
    return 0
