#!/usr/bin/env python3
"""Draws the pictures of the tool palette designtools and writes them to
resources/pictures/designtools/: for each of the thirteen tools a 24x24
.bmp of the released button (R...) and of the pressed one (P..., the
picture one pixel lower and further right), red (255, 0, 0) standing for
the transparent colour the palette sets.

  RCURSOR  the pointer          RLISTBOX  list box      RZOLMNUM  numeric field
  RBOX     box                  REDITFLD  edit field    RZOLMDAT  date field
  RBUTTON  push button          RSCROLLB  scroll bar    RZOLMSTA  static text
  RCHCKBOX check box            RZOLMFLD  text field
  RRADIO   radio button
  RCOMBO   combo box

Run from the repository root: python3 resources/tools/make_designtools.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import Canvas  # noqa: E402
from make_icons import BLACK, DGREEN, NAVY, SILVER, GREY, WHITE, BLUE, DRED  # noqa: E402

SIZE = 24
TRANSPARENT = (255, 0, 0)

# 3x5 glyphs for the texts in the field pictures.
GLYPHS = {
    'a': ["...", "##.", "..#", "###", "###"],
    'b': ["#..", "#..", "##.", "#.#", "##."],
    'c': ["...", "...", ".##", "#..", ".##"],
    'A': [".#.", "#.#", "###", "#.#", "#.#"],
    '1': [".#.", "##.", ".#.", ".#.", "###"],
    '2': ["##.", "..#", ".#.", "#..", "###"],
    '3': ["##.", "..#", ".#.", "..#", "##."],
    '.': ["...", "...", "...", "...", ".#."],
    'T': ["###", ".#.", ".#.", ".#.", ".#."],
    'x': ["...", "...", "#.#", ".#.", "#.#"],
    't': [".#.", "###", ".#.", ".#.", ".##"],
}


def text(c, x, y, s, colour):
    for ch in s:
        for row, bits in enumerate(GLYPHS[ch]):
            for col, b in enumerate(bits):
                if b == '#':
                    c.set(x + col, y + row, colour)
        x += 4


def field(c, y0, y1, x0=2, x1=21):
    """A sunken white field."""
    c.rect(x0, y0, x1, y1, WHITE)
    c.rect(x0, y0, x1, y0, GREY)
    c.rect(x0, y0, x0, y1, GREY)
    c.rect(x0 + 1, y0 + 1, x1 - 1, y0 + 1, BLACK)
    c.rect(x0 + 1, y0 + 1, x0 + 1, y1 - 1, BLACK)


def raised(c, x0, y0, x1, y1):
    """A raised silver face."""
    c.rect(x0, y0, x1, y1, SILVER)
    c.rect(x0, y0, x1, y0, WHITE)
    c.rect(x0, y0, x0, y1, WHITE)
    c.rect(x0, y1, x1, y1, BLACK)
    c.rect(x1, y0, x1, y1, BLACK)
    c.rect(x0 + 1, y1 - 1, x1 - 1, y1 - 1, GREY)
    c.rect(x1 - 1, y0 + 1, x1 - 1, y1 - 1, GREY)


def triangle_down(c, cx, y, colour):
    for i in range(3):
        c.rect(cx - 2 + i, y + i, cx + 2 - i, y + i, colour)


def cursor(c):
    outline = [(4, 2), (4, 18), (8, 14), (11, 20), (13, 19), (10, 13), (15, 13), (4, 2)]
    for y in range(2, 21):
        xs = []
        for (x0, y0), (x1, y1) in zip(outline, outline[1:]):
            if (y0 <= y < y1) or (y1 <= y < y0):
                xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for a, b in zip(xs[::2], xs[1::2]):
            c.rect(round(a), y, round(b), y, WHITE)
    for p, q in zip(outline, outline[1:]):
        c.line(*p, *q, BLACK)


def box(c):
    for (x0, y0, x1, y1, col) in ((3, 6, 20, 19, GREY), (4, 7, 21, 20, WHITE)):
        c.line(x0, y0, x0, y1, col)
        c.line(x0, y1, x1, y1, col)
        c.line(x1, y0, x1, y1, col)
        c.line(x0, y0, 6, y0, col)
        c.line(14, y0, x1, y0, col)
    text(c, 7, 4, "ab", NAVY)


def button(c):
    raised(c, 2, 6, 21, 17)
    text(c, 8, 9, "ab", BLACK)


def checkbox(c):
    field(c, 5, 18, 5, 18)
    c.line(8, 11, 10, 14, BLACK, 2)
    c.line(10, 14, 15, 8, BLACK, 2)


def radio(c):
    c.disc(12, 12, 8, GREY)
    c.disc(12.5, 12.5, 7.5, WHITE)
    c.disc(12, 12, 6.5, WHITE)
    c.disc(12, 12, 2.5, BLACK)


def combo(c):
    field(c, 7, 16, 1, 22)
    raised(c, 14, 9, 21, 15)
    triangle_down(c, 17, 11, BLACK)
    text(c, 4, 10, "a", BLACK)


def listbox(c):
    field(c, 2, 21, 2, 21)
    for y in (5, 9, 13):
        c.rect(5, y, 14, y + 1, NAVY)
    c.rect(5, 9, 14, 10, BLUE)
    raised(c, 16, 4, 20, 20)
    c.rect(17, 8, 19, 12, GREY)


def editfield(c):
    field(c, 6, 17)
    text(c, 5, 9, "ab", BLACK)
    c.line(14, 8, 14, 15, BLACK)
    c.line(13, 8, 15, 8, BLACK)
    c.line(13, 15, 15, 15, BLACK)


def scrollbar(c):
    c.rect(1, 8, 22, 15, SILVER)
    raised(c, 1, 8, 6, 15)
    raised(c, 17, 8, 22, 15)
    raised(c, 9, 8, 13, 15)
    for i in range(3):  # the arrows
        c.rect(3 + i, 11 - i, 3 + i, 12 + i, BLACK)
        c.rect(20 - i, 11 - i, 20 - i, 12 + i, BLACK)


def zolm_field(c, s, colour):
    field(c, 6, 17)
    text(c, 5, 9, s, colour)
    c.rect(5, 15, 18, 15, GREY)  # the fill characters of a mask field


def static(c):
    text(c, 4, 9, "Tx", BLACK)
    text(c, 12, 9, "t", BLACK)
    c.line(4, 16, 18, 16, GREY)


TOOLS = [
    ("CURSOR", cursor), ("BOX", box), ("BUTTON", button), ("CHCKBOX", checkbox), ("RADIO", radio),
    ("COMBO", combo), ("LISTBOX", listbox), ("EDITFLD", editfield), ("SCROLLB", scrollbar),
    ("ZOLMFLD", lambda c: zolm_field(c, "abc", DGREEN)), ("ZOLMNUM", lambda c: zolm_field(c, "123", NAVY)),
    ("ZOLMDAT", lambda c: zolm_field(c, "1.2.", DRED)), ("ZOLMSTA", static),
]


def main():
    out = os.path.join("resources", "pictures", "designtools")
    os.makedirs(out, exist_ok=True)
    for name, draw in TOOLS:
        c = Canvas(SIZE, SIZE)
        draw(c)
        for prefix, pic in (("R", c), ("P", c.shifted(1, 1))):
            with open(os.path.join(out, prefix + name + ".bmp"), "wb") as f:
                f.write(pic.bmp(TRANSPARENT))


if __name__ == "__main__":
    main()
