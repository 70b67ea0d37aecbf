#!/usr/bin/env python3
"""Draws the logos of the workbench's start screen and writes them to
resources/pictures/zolmgen/:

  logo1024.bmp  500 x 330, for screens of 1024 x 768 and more
  logo640.bmp   320 x 211, for smaller screens

The logo: a program window showing a mask (title bar, labels and input
fields), a gear wheel behind it for the generator, and a large orange "Z"
with a teal shadow in front. White is the transparent colour of the start
screen, so the background is pure white and no other pixel is.

Each picture is drawn with 3 x 3 samples per pixel (smooth edges), written
as a 24-bit PPM and turned into an 8-bit BMP by ImageMagick's convert
(which must be on the PATH). Run from the repository root:
python3 resources/tools/make_logos.py
"""
import math
import os
import subprocess
import tempfile

WHITE = (255, 255, 255)
NAVY = (16, 32, 120)
BLUE = (40, 80, 200)
SILVER = (214, 218, 226)
GREY = (120, 124, 136)
DARK = (60, 64, 76)
FIELD = (250, 250, 246)
ORANGE = (219, 109, 0)
TEAL = (0, 128, 128)
GEAR = (70, 150, 160)
GEAR_HOLE = (240, 244, 248)


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(pts):
    def inside(x, y):
        n = len(pts)
        c = False
        j = n - 1
        for i in range(n):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                c = not c
            j = i
        return c
    return inside


def gear(cx, cy, r_in, r_out, teeth):
    def inside(x, y):
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy)
        if d <= r_in:
            return True
        if d > r_out:
            return False
        a = (math.atan2(dy, dx) / (2 * math.pi) * teeth) % 1.0
        return 0.25 < a < 0.75
    return inside


def ring(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def z_letter(x0, y0, w, h, t):
    """A "Z" of stroke thickness t in the box x0, y0, w, h."""
    top = rect(x0, y0, x0 + w, y0 + t)
    bottom = rect(x0, y0 + h - t, x0 + w, y0 + h)
    diag = polygon([(x0 + w - t * 1.25, y0 + t), (x0 + w, y0 + t), (x0 + t * 1.25, y0 + h - t), (x0, y0 + h - t)])
    return lambda x, y: top(x, y) or bottom(x, y) or diag(x, y)


def layers(s):
    """The shapes in painter's order, for a picture s times the size of
    the 100 x 66 design grid."""
    def sc(v):
        return v * s
    out = []
    # the gear behind the window's top right corner
    out.append((gear(sc(80), sc(17), sc(11), sc(15), 10), GEAR))
    out.append((ring(sc(80), sc(17), sc(5)), GEAR_HOLE))
    # the window: frame, title bar, body
    out.append((rounded_rect(sc(6), sc(8), sc(74), sc(58), sc(2.5)), DARK))
    out.append((rounded_rect(sc(7), sc(9), sc(73), sc(57), sc(2)), SILVER))
    out.append((rect(sc(7), sc(9), sc(73), sc(15)), NAVY))
    out.append((rect(sc(7), sc(9), sc(40), sc(15)), BLUE))
    for i, bx in enumerate((62, 66, 70)):
        out.append((rect(sc(bx - 1.5), sc(10.5), sc(bx + 1.5), sc(13.5)), SILVER if i < 2 else ORANGE))
    # the mask: labels and input fields
    for row, (label, field) in enumerate(((12, 22), (9, 30), (14, 16), (11, 26))):
        y = 20 + row * 8
        out.append((rect(sc(11), sc(y + 1.5), sc(11 + label), sc(y + 3.5)), GREY))
        out.append((rect(sc(29), sc(y), sc(29 + field), sc(y + 5)), DARK))
        out.append((rect(sc(29.6), sc(y + 0.6), sc(29 + field - 0.6), sc(y + 4.4)), FIELD))
    # the "Z" in front, with its shadow
    out.append((z_letter(sc(58.8), sc(28.8), sc(36), sc(34), sc(8)), TEAL))
    out.append((z_letter(sc(57), sc(27), sc(36), sc(34), sc(8)), ORANGE))
    return out


def draw(width, height, name, out_dir):
    s = width / 100.0
    shapes = layers(s)
    n = 3
    offsets = [(i + 0.5) / n for i in range(n)]
    rows = []
    for py in range(height):
        row = bytearray()
        for px in range(width):
            acc = [0, 0, 0]
            for oy in offsets:
                for ox in offsets:
                    x, y = px + ox, py + oy
                    c = WHITE
                    for inside, colour in shapes:
                        if inside(x, y):
                            c = colour
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
            pixel = [round(v / (n * n)) for v in acc]
            if pixel != list(WHITE):
                # only the background is transparent: an edge pixel that
                # averages to white is kept a shade off it
                pixel = [min(v, 254) for v in pixel]
            row += bytes(pixel)
        rows.append(bytes(row))
    with tempfile.TemporaryDirectory() as tmp:
        ppm = os.path.join(tmp, name + ".ppm")
        with open(ppm, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (width, height))
            for r in rows:
                f.write(r)
        target = os.path.join(out_dir, name + ".bmp")
        subprocess.run(["convert", ppm, "+dither", "-colors", "256", "-type", "Palette", "-compress", "None", "BMP3:" + target], check=True)
    print("wrote", target)


def main():
    out_dir = os.path.join("resources", "pictures", "zolmgen")
    os.makedirs(out_dir, exist_ok=True)
    draw(500, 330, "logo1024", out_dir)
    draw(320, 211, "logo640", out_dir)


if __name__ == "__main__":
    main()
