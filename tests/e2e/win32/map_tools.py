"""The wide GMT map of the map-move scenario, for the Win32 driver: the same
map and geodesic as the Qt scenario's.

  map_tools.py draw <dir>                  draws <dir>/wide.png
  map_tools.py geodesic <dir> x y x y ...  the true length in metres along
                                           points given on the screen as feh
                                           first shows the map
  map_tools.py compositing                 succeeds once a compositing manager
                                           runs on $DISPLAY"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "qt"))
from desktop import compositor_running  # noqa: E402
from map_move_scenarios import MAP_HEIGHT, MAP_WIDTH, draw_map, geodesic  # noqa: E402


def first_origin():
    """Where feh first shows the map's top-left pixel: centred in its window."""
    wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^map$"], capture_output=True,
                         text=True, check=True).stdout.split()[0]
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], capture_output=True, text=True,
                         check=True).stdout
    geo = dict(kv.split("=") for kv in out.split())
    return (int(geo["X"]) + (int(geo["WIDTH"]) - MAP_WIDTH) // 2,
            int(geo["Y"]) + (int(geo["HEIGHT"]) - MAP_HEIGHT) // 2)


def main(argv):
    if len(argv) == 3 and argv[1] == "draw":
        print(draw_map(argv[2]))
        return 0
    if len(argv) >= 7 and argv[1] == "geodesic" and len(argv) % 2 == 1:
        ox, oy = first_origin()
        values = [float(v) for v in argv[3:]]
        points = [(values[i] - ox, values[i + 1] - oy) for i in range(0, len(values), 2)]
        print(f"{geodesic(points, argv[2]):.6f}")
        return 0
    if argv[1:] == ["compositing"]:
        return 0 if compositor_running(os.environ["DISPLAY"]) else 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
