#!/usr/bin/env python3
"""Draws the workbench's own button-bar icons as 32x32 icons in the
16-colour palette and writes them to resources/pictures/zolmgen/, where
zolmgen carries them as resources:

  zolm.ico      the workbench: an orange "Z" with a teal shadow
  g_auswv.ico   "Auswahl Verzeichnisse": a folder with a pointing arrow
  g_histv.ico   "Auswahl Verzeichnisse (Historie)": a folder with a clock
  g_save.ico    "Speichern": a disk
  g_refhlp.ico  "Referenz-Handbuch": a book with a question mark

The two folder icons are drawn by make_icons.py, which also puts them among
the run time's compiled-in icons: the key bar scales those whole, where an
icon of the program's resources keeps its own size.

Run from the repository root: python3 resources/tools/make_workbench_icons.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_icons import Icon, g_auswv, g_histv, inside  # noqa: E402,F401
from make_icons import BLACK, NAVY, TEAL, SILVER, GREY, RED, YELLOW, BLUE, WHITE, OLIVE, DGREEN  # noqa: E402,F401


def zolm():
    ic = Icon()
    for dx, dy, c in ((2, 2, TEAL), (0, 0, RED)):
        ic.rect(5 + dx, 4 + dy, 25 + dx, 8 + dy, c)
        ic.rect(5 + dx, 23 + dy, 25 + dx, 27 + dy, c)
        ic.triangle([(20 + dx, 8 + dy), (25 + dx, 8 + dy), (10 + dx, 23 + dy)], c)
        ic.triangle([(20 + dx, 8 + dy), (10 + dx, 23 + dy), (5 + dx, 23 + dy)], c)
    return ic


def g_save():
    ic = Icon()
    ic.rect(4, 4, 27, 27, NAVY)
    ic.rect(9, 4, 22, 12, SILVER)
    ic.rect(18, 5, 20, 11, NAVY)
    ic.rect(7, 16, 24, 27, WHITE)
    for y in (19, 22, 25):
        ic.line(9, y, 22, y, GREY)
    ic.frame(4, 4, 27, 27, BLACK)
    return ic


def g_refhlp():
    ic = Icon()
    ic.rect(5, 4, 25, 27, BLUE)
    ic.rect(7, 5, 25, 26, NAVY)
    ic.rect(24, 6, 26, 27, WHITE)
    ic.frame(5, 4, 26, 27, BLACK)
    ic.text(11, 8, "?", YELLOW, 2)
    return ic


ICONS = {"zolm.ico": zolm, "g_auswv.ico": g_auswv, "g_histv.ico": g_histv, "g_save.ico": g_save,
         "g_refhlp.ico": g_refhlp}


def main():
    out = os.path.join("resources", "pictures", "zolmgen")
    os.makedirs(out, exist_ok=True)
    for name, draw in ICONS.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(draw().ico())


if __name__ == "__main__":
    main()
