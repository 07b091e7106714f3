"""End-to-end: a route across three screens of a real map, measured by
moving the map in an ordinary image viewer (feh) under the overlay.

Usage: map_move_scenarios.py <path to varnholt> <scenario>
Each scenario starts its own desktop and program, as scenarios.py does."""

import os
import re
import subprocess
import sys

from desktop import wait_for
from runner import run
from scenarios import dist, translucent_mark
from varnholt_ui import POINT_PROMPT, Program, readout_text

MOVE_PROMPT = "地図を動かしたら、ここかF9キーを押してください"
CONFIRM_PROMPT = "合っていればEnterキー、違えば最後の点をクリックしてください"
PLACE_PROMPT = "最後の点の新しい位置をクリックしてください"
ZOOM_PROMPT = "一つ前の点をクリックするかEnterキーを押してください"

# The islands between Hiroshima and Matsuyama, some three screens wide.
REGION = "132.0/133.2/34.0/34.25"
MAP_WIDTH, MAP_HEIGHT = 5670, 1421  # its pixels, as gmt draws it at 300 dpi


def draw_map(tmp):
    subprocess.run(["gmt", "begin", "wide", "png", "E300"], cwd=tmp, check=True, capture_output=True)
    subprocess.run(["gmt", "coast", f"-R{REGION}", "-JM48c", "-Dh", "-Ggray70", "-Swhite",
                    "-W0.3p,black", "-N1/0.5p", "-Ir/0.3p,gray30", "-A0", "--MAP_FRAME_PEN=0p"],
                   cwd=tmp, check=True, capture_output=True)
    subprocess.run(["gmt", "end"], cwd=tmp, check=True, capture_output=True)
    return os.path.join(tmp, "wide.png")


def geodesic(points, tmp):
    """The true length in metres along image pixels of the map, on the
    ellipsoid: the pixels back to the map's centimetres at 300 dpi, then to
    longitude and latitude."""
    cm = "".join(f"{x * 2.54 / 300} {(MAP_HEIGHT - y) * 2.54 / 300}\n" for x, y in points)
    lonlat = subprocess.run(["gmt", "mapproject", f"-R{REGION}", "-JM48c", "-Dc", "-I"], input=cm,
                            cwd=tmp, capture_output=True, text=True, check=True).stdout
    out = subprocess.run(["gmt", "mapproject", "-G+ue", "-je", "-fg"], input=lonlat,
                         cwd=tmp, capture_output=True, text=True, check=True).stdout
    return float(out.split()[-1])


