#!/usr/bin/env python3
"""Draws the pictures of the built-in control styles and writes them to
resources/pictures/:

  ZOLMBR01..05.ico, ZOLMBP01..05.ico  push-button pictures, 32x32, normal
                                      and pressed (the picture one pixel
                                      lower and further right)
  ZOLKBR01..05.ico, ZOLKBP01..05.ico  the same at 20x18 for small buttons
  ZOLMCR03.bmp, ZOLMCP03.bmp          check box of style 3, off and on
  ZOLMRR03.bmp, ZOLMRP03.bmp          radio button of style 3, off and on
  g_stop.bmp                          the workbench's message boxes: a stop
                                      sign, 32x32

The five push-button pictures: 01 a check mark, 02 a cross, 03 an arrow to
the right, 04 a question mark, 05 a disk. Run from the repository root:
python3 resources/tools/make_pictures.py
"""
import os
import struct

# The 16 standard colours and their names, as the function-key icons use them.
from make_icons import PALETTE, BLACK, DRED, DGREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER  # noqa: E402,F401
from make_icons import GREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE  # noqa: E402,F401


class Canvas:
    """A picture of palette indices; None is transparent."""

    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            for dx in range(width):
                for dy in range(width):
                    self.set(x + dx - width // 2, y + dy - width // 2, c)

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def shifted(self, dx, dy):
        out = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] is not None:
                    out.set(x + dx, y + dy, self.px[y][x])
        return out

    def ico(self):
        """An .ico file of one image, 4 bits per pixel with its AND mask."""
        xor_stride = ((self.w * 4 + 31) // 32) * 4
        and_stride = ((self.w + 31) // 32) * 4
        xor_rows, and_rows = [], []
        for y in range(self.h - 1, -1, -1):  # bottom-up
            row = [c if c is not None else 0 for c in self.px[y]] + [0]
            xb = bytes((row[i] << 4) | row[i + 1] for i in range(0, self.w, 2))
            xor_rows.append(xb + bytes(xor_stride - len(xb)))
            bits = bytearray(and_stride)
            for x in range(self.w):
                if self.px[y][x] is None:
                    bits[x // 8] |= 0x80 >> (x % 8)
            and_rows.append(bytes(bits))
        xor, mask = b"".join(xor_rows), b"".join(and_rows)
        header = struct.pack("<IiiHHIIiiII", 40, self.w, self.h * 2, 1, 4, 0,
                             len(xor) + len(mask), 0, 0, 16, 0)
        palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
        image = header + palette + xor + mask
        entry = struct.pack("<BBBBHHII", self.w, self.h, 16, 0, 1, 4, len(image), 22)
        return struct.pack("<HHH", 0, 1, 1) + entry + image

    def bmp(self, transparent=(192, 192, 192)):
        """A 24-bit .bmp file; transparent pixels get the given colour (the
        button face, which the pictures stand on)."""
        stride = ((self.w * 24 + 31) // 32) * 4
        rows = []
        for y in range(self.h - 1, -1, -1):
            r = b"".join(struct.pack("<BBB", *reversed(PALETTE[c] if c is not None else transparent))
                         for c in self.px[y])
            rows.append(r + bytes(stride - len(r)))
        bits = b"".join(rows)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(bits), 0, 0, 0, 0)
        head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(bits), 0, 0, 14 + len(info))
        return head + info + bits


def button_picture(n, w, h):
    """Push-button picture n (1..5) on a w x h canvas."""
    c = Canvas(w, h)
    s = min(w, h) / 32.0
    t = max(1, round(3 * s))

    def p(x, y):
        return round(x * s + (w - 32 * s) / 2), round(y * s + (h - 32 * s) / 2)

    if n == 1:  # check mark
        c.line(*p(5, 16), *p(12, 24), DGREEN, t + 1)
        c.line(*p(12, 24), *p(26, 7), DGREEN, t + 1)
    elif n == 2:  # cross
        c.line(*p(7, 7), *p(25, 25), RED, t + 1)
        c.line(*p(25, 7), *p(7, 25), RED, t + 1)
    elif n == 3:  # arrow to the right
        x0, y0 = p(4, 13)
        x1, y1 = p(17, 19)
        c.rect(x0, y0, x1, y1, NAVY)
        ax, ay = p(17, 6)
        bx, by = p(29, 16)
        for y in range(ay, 2 * by - ay + 1):
            half = (by - ay) - abs(y - by)
            for x in range(ax, ax + round(half * (bx - ax) / max(1, by - ay)) + 1):
                c.set(x, y, NAVY)
    elif n == 4:  # question mark in a blue disc
        cx, cy = p(16, 16)
        c.disc(cx, cy, 14 * s, BLUE)
        c.line(*p(11, 11), *p(14, 7), WHITE, t)
        c.line(*p(14, 7), *p(19, 7), WHITE, t)
        c.line(*p(19, 7), *p(21, 11), WHITE, t)
        c.line(*p(21, 11), *p(16, 17), WHITE, t)
        c.line(*p(16, 17), *p(16, 20), WHITE, t)
        x, y = p(15, 23)
        c.rect(x, y, x + t, y + t, WHITE)
    else:  # disk
        x0, y0 = p(5, 5)
        x1, y1 = p(27, 27)
        c.rect(x0, y0, x1, y1, NAVY)
        a, b = p(10, 5)
        d, e = p(22, 13)
        c.rect(a, b, d, e, SILVER)
        a, b = p(9, 18)
        d, e = p(23, 27)
        c.rect(a, b, d, e, WHITE)
        a, b = p(18, 6)
        d, e = p(20, 11)
        c.rect(a, b, d, e, NAVY)
    return c


def box(checked, radio):
    """Check box or radio button of style 3: 13x13 on the button face."""
    c = Canvas(13, 13, None)
    if radio:
        c.disc(6.5, 6.5, 6.5, GREY)
        c.disc(7.0, 7.0, 5.6, WHITE)
        c.disc(6.5, 6.5, 5.5, WHITE)
        if checked:
            c.disc(6.5, 6.5, 2.6, NAVY)
    else:
        c.rect(0, 0, 12, 12, GREY)
        c.rect(1, 1, 12, 12, WHITE)
        c.rect(1, 1, 11, 11, WHITE)
        c.rect(1, 1, 11, 1, BLACK)
        c.rect(1, 1, 1, 11, BLACK)
        if checked:
            c.line(3, 6, 5, 9, DGREEN, 2)
            c.line(5, 9, 10, 3, DGREEN, 2)
    return c


def stop_sign():
    """A red octagon with a white rim and a white bar, on the box's grey."""
    c = Canvas(32, 32)
    cut = 9
    for y in range(2, 30):
        d = max(0, cut - (y - 2), cut - (29 - y))
        for x in range(2 + d, 30 - d):
            c.set(x, y, WHITE)
    for y in range(4, 28):
        d = max(0, cut - 1 - (y - 4), cut - 1 - (27 - y))
        for x in range(4 + d, 28 - d):
            c.set(x, y, RED)
    c.rect(8, 14, 23, 17, WHITE)
    return c


def main():
    out = os.path.join("resources", "pictures")
    os.makedirs(out, exist_ok=True)

    def write(name, data):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)

    for n in range(1, 6):
        for size, prefix in (((32, 32), "ZOLM"), ((20, 18), "ZOLK")):
            pic = button_picture(n, *size)
            write("%sBR%02d.ico" % (prefix, n), pic.ico())
            write("%sBP%02d.ico" % (prefix, n), pic.shifted(1, 1).ico())
    write("ZOLMCR03.bmp", box(False, False).bmp())
    write("ZOLMCP03.bmp", box(True, False).bmp())
    write("ZOLMRR03.bmp", box(False, True).bmp())
    write("ZOLMRP03.bmp", box(True, True).bmp())
    write("g_stop.bmp", stop_sign().bmp())


if __name__ == "__main__":
    main()
