"""Screenshots of the running program in the middle of a measurement, once on
the plain desktop and once under a compositor, where the overlay is
translucent. For looking at, not for checking: run by hand.

Usage: screenshot.py <path to varnholt> [output directory]"""

import os
import sys

from desktop import Desktop, wait_for
from scenarios import R1, R2, R3, route, set_scale
from varnholt_ui import OVERLAY_BACK, Program


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = os.path.abspath(argv[2] if len(argv) > 2 else ".")
    with Desktop() as d:
        p = Program(d, argv[1])
        set_scale(p)
        route(p, R1, R2, R3)
        plain = os.path.join(out, "varnholt-qt.png")
        d.screenshot(plain)
        print(plain)

        # The marks are checked on the plain desktop above; under the
        # compositor the overlay blends with what lies beneath it.
        d.start_compositor()
        wait_for("the overlay to turn translucent",
                 lambda: d.pixels(R1[0] + 20, R1[1], 1, 1)[0][0] != OVERLAY_BACK)
        composited = os.path.join(out, "varnholt-qt-composited.png")
        d.screenshot(composited)
        print(composited, "overlay pixel", d.pixels(R1[0] + 20, R1[1], 1, 1)[0][0],
              "marker pixel", d.pixels(R1[0], R1[1], 1, 1)[0][0])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
