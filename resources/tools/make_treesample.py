#!/usr/bin/env python3
"""Draws the pictures of the sample program treesample and writes them to
resources/pictures/treesample/ as 32x32 bitmaps of 16 colours (4 bits per
pixel, the standard palette), silver (192, 192, 192) standing for the
transparent colour the program sets:

  ANSPRECH  the address book of the root
  FIRMA     a company's building
  PERSON    a contact person

Run from the repository root: python3 resources/tools/make_treesample.py
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import Canvas  # noqa: E402
from make_icons import PALETTE, BLACK, DRED, NAVY, SILVER, GREY, WHITE, YELLOW, BLUE, TEAL, OLIVE  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures", "treesample")


def bmp4(c):
    """A .bmp file of 4 bits per pixel with the 16-colour palette."""
    stride = ((c.w * 4 + 31) // 32) * 4
    rows = []
    for y in range(c.h - 1, -1, -1):
        row = [p if p is not None else SILVER for p in c.px[y]] + [0]
        b = bytes((row[i] << 4) | row[i + 1] for i in range(0, c.w, 2))
        rows.append(b + bytes(stride - len(b)))
    bits = b"".join(rows)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, c.w, c.h, 1, 4, 0, len(bits), 0, 0, 16, 0)
    off = 14 + len(info) + len(palette)
    return struct.pack("<2sIHHI", b"BM", off + len(bits), 0, 0, off) + info + palette + bits


def ansprech():
    c = Canvas(32, 32, SILVER)
    c.rect(6, 3, 26, 28, NAVY)
    c.rect(9, 5, 25, 26, WHITE)
    for y in (8, 12, 16, 20, 24):
        c.rect(4, y, 7, y + 1, GREY)
    c.disc(17, 11, 3.5, DRED)
    c.rect(12, 16, 22, 21, DRED)
    c.disc(17, 16, 5, DRED)
    c.rect(11, 22, 23, 23, BLACK)
    return c


def firma():
    c = Canvas(32, 32, SILVER)
    c.rect(5, 9, 26, 29, GREY)
    for x in range(5, 27):
        c.set(x, 9, BLACK)
        c.set(x, 29, BLACK)
    for y in range(9, 30):
        c.set(5, y, BLACK)
        c.set(26, y, BLACK)
    for i in range(11):
        c.line(16 - i, 2 + i // 2 * 0 + i * 7 // 11, 16 + i, 2 + i * 7 // 11, DRED)
    c.rect(5, 8, 26, 9, DRED)
    for y in (12, 18):
        for x in (8, 14, 20):
            c.rect(x, y, x + 3, y + 3, YELLOW)
    c.rect(14, 23, 17, 29, OLIVE)
    return c


def person():
    c = Canvas(32, 32, SILVER)
    c.disc(16, 10, 6, YELLOW)
    c.set(14, 9, BLACK)
    c.set(18, 9, BLACK)
    c.line(14, 13, 18, 13, DRED)
    c.rect(9, 19, 23, 29, BLUE)
    c.disc(16, 21, 7, BLUE)
    c.rect(15, 18, 17, 24, WHITE)
    c.line(16, 19, 16, 24, TEAL)
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, pic in (("ansprech", ansprech), ("firma", firma), ("person", person)):
        with open(os.path.join(OUT, name + ".bmp"), "wb") as f:
            f.write(bmp4(pic()))


if __name__ == "__main__":
    main()