def image_origin(d):
    """Where feh shows the map's top-left pixel: centred in its window."""
    wid = d.x("xdotool", "search", "--onlyvisible", "--name", "^map$").split()[0]
    geo = dict(kv.split("=") for kv in d.x("xdotool", "getwindowgeometry", "--shell", wid).split())
    return (int(geo["X"]) + (int(geo["WIDTH"]) - MAP_WIDTH) // 2,
            int(geo["Y"]) + (int(geo["HEIGHT"]) - MAP_HEIGHT) // 2)


def readout_band(p):
    """The error the readout's tooltip gives, in metres."""
    from feature_scenarios import label_centre, tooltip_text
    # Dragged, the viewer came above the panel; the user brings the panel
    # back, as from the task bar, to read it.
    p.d.x("xdotool", "windowactivate", "--sync", p.panel_wid)
    wait_for("the panel active", p.panel_active)
    x, y = label_centre(p, "Label2")
    p.d.x("xdotool", "mousemove", "--sync", str(x), str(y))
    p.d.x("xdotool", "mousemove_relative", "--sync", "1", "0")
    text = wait_for("the readout's tooltip", lambda: tooltip_text(p))
    m = re.search(r"（±([0-9.,]+) (k?m)）", text)
    if not m:
        raise AssertionError(f"no error in the tooltip {text!r}")
    return float(m.group(1).replace(",", "")) * (1000 if m.group(2) == "km" else 1), text


def dark_near(d, target):
    """The coast's pixel nearest target: a place the map's pixels can follow."""
    for radius in (100, 250):
        found = _dark_within(d, target, radius)
        if found:
            return found
    raise AssertionError(f"no coast near {target}")


def _dark_within(d, target, radius):
    x0, y0 = target[0] - radius, target[1] - radius
    px = d.pixels(x0, y0, 2 * radius + 1, 2 * radius + 1)
    best = None
    for j, row in enumerate(px):
        for i, c in enumerate(row):
            r, g, b = c
            # The coast's black under the overlay's tint, not a red mark.
            if (r + g + b) / 3 < 130 and r - g < 30:
                p = (x0 + i, y0 + j)
                if best is None or dist(p, target) < dist(best, target):
                    best = p
    return best


def pan(p, dx):
    """Drags the map dx pixels sideways, as a user drags it in the viewer."""
    y = 650
    start, end = (1500, y) if dx < 0 else (600, y)
    p.d.xin("xdotool", "mousemove", "--sync", str(start), str(y), "mousedown", "1")
    step = 20 if dx > 0 else -20
    for x in range(start + step, start + dx + step, step):
        p.d.xin("xdotool", "mousemove", "--sync", str(x), str(y))
    p.d.xin("xdotool", "mouseup", "1")


# Rows of the screen below the marks, where the map's own move is measured.
ROWS = range(700, 1001, 50)


def grey_rows(d):
    return [[sum(c) for c in d.pixels(0, y, 1920, 1)[0]] for y in ROWS]


def measured_move(before, after, dx):
    """How far the viewer really moved the map sideways: the shift near dx
    that makes the rows read before and after alike."""
    def cost(sx):
        return sum(abs(a[x] - b[x + sx]) for a, b in zip(before, after) for x in range(1000, 1800, 2))
    return min(range(dx - 6, dx + 7), key=cost)


def move_map(p, dx, last, matched):
    """Lets the map move with the overlay's middle button, pans it, returns by
    the hotkey and takes where the program found the last point when that is
    where it went, or clicks it there. Records in `matched` which it was;
    returns how far the map moved."""
    p.d.xin("xdotool", "mousemove", "--sync", "1000", "950", "click", "2")
    p.wait_text("Label5", MOVE_PROMPT)
    before = grey_rows(p.d)
    pan(p, dx)
    dx = measured_move(before, grey_rows(p.d), dx)
    p.key("F9")
    wait_for("the program asking where the map went",
             lambda: p.text("Label5") in (CONFIRM_PROMPT, PLACE_PROMPT), seen=lambda: p.text("Label5"))
    now = (last[0] + dx, last[1])
    if p.text("Label5") == CONFIRM_PROMPT and p.marker_state(now) == "mark":
        matched.append("taken")
        overlay = p.overlay_wid()
        wait_for("the overlay to take the keys",
                 lambda: p.d.x("xdotool", "getactivewindow", check=False).strip() == overlay)
        p.key("Return")
    else:
        matched.append("refused" if p.text("Label5") == PLACE_PROMPT else "corrected")
        p.click_at(*now)
        p.wait_text("Label5", ZOOM_PROMPT)
        p.key("Return")
    p.wait_text("Label5", POINT_PROMPT)
    p.wait_marks([now], "mark")
    return dx


def route_across_three_screens(d, exe):
    shown = draw_map(d.tmp)
    # Translucent, as on every desktop where the map shows through.
    d.start_compositor()
    d.spawn(["feh", "--geometry", "1920x1080+0+0", "--title", "map", shown])
    wait_for("the map on the screen", lambda: d.x("xdotool", "search", "--onlyvisible", "--name", "^map$",
                                                  check=False).strip())
    p = Program(d, exe)
    p.is_mark = translucent_mark
    a, b = dark_near(d, (560, 560)), dark_near(d, (1300, 300))
    origin = image_origin(d)
    on_map = lambda q: (q[0] - origin[0], q[1] - origin[1])
    # The bar's true length, as a map's printed scale bar would tell it.
    scale_m = round(geodesic([on_map(a), on_map(b)], d.tmp))
    p.type_scale(str(scale_m))
    for q in (a, b):
        p.click_at(*q)
        p.wait_marks([q], "mark")
    p.wait_text("Label5", POINT_PROMPT)
    # Each point on the map's own pixels: the screen's minus how far it moved.
    moved = 0
    image = []
    matched = []

    def take(q):
        p.click_at(*q)
        p.wait_marks([q], "mark")
        image.append((q[0] - moved, q[1]))

    take(dark_near(d, (860, 330)))
    take(dark_near(d, (1700, 400)))
    for _ in range(2):
        last = (image[-1][0] + moved, image[-1][1])
        moved += move_map(p, -900, last, matched)
        take(dark_near(d, (1400, 400)))

    scale_px = dist(a, b)
    length = sum(dist(image[i - 1], image[i]) for i in range(1, len(image)))
    want = readout_text(scale_m * length / scale_px)
    p.wait_text("Label2", want)
    true = geodesic([on_map(q) for q in image], d.tmp)
    band, tip = readout_band(p)
    shown = scale_m * length / scale_px
    print(f"matched on return: {matched}; readout {want} m; true {true:.1f} m; band ±{band} m; tooltip {tip!r}")
    if abs(true - shown) > band:
        raise AssertionError(f"the true length {true:.1f} m lies outside {shown:.1f} ± {band} m")


SCENARIOS = {f.__name__: f for f in (route_across_three_screens,)}

if __name__ == "__main__":
    sys.exit(run(sys.argv, __doc__, SCENARIOS))
