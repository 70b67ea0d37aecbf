#!/usr/bin/env python3
"""Draws the function-key button icons ("@F1.ICO" .. "@F14.ICO", "@LEER.ICO",
the workbench's own: those of the macro editor, the report and mask
designers, the file, program and dialog editors, the program generator) as
32x32 icons in the 16-colour palette and writes them as .ico files.

The workbench's buttons speak one language: a pick list is a list with the
chosen row and a mark of what it lists, its history adds a clock, deleting
crosses the thing out in red, creating adds a green plus, changing or
managing adds the pencil, showing the magnifier, a control's attributes the
"i" above it.

Run from the repository root: python3 resources/tools/make_icons.py
The .ico files are kept in resources/icons/; this script is how they were made.
"""
import math
import os
import struct

# The 16 standard colours, index -> (r, g, b).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DRED, DGREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)
SIZE = 32

# 5x7 glyphs for the few characters the icons show.
GLYPHS = {
    'i': ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    '?': [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."],
    'A': [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'a': [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    '_': [".....", ".....", ".....", ".....", ".....", ".....", "#####"],
    '.': [".....", ".....", ".....", ".....", ".....", "..#..", "..#.."],
    'B': ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    'M': ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    '<': ["...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."],
    '>': [".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."],
    'C': [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
}

# 3x5 glyphs, drawn at scale 2, for the letters that mark a pick list.
SMALL_GLYPHS = {
    'P': ["##.", "#.#", "##.", "#..", "#.."],
    'R': ["##.", "#.#", "##.", "#.#", "#.#"],
    'C': [".##", "#..", "#..", "#..", ".##"],
    '>': ["#..", ".#.", "..#", ".#.", "#.."],
}


class Icon:
    def __init__(self):
        self.px = [[None] * SIZE for _ in range(SIZE)]  # None = transparent

    def set(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            for d in range(width):
                self.set(round(x) + (d if abs(y1 - y0) > abs(x1 - x0) else 0),
                         round(y) + (d if abs(y1 - y0) <= abs(x1 - x0) else 0), c)

    def text(self, x, y, s, c, scale=2, font=GLYPHS):
        for ch in s:
            rows = font[ch]
            for gy, row in enumerate(rows):
                for gx, bit in enumerate(row):
                    if bit == '#':
                        self.rect(x + gx * scale, y + gy * scale,
                                  x + gx * scale + scale - 1, y + gy * scale + scale - 1, c)
            x += (len(rows[0]) + 1) * scale

    def triangle(self, pts, c):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        for y in range(min(ys), max(ys) + 1):
            for x in range(min(xs), max(xs) + 1):
                if inside(pts, x + 0.5, y + 0.5):
                    self.set(x, y, c)

    def ico(self):
        """The icon as an .ico file: one 32x32 image, 4 bits per pixel."""
        xor_rows = []
        and_rows = []
        for y in range(SIZE - 1, -1, -1):  # bottom-up
            row = self.px[y]
            nibbles = [(c if c is not None else 0) for c in row]
            xor_rows.append(bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, SIZE, 2)))
            bits = 0
            for x in range(SIZE):
                bits = (bits << 1) | (1 if row[x] is None else 0)
            and_rows.append(struct.pack(">I", bits))
        xor = b"".join(xor_rows)
        mask = b"".join(and_rows)
        header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0,
                             len(xor) + len(mask), 0, 0, 16, 0)
        palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
        image = header + palette + xor + mask
        directory = struct.pack("<HHH", 0, 1, 1)
        entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
        return directory + entry + image


def inside(pts, x, y):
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


def page(ic):
    """A sheet of paper with lines: the data record."""
    ic.rect(7, 4, 22, 27, WHITE)
    ic.frame(7, 4, 22, 27, BLACK)
    for y in range(9, 25, 4):
        ic.line(10, y, 19, y, GREY)


def f1():  # Auskunft: information
    ic = Icon()
    ic.rect(8, 5, 23, 26, NAVY)
    ic.frame(7, 4, 24, 27, BLACK)
    ic.text(11, 8, "i", WHITE, 2)
    return ic


def f2():  # Feld-Information (Hilfe)
    ic = Icon()
    ic.rect(6, 6, 25, 25, YELLOW)
    ic.frame(5, 5, 26, 26, BLACK)
    ic.text(11, 9, "?", NAVY, 2)
    return ic


def f3():  # Blättern in Datei vorwärts
    ic = Icon()
    page(ic)
    ic.triangle([(16, 14), (28, 21), (16, 28)], GREEN)
    return ic


def f4():  # Blättern in Datei rückwärts
    ic = Icon()
    page(ic)
    ic.triangle([(15, 14), (3, 21), (15, 28)], GREEN)
    return ic


def f5():  # Löschen Eingabefeld
    ic = Icon()
    ic.rect(3, 11, 28, 20, WHITE)
    ic.frame(3, 11, 28, 20, BLACK)
    ic.line(8, 6, 23, 25, RED, 3)
    ic.line(23, 6, 8, 25, RED, 3)
    return ic


def f6():  # Löschen Feldrest
    ic = Icon()
    ic.rect(3, 11, 28, 20, WHITE)
    ic.frame(3, 11, 28, 20, BLACK)
    ic.rect(5, 14, 13, 17, NAVY)
    ic.line(16, 8, 27, 23, RED, 3)
    ic.line(27, 8, 16, 23, RED, 3)
    return ic


def f7():  # Ändern Stammdaten-Modus: a pencil on a record
    ic = Icon()
    page(ic)
    ic.line(12, 26, 27, 8, YELLOW, 3)
    ic.line(12, 26, 14, 22, BLACK, 1)
    ic.rect(25, 6, 28, 9, RED)
    return ic


def f8():  # Verlassen Roll-Bereich: out of the scroll region
    ic = Icon()
    ic.frame(3, 6, 18, 25, BLACK)
    for y in range(9, 24, 3):
        ic.line(5, y, 16, y, GREY)
    ic.rect(14, 14, 22, 17, GREEN)
    ic.triangle([(22, 9), (30, 15), (22, 22)], GREEN)
    return ic


def f9():  # Ändern Füllzeichen für Leerstellen
    ic = Icon()
    ic.rect(2, 9, 29, 22, WHITE)
    ic.frame(2, 9, 29, 22, BLACK)
    ic.text(4, 9, "a_", NAVY, 2)
    ic.text(18, 7, ".", RED, 2)
    return ic


def f11():  # Drucken Bildschirm: a printer
    ic = Icon()
    ic.rect(9, 4, 22, 13, WHITE)
    ic.frame(9, 4, 22, 13, BLACK)
    ic.rect(4, 13, 27, 23, SILVER)
    ic.frame(4, 13, 27, 23, BLACK)
    ic.rect(22, 16, 24, 17, GREEN)
    ic.rect(9, 21, 22, 28, WHITE)
    ic.frame(9, 21, 22, 28, BLACK)
    ic.line(11, 24, 20, 24, GREY)
    return ic


def f12():  # Eingabe-Ende: a check mark
    ic = Icon()
    ic.line(5, 16, 12, 24, GREEN, 4)
    ic.line(12, 24, 26, 6, GREEN, 4)
    return ic


def f13():  # Ändern Bildschirmfarben: colour swatches
    ic = Icon()
    colours = [RED, GREEN, BLUE, YELLOW, MAGENTA, CYAN]
    for i, c in enumerate(colours):
        x = 4 + (i % 3) * 9
        y = 7 + (i // 3) * 10
        ic.rect(x, y, x + 6, y + 7, c)
        ic.frame(x, y, x + 6, y + 7, BLACK)
    return ic


def f14():  # Sprung zum Feldende: arrow to a bar
    ic = Icon()
    ic.rect(3, 14, 19, 17, NAVY)
    ic.triangle([(18, 8), (26, 15), (18, 23)], NAVY)
    ic.rect(27, 7, 29, 24, BLACK)
    return ic


def prntr():  # Drucken (print preview's printer slot): printer with a sheet
    ic = Icon()
    ic.rect(9, 2, 22, 12, WHITE)
    ic.frame(9, 2, 22, 12, BLACK)
    ic.line(11, 5, 20, 5, GREY)
    ic.line(11, 8, 20, 8, GREY)
    ic.rect(3, 12, 28, 22, GREY)
    ic.frame(3, 12, 28, 22, BLACK)
    ic.rect(6, 15, 8, 16, YELLOW)
    ic.rect(8, 22, 23, 29, WHITE)
    ic.frame(8, 22, 23, 29, BLACK)
    return ic


def g_file():  # a file: folded page
    ic = Icon()
    ic.rect(7, 3, 24, 28, WHITE)
    ic.frame(7, 3, 24, 28, BLACK)
    ic.triangle([(18, 3), (24, 3), (24, 9)], SILVER)
    ic.line(18, 3, 24, 9, BLACK)
    for y in range(12, 26, 3):
        ic.line(10, y, 21, y, NAVY)
    return ic


def cross_out(ic):
    """The red cross of every delete button over the thing it deletes."""
    ic.line(6, 8, 25, 27, RED, 3)
    ic.line(25, 8, 6, 27, RED, 3)


def g_loed():  # Löschen Dateibeschreibung: a file crossed out
    ic = g_file()
    cross_out(ic)
    return ic


def g_loem():  # Löschen Macro: a macro text crossed out
    ic = Icon()
    ic.rect(4, 5, 27, 26, WHITE)
    ic.frame(4, 5, 27, 26, BLACK)
    ic.rect(5, 6, 26, 9, NAVY)
    for y in range(13, 24, 3):
        ic.line(7, y, 22, y, BLACK)
    ic.line(6, 8, 25, 27, RED, 3)
    ic.line(25, 8, 6, 27, RED, 3)
    return ic


def schrift():  # font: the letters A and a
    ic = Icon()
    ic.text(3, 6, "A", NAVY, 2)
    ic.text(17, 10, "a", RED, 2)
    ic.line(3, 26, 28, 26, BLACK)
    return ic


def leer():  # the empty button
    return Icon()


# ---- the macro editor's buttons

def text_lines(ic, x0=5, x1=26, y0=7, step=4, n=5, c=NAVY, indent=()):
    """Lines of a macro text; `indent` holds the indented line numbers."""
    for i in range(n):
        x = x0 + (5 if i in indent else 0)
        ic.line(x, y0 + i * step, x1, y0 + i * step, c, 2)


def arrow_right(ic, x0, x1, y, c):
    ic.rect(x0, y - 1, x1 - 6, y + 1, c)
    ic.triangle([(x1 - 7, y - 6), (x1, y), (x1 - 7, y + 6)], c)


def arrow_left(ic, x0, x1, y, c):
    ic.rect(x0 + 6, y - 1, x1, y + 1, c)
    ic.triangle([(x0 + 7, y - 6), (x0, y), (x0 + 7, y + 6)], c)


def arrow_up(ic, x, y0, y1, c):
    ic.rect(x - 1, y0 + 6, x + 1, y1, c)
    ic.triangle([(x - 6, y0 + 7), (x, y0), (x + 6, y0 + 7)], c)


def arrow_down(ic, x, y0, y1, c):
    ic.rect(x - 1, y0, x + 1, y1 - 6, c)
    ic.triangle([(x - 6, y1 - 7), (x, y1), (x + 6, y1 - 7)], c)


def magnifier(ic, cx=12, cy=12):
    for y in range(cy - 8, cy + 9):
        for x in range(cx - 8, cx + 9):
            d = (x - cx) ** 2 + (y - cy) ** 2
            if d <= 36:
                ic.set(x, y, CYAN)
            elif d <= 64:
                ic.set(x, y, BLACK)
    ic.line(cx + 6, cy + 6, cx + 15, cy + 15, OLIVE, 3)


def g_save():  # Ende mit Speichern: a disk
    ic = Icon()
    ic.rect(4, 4, 27, 27, NAVY)
    ic.frame(4, 4, 27, 27, BLACK)
    ic.rect(9, 4, 22, 12, WHITE)
    ic.rect(18, 6, 20, 10, NAVY)
    ic.rect(8, 17, 23, 27, SILVER)
    return ic


def g_anftxt():  # Sprung zum Macro-Anfang: an arrow up to the first line
    ic = Icon()
    ic.rect(5, 3, 26, 5, BLACK)
    arrow_up(ic, 15, 8, 28, NAVY)
    return ic


def g_endtxt():  # Sprung zum Macro-Ende: an arrow down to the last line
    ic = Icon()
    ic.rect(5, 26, 26, 28, BLACK)
    arrow_down(ic, 15, 3, 23, NAVY)
    return ic


def g_right():  # Cursor 10 Positionen nach rechts
    ic = Icon()
    arrow_right(ic, 3, 28, 15, NAVY)
    ic.line(5, 22, 26, 22, GREY)
    for x in range(5, 27, 3):
        ic.set(x, 23, GREY)
    return ic


def g_left():  # Cursor 10 Positionen nach links
    ic = Icon()
    arrow_left(ic, 3, 28, 15, NAVY)
    ic.line(5, 22, 26, 22, GREY)
    for x in range(5, 27, 3):
        ic.set(x, 23, GREY)
    return ic


def g_zende():  # Sprung zum Zeilenende: an arrow to a bar on the right
    ic = Icon()
    arrow_right(ic, 3, 24, 15, NAVY)
    ic.rect(26, 6, 28, 25, BLACK)
    return ic


def g_leerz():  # Einfügen Leerzeile: a text with an empty line and a plus
    ic = Icon()
    ic.line(4, 6, 22, 6, NAVY, 2)
    ic.rect(4, 12, 22, 17, WHITE)
    ic.frame(4, 12, 22, 17, GREY)
    ic.line(4, 23, 22, 23, NAVY, 2)
    ic.rect(24, 13, 30, 15, GREEN)
    ic.rect(26, 11, 28, 17, GREEN)
    return ic


def g_suchen():  # Suchen: a magnifier
    ic = Icon()
    magnifier(ic)
    return ic


def g_nextsu():  # Weiter suchen: a magnifier and an arrow on
    ic = Icon()
    magnifier(ic, 11, 11)
    ic.triangle([(22, 2), (30, 7), (22, 12)], GREEN)
    return ic


def g_ersetz():  # Ersetzen 1x: A becomes B
    ic = Icon()
    ic.text(1, 4, "A", NAVY, 2)
    arrow_right(ic, 10, 21, 22, GREEN)
    ic.text(20, 4, "B", RED, 2)
    return ic


def pencil(ic, dx=0, dy=0):
    """The yellow pencil with its red end: edit, change, manage."""
    ic.line(12 + dx, 28 + dy, 28 + dx, 9 + dy, YELLOW, 3)
    ic.rect(26 + dx, 6 + dy, 29 + dx, 9 + dy, RED)


def g_edit():  # Editieren Macro: a pencil on a macro text
    ic = Icon()
    ic.rect(4, 3, 22, 28, WHITE)
    ic.frame(4, 3, 22, 28, BLACK)
    text_lines(ic, 7, 19, 7, 4, 5, NAVY)
    pencil(ic)
    return ic


def g_editv():  # Editieren Macro-vorher: the macro text with an arrow in before it
    ic = g_edit()
    arrow_right(ic, 0, 12, 21, RED)
    return ic


def g_mark():  # Zeilen markieren: lines, two of them highlighted
    ic = Icon()
    text_lines(ic, 5, 26, 6, 5, 5, NAVY)
    ic.rect(3, 10, 28, 18, TEAL)
    ic.line(5, 11, 26, 11, WHITE, 2)
    ic.line(5, 16, 26, 16, WHITE, 2)
    return ic


def g_return():  # Umstellen der RETURN-Taste: the return arrow
    ic = Icon()
    ic.rect(23, 5, 25, 20, NAVY)
    ic.rect(10, 18, 25, 20, NAVY)
    ic.triangle([(11, 12), (3, 19), (11, 26)], NAVY)
    return ic


def g_puff():  # Zeilen puffern: lines going into a box
    ic = Icon()
    text_lines(ic, 5, 18, 4, 4, 3, NAVY)
    arrow_down(ic, 23, 2, 16, GREEN)
    ic.rect(4, 18, 27, 28, OLIVE)
    ic.frame(4, 18, 27, 28, BLACK)
    ic.line(8, 22, 23, 22, YELLOW, 2)
    return ic


def g_write():  # Macro in Datei schreiben: a text, an arrow out to a file
    ic = Icon()
    text_lines(ic, 2, 12, 6, 4, 5, NAVY)
    arrow_right(ic, 10, 22, 15, GREEN)
    ic.rect(21, 6, 30, 26, WHITE)
    ic.frame(21, 6, 30, 26, BLACK)
    return ic


def g_read():  # Datei einlesen: a file, an arrow into the text
    ic = Icon()
    ic.rect(1, 6, 10, 26, WHITE)
    ic.frame(1, 6, 10, 26, BLACK)
    arrow_right(ic, 9, 21, 15, GREEN)
    text_lines(ic, 20, 30, 6, 4, 5, NAVY)
    return ic


def g_info():  # Auskunft Speicherbelegung: a gauge with "i"
    ic = Icon()
    ic.rect(4, 4, 27, 27, WHITE)
    ic.frame(4, 4, 27, 27, BLACK)
    ic.rect(6, 18, 25, 25, GREEN)
    ic.rect(18, 18, 25, 25, SILVER)
    ic.text(11, 2, "i", NAVY, 2)
    return ic


def g_f8():  # Funktion rückgängig machen: an arrow bending back
    ic = Icon()
    ic.rect(8, 8, 24, 10, NAVY)
    ic.rect(22, 8, 24, 24, NAVY)
    ic.rect(10, 22, 24, 24, NAVY)
    ic.triangle([(9, 2), (2, 9), (9, 16)], NAVY)
    return ic


def g_format():  # Text formatieren: lines indented by blocks
    ic = Icon()
    text_lines(ic, 3, 27, 5, 5, 5, NAVY, indent=(1, 2, 3))
    ic.rect(3, 9, 5, 22, RED)
    return ic


def wizzard3():  # Syntax-Automatik: a magic wand with stars
    ic = Icon()
    ic.line(4, 28, 20, 12, BLACK, 3)
    ic.rect(19, 10, 22, 13, WHITE)
    for (x, y) in ((25, 4), (28, 12), (14, 4), (26, 20)):
        ic.rect(x - 1, y, x + 1, y, YELLOW)
        ic.rect(x, y - 1, x, y + 1, YELLOW)
    return ic


def g_refhlp():  # Referenz-Handbuch: a book with "?"
    ic = Icon()
    ic.rect(5, 3, 26, 28, DRED)
    ic.frame(5, 3, 26, 28, BLACK)
    ic.rect(8, 3, 9, 28, BLACK)
    ic.text(12, 8, "?", YELLOW, 2)
    return ic


def list_of(ic, mark):
    """A pick list: rows, the chosen one highlighted, a letter on the left."""
    ic.rect(3, 3, 28, 28, WHITE)
    ic.frame(3, 3, 28, 28, BLACK)
    for y in (8, 13, 18, 23):
        ic.line(12, y, 25, y, NAVY, 2)
    ic.rect(11, 12, 26, 15, TEAL)
    ic.line(12, 13, 25, 13, WHITE, 2)
    mark(ic)


def g_auswm():  # Auswahl Macros: a list of macros
    ic = Icon()
    list_of(ic, lambda i: i.text(3, 9, "M", RED, 1))
    return ic


def g_auswd():  # Auswahl Dateien/Felder: a list of files
    ic = Icon()
    list_of(ic, lambda i: (i.rect(4, 8, 9, 15, OLIVE), i.frame(4, 8, 9, 15, BLACK)))
    return ic


def g_auswf():  # Auswahl Dateifelder: a list of fields
    ic = Icon()
    list_of(ic, lambda i: (i.rect(4, 9, 9, 12, GREEN), i.rect(4, 16, 9, 19, GREEN)))
    return ic


def clock(ic):
    """A clock in the lower right corner: the history of a pick list."""
    for y in range(14, 30):
        for x in range(14, 30):
            d = (x - 21.5) ** 2 + (y - 21.5) ** 2
            if d <= 7.5 ** 2:
                ic.set(x, y, BLACK if d > 6.3 ** 2 else WHITE)
    ic.line(21, 17, 21, 21, BLACK)
    ic.line(21, 21, 25, 21, BLACK)


def g_histd():  # Auswahl Dateien (Historie): the list of files and a clock
    ic = g_auswd()
    clock(ic)
    return ic


def g_histm():  # Auswahl Macros (Historie): the list of macros and a clock
    ic = g_auswm()
    clock(ic)
    return ic


def key(ic, dx=0, dy=0):
    """A key: its ring at the left, its bit at the right."""
    for y in range(4, 17):
        for x in range(3, 16):
            d = (x - 9) ** 2 + (y - 10) ** 2
            if d <= 36:
                ic.set(x + dx, y + dy, OLIVE if d > 6 else None)
    ic.rect(13 + dx, 9 + dy, 28 + dx, 11 + dy, OLIVE)
    ic.rect(22 + dx, 11 + dy, 24 + dx, 16 + dy, OLIVE)
    ic.rect(26 + dx, 11 + dy, 28 + dx, 14 + dy, OLIVE)


def g_auswky():  # Auswahl Schlüssel: a key
    ic = Icon()
    key(ic)
    return ic


def g_syntax():  # Syntax Befehle: a statement with a placeholder
    ic = Icon()
    ic.rect(2, 8, 29, 23, WHITE)
    ic.frame(2, 8, 29, 23, BLACK)
    ic.text(4, 12, "<", NAVY, 1)
    ic.rect(10, 14, 21, 16, RED)
    ic.text(23, 12, ">", NAVY, 1)
    return ic


def g_ascii():  # Anzeigen ASCII-Zeichensatz: a table of characters
    ic = Icon()
    ic.rect(3, 3, 28, 28, WHITE)
    for v in range(3, 29, 5):
        ic.line(v, 3, v, 28, GREY)
        ic.line(3, v, 28, v, GREY)
    ic.frame(3, 3, 28, 28, BLACK)
    ic.rect(9, 8, 22, 23, WHITE)
    ic.text(11, 9, "A", NAVY, 2)
    return ic


def g_linien():  # Linien-Modus: box-drawing lines meeting
    ic = Icon()
    ic.frame(4, 4, 27, 27, NAVY)
    ic.frame(5, 5, 26, 26, NAVY)
    ic.line(4, 15, 27, 15, NAVY, 2)
    ic.line(15, 15, 15, 27, NAVY, 2)
    return ic


def g_attr():  # Attribute des aktuellen Report-Feldes: a field and "i"
    ic = Icon()
    ic.text(11, 1, "i", NAVY, 2)
    ic.rect(3, 18, 28, 27, YELLOW)
    ic.frame(3, 18, 28, 27, BLACK)
    ic.line(6, 22, 24, 22, NAVY, 2)
    return ic


def g_erzeug():  # Erzeugen Maskenfeld: a field and a plus
    ic = Icon()
    ic.rect(2, 15, 20, 24, YELLOW)
    ic.frame(2, 15, 20, 24, BLACK)
    ic.line(5, 19, 17, 19, NAVY, 2)
    ic.rect(23, 3, 25, 15, GREEN)
    ic.rect(18, 8, 30, 10, GREEN)
    return ic


def g_druck():  # Probedruck: a printer and a magnifier over its sheet
    ic = prntr()
    magnifier(ic, 21, 9)
    return ic


def g_dupzch():  # Duplizieren Zeichen: a letter and its copy
    ic = Icon()
    ic.text(2, 8, "A", NAVY, 2)
    ic.text(18, 8, "A", TEAL, 2)
    ic.line(2, 26, 29, 26, BLACK)
    return ic


def g_dupzl():  # Duplizieren Zeile: a line, an arrow and its copy below
    ic = Icon()
    ic.line(3, 5, 28, 5, NAVY, 3)
    arrow_down(ic, 15, 9, 22, GREEN)
    ic.line(3, 26, 28, 26, TEAL, 3)
    return ic


def g_rollv():  # Rollen vorwärts: lines and an arrow down
    ic = Icon()
    text_lines(ic, 3, 17, 5, 5, 5, NAVY)
    arrow_down(ic, 24, 3, 29, GREEN)
    return ic


def g_rollr():  # Rollen rückwärts: lines and an arrow up
    ic = Icon()
    text_lines(ic, 3, 17, 5, 5, 5, NAVY)
    arrow_up(ic, 24, 3, 29, GREEN)
    return ic


def g_schieb():  # Markieren und Verschieben: a marked block moved right
    ic = Icon()
    ic.rect(2, 8, 14, 23, TEAL)
    ic.frame(2, 8, 14, 23, BLACK)
    arrow_right(ic, 14, 29, 15, GREEN)
    return ic


def g_readwr():  # Report in/aus Datei schreiben/lesen: a text, a file, arrows both ways
    ic = Icon()
    text_lines(ic, 1, 9, 6, 4, 5, NAVY)
    arrow_right(ic, 10, 21, 9, GREEN)
    arrow_left(ic, 10, 21, 22, RED)
    ic.rect(21, 4, 30, 27, WHITE)
    ic.frame(21, 4, 30, 27, BLACK)
    return ic


# ---- the mask preview's dialogs

def g_aendsc():  # Ändern Schrift: a bold A and a slanted a with a pencil
    ic = Icon()
    ic.text(2, 5, "A", NAVY, 2)
    ic.text(3, 5, "A", NAVY, 2)
    for y, x in ((0, 3), (1, 3), (2, 2), (3, 2), (4, 1), (5, 1), (6, 0)):
        ic.set(17 + x + 4, 12 + y * 2, RED)
        ic.set(18 + x + 4, 12 + y * 2, RED)
        ic.set(17 + x + 4, 13 + y * 2, RED)
        ic.set(18 + x + 4, 13 + y * 2, RED)
    ic.line(3, 26, 28, 26, BLACK)
    return ic


def g_aendst():  # Ändern Styles: a raised and a sunken frame
    ic = Icon()
    ic.rect(2, 3, 29, 13, SILVER)
    ic.line(2, 3, 29, 3, WHITE)
    ic.line(2, 3, 2, 13, WHITE)
    ic.line(2, 13, 29, 13, GREY)
    ic.line(29, 3, 29, 13, GREY)
    ic.rect(2, 18, 29, 28, SILVER)
    ic.line(2, 18, 29, 18, GREY)
    ic.line(2, 18, 2, 28, GREY)
    ic.line(2, 28, 29, 28, WHITE)
    ic.line(29, 18, 29, 28, WHITE)
    return ic


def g_schalt():  # Ändern Schalter: check boxes, two of them ticked
    ic = Icon()
    for n, an in enumerate((True, False, True)):
        y = 3 + n * 10
        ic.rect(3, y, 10, y + 7, WHITE)
        ic.frame(3, y, 10, y + 7, BLACK)
        if an:
            ic.line(4, y + 4, 6, y + 6, DGREEN, 2)
            ic.line(6, y + 6, 9, y + 1, DGREEN, 2)
        ic.line(14, y + 4, 28, y + 4, NAVY, 2)
    return ic


# ---- the workbench's other modules: shared pictures

def folder(ic):
    """A yellow folder with its tab."""
    ic.rect(3, 9, 12, 11, OLIVE)
    ic.rect(3, 11, 25, 26, YELLOW)
    ic.frame(3, 11, 25, 26, OLIVE)
    ic.line(3, 9, 12, 9, OLIVE)


def plus(ic, cx, cy):
    """The green plus of the buttons that create something."""
    ic.rect(cx - 1, cy - 6, cx + 1, cy + 6, GREEN)
    ic.rect(cx - 6, cy - 1, cx + 6, cy + 1, GREEN)


def window(ic, x0, y0, x1, y1, body=WHITE):
    """A window: its frame, its navy title bar, the body below."""
    ic.rect(x0, y0, x1, y1, body)
    ic.frame(x0, y0, x1, y1, BLACK)
    ic.rect(x0 + 1, y0 + 1, x1 - 1, y0 + 3, NAVY)


def mask(ic, x0=2, y0=4, x1=29, y1=27):
    """A mask: a window with two labelled input fields."""
    window(ic, x0, y0, x1, y1)
    step = (y1 - y0 - 4) // 2
    for n in range(2):
        y = y0 + 6 + n * step
        ic.line(x0 + 3, y + 2, x0 + 7, y + 2, BLACK, 2)
        ic.rect(x0 + 10, y, x1 - 3, y + 4, YELLOW)
        ic.frame(x0 + 10, y, x1 - 3, y + 4, BLACK)


def button(ic, x0, y0, x1, y1):
    """A raised button with its label."""
    ic.rect(x0, y0, x1, y1, SILVER)
    ic.frame(x0, y0, x1, y1, BLACK)
    ic.line(x0 + 1, y0 + 1, x1 - 1, y0 + 1, WHITE)
    ic.line(x0 + 1, y0 + 1, x0 + 1, y1 - 1, WHITE)
    ic.line(x0 + 1, y1 - 1, x1 - 1, y1 - 1, GREY)
    ic.line(x1 - 1, y0 + 1, x1 - 1, y1 - 1, GREY)
    ic.line(x0 + 4, (y0 + y1) // 2, x1 - 4, (y0 + y1) // 2, BLACK, 1 if y1 - y0 < 8 else 2)


def dialog(ic, x0=2, y0=4, x1=29, y1=27):
    """A dialog: a grey window with an input field and a button."""
    window(ic, x0, y0, x1, y1, SILVER)
    ic.rect(x0 + 3, y0 + 6, x1 - 3, y0 + 10, WHITE)
    ic.frame(x0 + 3, y0 + 6, x1 - 3, y0 + 10, GREY)
    button(ic, x1 - 12, y1 - 7, x1 - 3, y1 - 2)


def report(ic, x0=6, y0=3, x1=25, y1=28):
    """A report: a sheet with a heading, two columns and a total."""
    ic.rect(x0, y0, x1, y1, WHITE)
    ic.frame(x0, y0, x1, y1, BLACK)
    ic.rect(x0 + 3, y0 + 3, x1 - 3, y0 + 5, DRED)
    rows = (y1 - y0 - 12) // 4
    for n in range(rows):
        y = y0 + 8 + n * 4
        ic.line(x0 + 3, y, x0 + 8, y, NAVY, 2)
        ic.line(x1 - 7, y, x1 - 3, y, NAVY, 2)
    y = y0 + 8 + rows * 4
    ic.line(x1 - 8, y - 1, x1 - 2, y - 1, BLACK)
    ic.line(x1 - 7, y + 1, x1 - 3, y + 1, RED, 2)


def gear(ic, cx, cy, r, c):
    """A cog wheel of eight teeth with a hole."""
    for y in range(cy - r - 1, cy + r + 2):
        for x in range(cx - r - 1, cx + r + 2):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            d = math.hypot(dx, dy)
            tooth = (math.atan2(dy, dx) / (2 * math.pi) * 8 + 0.25) % 1 < 0.5
            if d <= r * 0.45:
                continue
            if d <= r * 0.75 or (tooth and d <= r):
                ic.set(x, y, c)


def program(ic, x0=2, y0=4, x1=29, y1=27):
    """A program: a window with a cog wheel in it."""
    window(ic, x0, y0, x1, y1)
    gear(ic, (x0 + x1 + 1) // 2, (y0 + 4 + y1 + 1) // 2, min(x1 - x0, y1 - y0 - 4) // 2 - 1, GREY)


def box(ic, x0, y0, x1, y1, c=NAVY):
    """A box of the mask designer: a frame of box-drawing lines."""
    ic.frame(x0, y0, x1, y1, c)
    ic.frame(x0 + 1, y0 + 1, x1 - 1, y1 - 1, c)


def block(ic, x0, y0, x1, y1):
    """A marked stretch of a mask or a report."""
    ic.rect(x0, y0, x1, y1, TEAL)
    ic.frame(x0, y0, x1, y1, BLACK)


def move_cross(ic, cx, cy, r, c):
    """Arrows into all four directions: the thing may be moved."""
    ic.rect(cx - r + 4, cy - 1, cx + r - 4, cy + 1, c)
    ic.rect(cx - 1, cy - r + 4, cx + 1, cy + r - 4, c)
    ic.triangle([(cx - r, cy), (cx - r + 5, cy - 5), (cx - r + 5, cy + 5)], c)
    ic.triangle([(cx + r + 1, cy), (cx + r - 4, cy + 5), (cx + r - 4, cy - 5)], c)
    ic.triangle([(cx, cy - r), (cx + 5, cy - r + 5), (cx - 5, cy - r + 5)], c)
    ic.triangle([(cx, cy + r + 1), (cx - 5, cy + r - 4), (cx + 5, cy + r - 4)], c)


def size_arrow(ic, x0, y0, x1, y1, c):
    """A diagonal arrow from a corner outwards: the thing may be sized."""
    ic.line(x0, y0, x1 - 3, y1 - 3, c, 3)
    ic.triangle([(x1 + 1, y1 + 1), (x1 - 8, y1), (x1, y1 - 8)], c)


def attribute_sign(ic):
    """The navy "i" above a control: its attributes."""
    ic.text(11, 0, "i", NAVY, 2)


def table_rows(ic, ys):
    """Rows of a list of fields: a name and a type each."""
    for y in ys:
        ic.line(3, y, 13, y, NAVY, 2)
        ic.line(16, y, 22, y, NAVY, 2)


# ---- pick lists, their histories

def g_auswp():  # Auswahl Programme: a list of programs
    ic = Icon()
    list_of(ic, lambda i: i.text(4, 9, "P", RED, 2, SMALL_GLYPHS))
    return ic


def g_histp():  # Auswahl Programme (Historie): the list of programs and a clock
    ic = g_auswp()
    clock(ic)
    return ic


def g_auswv():  # Auswahl Verzeichnisse: a folder and the pointing arrow
    ic = Icon()
    folder(ic)
    ic.triangle([(18, 14), (29, 20), (18, 26)], NAVY)
    ic.rect(12, 18, 18, 22, NAVY)
    return ic


def g_histv():  # Auswahl Verzeichnisse (Historie): a folder and a clock
    ic = Icon()
    folder(ic)
    clock(ic)
    return ic


def g_auswre():  # Auswahl Reports: a list of reports
    ic = Icon()
    list_of(ic, lambda i: i.text(4, 9, "R", RED, 2, SMALL_GLYPHS))
    return ic


def g_auswc():  # Auswahl Compiler: a list of compilers
    ic = Icon()
    list_of(ic, lambda i: i.text(4, 9, "C", RED, 2, SMALL_GLYPHS))
    return ic


def g_auswk():  # Auswahl Kommandos: a list of commands
    ic = Icon()
    list_of(ic, lambda i: i.text(4, 9, ">", BLACK, 2, SMALL_GLYPHS))
    return ic


def g_auswma():  # Auswahl Masken: a list of masks
    def mark(i):
        i.frame(4, 7, 9, 18, BLACK)
        i.rect(5, 8, 8, 9, NAVY)
        i.rect(5, 11, 8, 12, YELLOW)
        i.rect(5, 15, 8, 16, YELLOW)
    ic = Icon()
    list_of(ic, mark)
    return ic


def g_auswdb():  # Auswahl DBASE-Datei: a list of dBASE tables
    def mark(i):
        i.rect(4, 8, 9, 18, OLIVE)
        i.rect(5, 7, 8, 7, OLIVE)
        i.rect(5, 19, 8, 19, OLIVE)
        i.rect(5, 8, 8, 9, YELLOW)
        i.line(4, 13, 9, 13, YELLOW)
    ic = Icon()
    list_of(ic, mark)
    return ic


# ---- deleting

def g_loep():  # Löschen Programm
    ic = Icon()
    program(ic)
    cross_out(ic)
    return ic


def g_loema():  # Löschen Maske
    ic = Icon()
    mask(ic)
    cross_out(ic)
    return ic


def g_loere():  # Löschen Report
    ic = Icon()
    report(ic)
    cross_out(ic)
    return ic


def g_loedia():  # Löschen Dialog
    ic = Icon()
    dialog(ic)
    cross_out(ic)
    return ic


def g_loekey():  # Löschen Schlüssel
    ic = Icon()
    key(ic, 0, 4)
    cross_out(ic)
    return ic


def g_loecc():  # Löschen zolmcc: the compile batch file crossed out
    ic = Icon()
    ic.rect(6, 3, 25, 28, WHITE)
    ic.frame(6, 3, 25, 28, BLACK)
    ic.text(11, 6, "C", NAVY, 2)
    ic.line(9, 24, 22, 24, GREY, 2)
    cross_out(ic)
    return ic


def g_loef():  # Zeile löschen: the marked row of a list crossed out
    ic = Icon()
    table_rows(ic, (4, 27))
    ic.rect(2, 10, 24, 21, TEAL)
    table_rows(ic, (15,))
    ic.line(5, 8, 21, 23, RED, 3)
    ic.line(21, 8, 5, 23, RED, 3)
    return ic


def g_einfg():  # Zeile einfügen: an empty row between two and a plus
    ic = Icon()
    table_rows(ic, (4, 27))
    ic.rect(2, 10, 24, 21, WHITE)
    ic.frame(2, 10, 24, 21, GREY)
    plus(ic, 24, 15)
    return ic


# ---- keys

def g_nxtkey():  # Nächster Schlüssel: a key and the forward arrow
    ic = Icon()
    key(ic)
    ic.triangle([(16, 15), (28, 22), (16, 29)], GREEN)
    return ic


def g_prvkey():  # Vorheriger Schlüssel: a key and the backward arrow
    ic = Icon()
    key(ic)
    ic.triangle([(15, 15), (3, 22), (15, 29)], GREEN)
    return ic


def g_keys():  # Verwalten Schlüssel: a key and the pencil
    ic = Icon()
    key(ic, 0, 13)
    ic.line(14, 15, 27, 3, YELLOW, 3)
    ic.rect(26, 0, 29, 3, RED)
    return ic


# ---- files, folders, texts

def g_pfad():  # Ändern Arbeitsverzeichnis: a folder and the pencil
    ic = Icon()
    folder(ic)
    pencil(ic, 1, 1)
    return ic


def g_text():  # Ausführliche Beschreibung: a page of running text
    ic = Icon()
    ic.rect(5, 2, 26, 29, WHITE)
    ic.frame(5, 2, 26, 29, BLACK)
    for y, x0, x1 in ((5, 12, 23), (9, 8, 23), (13, 8, 16), (19, 12, 23), (23, 8, 23), (26, 8, 19)):
        ic.line(x0, y, x1, y, NAVY, 2)
    return ic


def g_editn():  # Editieren Macro-nachher: the macro text with an arrow out after it
    ic = g_edit()
    arrow_right(ic, 19, 31, 23, RED)
    return ic


# ---- the program generator

def g_param():  # Generierungs-Parameter: slide controls
    ic = Icon()
    ic.rect(2, 3, 29, 28, WHITE)
    ic.frame(2, 3, 29, 28, BLACK)
    for y, k in ((8, 19), (15, 9), (22, 15)):
        ic.line(5, y, 26, y, GREY, 2)
        ic.rect(k, y - 3, k + 3, y + 4, NAVY)
    return ic


def g_start():  # Starten C-Compiler: the letter C and the start arrow
    ic = Icon()
    ic.text(1, 3, "C", NAVY, 2)
    ic.triangle([(15, 12), (30, 21), (15, 30)], GREEN)
    return ic


def g_go():  # Programm ausführen: a program and the start arrow
    ic = Icon()
    program(ic, 1, 1, 22, 21)
    ic.triangle([(15, 12), (30, 21), (15, 30)], GREEN)
    ic.line(15, 12, 15, 30, BLACK)
    return ic


# ---- dialogs

def g_dialog():  # Verwalten Dialoge: a dialog and the pencil
    ic = Icon()
    dialog(ic, 1, 2, 24, 24)
    pencil(ic, 1, 1)
    return ic


def g_dlgshw():  # Anzeigen Dialog: a dialog under a magnifier
    ic = Icon()
    dialog(ic, 1, 2, 24, 26)
    magnifier(ic, 19, 15)
    return ic


def g_impdlg():  # Importieren Dialog: a file, an arrow into a dialog
    ic = Icon()
    ic.rect(1, 6, 10, 26, WHITE)
    ic.frame(1, 6, 10, 26, BLACK)
    ic.line(3, 11, 8, 11, NAVY, 2)
    ic.line(3, 16, 8, 16, NAVY, 2)
    arrow_right(ic, 8, 20, 16, GREEN)
    window(ic, 19, 6, 31, 26, SILVER)
    button(ic, 21, 19, 29, 24)
    return ic


# ---- the mask designer

def g_menue():  # Erzeugen Menue: a menu bar, its opened menu and a plus
    ic = Icon()
    ic.rect(1, 2, 30, 7, WHITE)
    ic.frame(1, 2, 30, 7, BLACK)
    ic.rect(2, 3, 11, 6, NAVY)
    ic.line(15, 4, 20, 4, BLACK, 2)
    ic.rect(2, 7, 17, 29, WHITE)
    ic.frame(2, 7, 17, 29, BLACK)
    for y in (11, 16, 21, 26):
        ic.line(5, y, 14, y, NAVY, 2)
    plus(ic, 24, 22)
    return ic


def g_stv():  # Erzeugen Stammdaten-Maske: a mask and a plus
    ic = Icon()
    mask(ic, 1, 10, 22, 29)
    plus(ic, 24, 7)
    return ic


def g_rep():  # Erzeugen Standard-Report: a report and a plus
    ic = Icon()
    report(ic, 2, 8, 19, 29)
    plus(ic, 24, 7)
    return ic


def g_prev():  # Masken-Vorschau (Preview): a mask under a magnifier
    ic = Icon()
    mask(ic, 1, 2, 24, 26)
    magnifier(ic, 19, 15)
    return ic


def g_raster():  # Raster: the points of the grid and a field on them
    ic = Icon()
    ic.rect(1, 1, 30, 30, WHITE)
    ic.frame(1, 1, 30, 30, BLACK)
    for y in range(4, 29, 6):
        for x in range(4, 29, 6):
            ic.rect(x, y, x + 1, y + 1, BLACK)
    ic.rect(10, 16, 23, 23, YELLOW)
    ic.frame(10, 16, 23, 23, BLACK)
    return ic


def g_zeich():  # Editieren im Zeichenmodus: a text screen with a character and the cursor
    ic = Icon()
    ic.rect(1, 3, 30, 28, BLACK)
    ic.text(4, 7, "A", WHITE, 2)
    ic.rect(17, 19, 26, 20, WHITE)
    ic.rect(17, 17, 26, 18, GREY)
    ic.rect(17, 21, 26, 22, YELLOW)
    return ic


def g_graph():  # Editieren im Graphikmodus: a control with its handles and the mouse pointer
    ic = Icon()
    ic.rect(3, 4, 20, 13, YELLOW)
    ic.frame(3, 4, 20, 13, BLACK)
    for x, y in ((1, 2), (20, 2), (1, 13), (20, 13)):
        ic.rect(x, y, x + 2, y + 2, BLACK)
    arrow = [(14, 12), (14, 29), (18, 25), (22, 31), (25, 29), (21, 24), (27, 23)]
    for y in range(12, 32):
        for x in range(12, 30):
            if inside_polygon(arrow, x + 0.5, y + 0.5):
                ic.set(x, y, WHITE)
    for i in range(len(arrow)):
        (xa, ya), (xb, yb) = arrow[i], arrow[(i + 1) % len(arrow)]
        ic.line(xa, ya, xb, yb, BLACK)
    return ic


def inside_polygon(pts, x, y):
    """Whether the point lies inside the (not necessarily convex) polygon."""
    inner = False
    for i in range(len(pts)):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inner = not inner
    return inner


def g_boxen():  # Erzeugen/Bearbeiten Boxen: a box and a plus
    ic = Icon()
    box(ic, 2, 11, 21, 29)
    plus(ic, 24, 7)
    return ic


def g_boxsiz():  # a box whose corner is drawn out: it may be sized
    ic = Icon()
    box(ic, 2, 2, 18, 18)
    size_arrow(ic, 14, 14, 29, 29, GREEN)
    return ic


def g_boxmov():  # a box with arrows in all directions: it may be moved
    ic = Icon()
    box(ic, 2, 2, 18, 18)
    move_cross(ic, 20, 20, 10, GREEN)
    return ic


def g_boxaen():  # Ändern Modus: a box and the arrows to and fro between its modes
    ic = Icon()
    box(ic, 4, 2, 27, 13)
    arrow_right(ic, 6, 30, 20, GREEN)
    arrow_left(ic, 1, 25, 27, GREEN)
    return ic


def g_boxdup():  # Duplizieren Box: a box and its copy
    ic = Icon()
    box(ic, 2, 2, 19, 19)
    box(ic, 11, 11, 29, 29, TEAL)
    return ic


def g_schsiz():  # a stretch being marked by its corner
    ic = Icon()
    for x in range(2, 19):
        c = BLACK if (x // 2) % 2 == 0 else WHITE
        ic.set(x, 2, c)
        ic.set(x, 18, c)
    for y in range(2, 19):
        c = BLACK if (y // 2) % 2 == 0 else WHITE
        ic.set(2, y, c)
        ic.set(18, y, c)
    size_arrow(ic, 14, 14, 29, 29, GREEN)
    return ic


def g_schmov():  # a marked stretch with arrows in all directions: it may be moved
    ic = Icon()
    block(ic, 2, 2, 18, 18)
    move_cross(ic, 20, 20, 10, GREEN)
    return ic


# ---- the attributes of the Windows controls

def g_buttat():  # Button-Attribute
    ic = Icon()
    attribute_sign(ic)
    button(ic, 3, 17, 28, 28)
    return ic


def g_editat():  # Editfeld-Attribute: an edit field with its cursor
    ic = Icon()
    attribute_sign(ic)
    ic.rect(2, 17, 29, 28, WHITE)
    ic.frame(2, 17, 29, 28, GREY)
    ic.line(2, 17, 29, 17, BLACK)
    ic.line(2, 17, 2, 28, BLACK)
    ic.line(5, 22, 14, 22, NAVY, 2)
    ic.rect(16, 19, 17, 26, BLACK)
    return ic


def g_listat():  # Listbox-Attribute: a list box with its chosen entry
    ic = Icon()
    attribute_sign(ic)
    ic.rect(2, 15, 29, 30, WHITE)
    ic.frame(2, 15, 29, 30, BLACK)
    ic.rect(3, 22, 23, 25, TEAL)
    for y in (18, 23, 28):
        ic.line(5, y, 20, y, WHITE if y == 23 else NAVY, 2)
    ic.rect(24, 16, 28, 29, SILVER)
    ic.line(24, 16, 24, 29, BLACK)
    return ic


def g_scroll():  # Scrollbar-Attribute: a scroll bar with its arrows and its thumb
    ic = Icon()
    attribute_sign(ic)
    ic.rect(1, 18, 30, 27, SILVER)
    ic.frame(1, 18, 30, 27, BLACK)
    ic.triangle([(3, 22), (7, 19), (7, 26)], BLACK)
    ic.triangle([(29, 22), (24, 19), (24, 26)], BLACK)
    button(ic, 12, 19, 18, 26)
    return ic


def g_feldat():  # Feld-Attribute: an input field, its "i" and more
    ic = Icon()
    attribute_sign(ic)
    for x in (21, 25, 29):
        ic.rect(x - 1, 11, x, 12, NAVY)
    ic.rect(3, 18, 28, 27, YELLOW)
    ic.frame(3, 18, 28, 27, BLACK)
    ic.line(6, 22, 24, 22, NAVY, 2)
    return ic


ICONS = {
    "f1.ico": f1, "f2.ico": f2, "f3.ico": f3, "f4.ico": f4, "f5.ico": f5, "f6.ico": f6,
    "f7.ico": f7, "f8.ico": f8, "f9.ico": f9, "f11.ico": f11, "f12.ico": f12,
    "f13.ico": f13, "f14.ico": f14, "leer.ico": leer, "prntr.ico": prntr,
    "g_file.ico": g_file, "g_loed.ico": g_loed, "g_loem.ico": g_loem, "schrift.ico": schrift,
    "g_save.ico": g_save, "g_anftxt.ico": g_anftxt, "g_endtxt.ico": g_endtxt, "g_right.ico": g_right,
    "g_left.ico": g_left, "g_zende.ico": g_zende, "g_leerz.ico": g_leerz, "g_suchen.ico": g_suchen,
    "g_nextsu.ico": g_nextsu, "g_ersetz.ico": g_ersetz, "g_edit.ico": g_edit, "g_mark.ico": g_mark,
    "g_return.ico": g_return, "g_puff.ico": g_puff, "g_write.ico": g_write, "g_read.ico": g_read,
    "g_info.ico": g_info, "g_f8.ico": g_f8, "g_format.ico": g_format, "wizzard3.ico": wizzard3,
    "g_refhlp.ico": g_refhlp, "g_auswm.ico": g_auswm, "g_auswd.ico": g_auswd, "g_auswf.ico": g_auswf,
    "g_auswky.ico": g_auswky, "g_syntax.ico": g_syntax, "g_editv.ico": g_editv, "g_histd.ico": g_histd,
    "g_histm.ico": g_histm, "g_ascii.ico": g_ascii, "g_linien.ico": g_linien, "g_attr.ico": g_attr,
    "g_erzeug.ico": g_erzeug, "g_druck.ico": g_druck, "g_dupzch.ico": g_dupzch, "g_dupzl.ico": g_dupzl,
    "g_rollv.ico": g_rollv, "g_rollr.ico": g_rollr, "g_schieb.ico": g_schieb, "g_readwr.ico": g_readwr,
    "g_aendsc.ico": g_aendsc, "g_aendst.ico": g_aendst, "g_schalt.ico": g_schalt,
    "g_auswp.ico": g_auswp, "g_histp.ico": g_histp, "g_auswre.ico": g_auswre, "g_auswc.ico": g_auswc,
    "g_auswk.ico": g_auswk, "g_auswma.ico": g_auswma, "g_auswdb.ico": g_auswdb, "g_loep.ico": g_loep,
    "g_loema.ico": g_loema, "g_loere.ico": g_loere, "g_loedia.ico": g_loedia, "g_loekey.ico": g_loekey,
    "g_loecc.ico": g_loecc, "g_loef.ico": g_loef, "g_einfg.ico": g_einfg, "g_nxtkey.ico": g_nxtkey,
    "g_prvkey.ico": g_prvkey, "g_keys.ico": g_keys, "g_pfad.ico": g_pfad, "g_text.ico": g_text,
    "g_editn.ico": g_editn, "g_param.ico": g_param, "g_start.ico": g_start, "g_go.ico": g_go,
    "g_dialog.ico": g_dialog, "g_dlgshw.ico": g_dlgshw, "g_impdlg.ico": g_impdlg, "g_menue.ico": g_menue,
    "g_stv.ico": g_stv, "g_rep.ico": g_rep, "g_prev.ico": g_prev, "g_raster.ico": g_raster,
    "g_zeich.ico": g_zeich, "g_graph.ico": g_graph, "g_boxen.ico": g_boxen, "g_boxsiz.ico": g_boxsiz,
    "g_boxmov.ico": g_boxmov, "g_boxaen.ico": g_boxaen, "g_boxdup.ico": g_boxdup, "g_schsiz.ico": g_schsiz,
    "g_schmov.ico": g_schmov, "g_buttat.ico": g_buttat, "g_editat.ico": g_editat, "g_listat.ico": g_listat,
    "g_scroll.ico": g_scroll, "g_feldat.ico": g_feldat, "g_auswv.ico": g_auswv, "g_histv.ico": g_histv,
}


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "icons")
    os.makedirs(out, exist_ok=True)
    for name, draw in ICONS.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(draw().ico())


if __name__ == "__main__":
    main()
