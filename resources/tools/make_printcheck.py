#!/usr/bin/python3
"""Draws the picture of the print test printcheck and writes it to
resources/pictures/printcheck/arkaden.bmp: a row of five arcades in
sandstone under a blue sky, 160 x 100 pixels, 24 bits per pixel. Needs
Pillow (Debian: python3-pil).

Run from the repository root: /usr/bin/python3 resources/tools/make_printcheck.py
"""
import os

from PIL import Image, ImageDraw

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures", "printcheck")


def arkaden():
    img = Image.new("RGB", (160, 100), (120, 170, 230))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 20, 159, 99), fill=(214, 180, 120))
    d.rectangle((0, 16, 159, 22), fill=(170, 120, 70))
    for i in range(5):
        x = 8 + i * 31
        d.rectangle((x, 50, x + 21, 92), fill=(60, 40, 30))
        d.ellipse((x, 38, x + 21, 62), fill=(60, 40, 30))
        d.rectangle((x - 4, 92, x + 25, 99), fill=(170, 120, 70))
    return img


def main():
    os.makedirs(OUT, exist_ok=True)
    arkaden().save(os.path.join(OUT, "arkaden.bmp"))


if __name__ == "__main__":
    main()
