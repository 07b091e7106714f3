#!/usr/bin/env python3
"""Makes every picture of the program's icon from its one drawing.

The drawing (packaging/icon.txt) is 32 rows of 32 letters, one per pixel:
B the panel's blue, c the overlay's light cyan, r the marks' red, w white,
k black. From it come the Windows icon (16, 32, 64 and 256 pixels), the
32x32 PNG and the SVG of the hicolor theme, and a C++ header with the
pixels for the Qt program's window icon.

Usage: make_icon.py <drawing> <output directory>
"""
import struct
import sys
import zlib
from pathlib import Path

COLORS = {
    "B": (0, 0, 255),
    "c": (192, 255, 255),
    "r": (255, 0, 0),
    "w": (255, 255, 255),
    "k": (0, 0, 0),
}
SIZE = 32


def read_drawing(path):
    rows = [line.rstrip("\n") for line in Path(path).read_text(encoding="ascii").splitlines()]
    rows = [r for r in rows if r]
    if len(rows) != SIZE or any(len(r) != SIZE for r in rows):
        sys.exit(f"{path}: the drawing must be {SIZE} rows of {SIZE} letters")
    unknown = set("".join(rows)) - set(COLORS)
    if unknown:
        sys.exit(f"{path}: letters without a colour: {''.join(sorted(unknown))}")
    return [[COLORS[c] for c in r] for r in rows]


def scaled(px, size):
    """Whole multiples by repeating pixels, halving by averaging 2x2 blocks,
    so the pixel drawing stays sharp."""
    if size >= SIZE:
        f = size // SIZE
        return [[px[y // f][x // f] for x in range(size)] for y in range(size)]
    f = SIZE // size
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            block = [px[y * f + j][x * f + i] for j in range(f) for i in range(f)]
            row.append(tuple(round(sum(c[k] for c in block) / len(block)) for k in range(3)))
        out.append(row)
    return out


def png(px):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    h, w = len(px), len(px[0])
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in px)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bmp_entry(px):
    """An icon image as Windows stores it: a 32-bit BGRA bitmap, bottom-up,
    with its (unused, all-opaque) AND mask."""
    n = len(px)
    rows = b"".join(bytes(v for r, g, b in px[y] for v in (b, g, r, 255)) for y in reversed(range(n)))
    mask = bytes(((n + 31) // 32) * 4 * n)
    header = struct.pack("<IiiHHIIiiII", 40, n, n * 2, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0)
    return header + rows + mask


def ico(px):
    images = [(n, bmp_entry(scaled(px, n))) for n in (16, 32, 64)]
    images.append((256, png(scaled(px, 256))))  # Windows reads the large size as PNG
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for n, data in images:
        out += struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


def svg(px):
    # The commonest colour as the ground, then one rectangle per run of equal
    # pixels, joined with the same runs of the rows below: exact at any size.
    counts = {}
    for row in px:
        for p in row:
            counts[p] = counts.get(p, 0) + 1
    ground = max(counts, key=counts.get)
    runs = []
    for y, row in enumerate(px):
        x = 0
        while x < SIZE:
            end = x
            while end < SIZE and row[end] == row[x]:
                end += 1
            runs.append((y, x, end, row[x]))
            x = end
    rects, open_runs = [], {}
    for y, x, end, color in runs:
        if color == ground:
            continue
        above = open_runs.get((x, end, color))
        if above is not None and above[0] + above[1] == y:
            above[1] += 1
        else:
            open_runs[(x, end, color)] = above = [y, 1, x, end, color]
            rects.append(above)
    shapes = [f'<rect width="{SIZE}" height="{SIZE}" fill="#{"%02x%02x%02x" % ground}"/>']
    shapes += [f'<rect x="{x}" y="{y}" width="{end - x}" height="{h}" fill="#{"%02x%02x%02x" % c}"/>'
               for y, h, x, end, c in rects]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32" '
            'shape-rendering="crispEdges">\n  <!-- Made by tools/make_icon.py from packaging/icon.txt. -->\n  '
            + "\n  ".join(shapes) + "\n</svg>\n")


def header(px):
    values = ",\n".join("    " + ", ".join("0xff%02x%02x%02xu" % p for p in row) for row in px)
    return ("// Made by tools/make_icon.py from packaging/icon.txt: the program's icon,\n"
            "// 32x32 pixels as 0xAARRGGBB (QImage::Format_ARGB32), row by row.\n"
            "#pragma once\n\n"
            "namespace varnholt::icon {\n\n"
            f"inline constexpr int Size = {SIZE};\n"
            f"inline constexpr unsigned int Pixels[Size * Size] = {{\n{values},\n}};\n\n"
            "}  // namespace varnholt::icon\n")


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    px = read_drawing(argv[1])
    out = Path(argv[2])
    out.mkdir(parents=True, exist_ok=True)
    outputs = {"varnholt.ico": ico(px), "varnholt.png": png(px),
               "varnholt.svg": svg(px).encode(), "varnholt_icon.h": header(px).encode()}
    for name, data in outputs.items():
        path = out / name
        # Unchanged files keep their time, so a new configure rebuilds nothing.
        if not path.exists() or path.read_bytes() != data:
            path.write_bytes(data)


if __name__ == "__main__":
    main(sys.argv)
