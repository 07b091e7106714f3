#!/usr/bin/env python3
"""Writes platform/win32/varnholt.ico: the program's 32x32, 16-color icon.

A light-cyan map sheet on the panel's blue, a red route of three segments
with a marker at every point, and a white scale bar under it.
Run it again after changing the picture; the .ico is committed.
"""
import struct
from pathlib import Path

# The 16 colors of the standard VGA palette, as (r, g, b).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLUE, CYAN, RED, WHITE, BLACK = 12, 14, 9, 15, 0
SIZE = 32


def picture():
    px = [[BLUE] * SIZE for _ in range(SIZE)]
    for y in range(3, 23):           # the map sheet
        for x in range(3, 29):
            px[y][x] = CYAN
    route = [(7, 18), (13, 8), (19, 14), (25, 6)]
    for (x0, y0), (x1, y1) in zip(route, route[1:]):
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(steps + 1):
            px[round(y0 + (y1 - y0) * i / steps)][round(x0 + (x1 - x0) * i / steps)] = RED
    for cx, cy in route:             # a marker of radius 2 at every point
        for dy in range(-2, 3):
            for dx in range(-2, 3):
                if dx * dx + dy * dy <= 5:
                    px[cy + dy][cx + dx] = RED
    for x in range(5, 27):           # the scale bar with its end ticks
        px[26][x] = WHITE
        px[27][x] = WHITE
    for y in range(24, 30):
        px[y][5] = WHITE
        px[y][26] = WHITE
    for x in range(3, 29):           # the sheet's lower edge
        px[23][x] = BLACK
    return px


def ico(px):
    rows = b""
    for y in reversed(range(SIZE)):  # bottom-up
        row = bytearray()
        for x in range(0, SIZE, 2):
            row.append((px[y][x] << 4) | px[y][x + 1])
        rows += bytes(row)
    mask = bytes(4 * SIZE)           # every pixel opaque
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, len(rows) + len(mask), 0, 0, 16, 0)
    image = header + palette + rows + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    out = Path(__file__).resolve().parent.parent / "platform" / "win32" / "varnholt.ico"
    out.write_bytes(ico(picture()))
    print(out)
