#!/usr/bin/env python3
"""Draws the workbench's icon for the desktop, as the window shows it
(resources/pictures/zolmgen/zolm.ico, drawn by
resources/tools/make_workbench_icons.py): a red "Z" with a teal shadow on
transparent ground, in the 32-unit square of that icon.

  zolmgen.svg     the scalable icon (hicolor/scalable/apps)
  zolmgen-32.png  32 x 32 pixels, the window icon's own pixels
  zolmgen-48.png  48 x 48 pixels, the size a desktop looks for first

Run from the repository root: python3 resources/desktop/make_desktop_icons.py
The files are kept in resources/desktop/; this script is how they were made.
"""
import os
import struct
import zlib

RED = (255, 0, 0)
TEAL = (0, 128, 128)
# The "Z" in the icon's units: two bars and the diagonal between them.
BARS = [(5, 4, 26, 9), (5, 23, 26, 28)]  # left, top, right, bottom (exclusive)
DIAGONAL = [(20, 8), (25, 8), (10, 23), (5, 23)]
SHADOW = (2, 2)


def inside(pts, x, y):
    """Whether the point lies inside the convex polygon."""
    sign = None
    for i in range(len(pts)):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
        cross = (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0)
        if cross != 0:
            s = cross > 0
            if sign is None:
                sign = s
            elif s != sign:
                return False
    return True


def in_z(x, y):
    for l, t, r, b in BARS:
        if l <= x < r and t <= y < b:
            return True
    return inside(DIAGONAL, x, y)


def colour(x, y):
    """The colour at a point of the 32-unit square, or None."""
    if in_z(x, y):
        return RED
    if in_z(x - SHADOW[0], y - SHADOW[1]):
        return TEAL
    return None


def png(size):
    rows = []
    for py in range(size):
        row = bytearray(b"\0")  # filter: none
        for px in range(size):
            c = colour((px + 0.5) * 32 / size, (py + 0.5) * 32 / size)
            row += bytes(c + (255,)) if c else b"\0\0\0\0"
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def svg():
    def shapes(dx, dy):
        out = []
        for l, t, r, b in BARS:
            out.append('<rect x="%d" y="%d" width="%d" height="%d"/>' % (l + dx, t + dy, r - l, b - t))
        out.append('<polygon points="%s"/>' % " ".join("%d,%d" % (x + dx, y + dy) for x, y in DIAGONAL))
        return "\n    ".join(out)

    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            '  <g fill="#%02x%02x%02x">\n    %s\n  </g>\n'
            '  <g fill="#%02x%02x%02x">\n    %s\n  </g>\n'
            '</svg>\n' % (TEAL + (shapes(*SHADOW),) + RED + (shapes(0, 0),)))


def main():
    out = os.path.join("resources", "desktop")
    with open(os.path.join(out, "zolmgen.svg"), "w") as f:
        f.write(svg())
    for size in (32, 48):
        with open(os.path.join(out, "zolmgen-%d.png" % size), "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main()
