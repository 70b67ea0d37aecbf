#!/usr/bin/python3
"""Draws the films of the sample program animsample and writes them to
resources/pictures/animsample/ as JPEG files:

  vogel_1.jpg .. vogel_5.jpg  a bird beating its wings (96 x 64 pixels)
  kugel_1.jpg .. kugel_9.jpg  a striped ball turning once (64 x 64 pixels)

Each frame differs from the one before it, so a film that runs changes
what the screen shows at every step. Needs Pillow (Debian: python3-pil).

Run from the repository root: /usr/bin/python3 resources/tools/make_films.py
"""
import math
import os

from PIL import Image, ImageDraw

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures", "animsample")
SKY = (176, 216, 240)


def bird(i):
    """Frame i (0..4) of the bird: the wings from up to down and back."""
    img = Image.new("RGB", (96, 64), SKY)
    d = ImageDraw.Draw(img)
    lift = [-22, -10, 2, 14, -4][i]
    body = (30, 26, 66, 42)
    d.polygon([(44, 32), (20, 32 + lift), (6, 30 + lift), (40, 38)], fill=(70, 70, 90))
    d.ellipse(body, fill=(90, 60, 40))
    d.ellipse((60, 22, 76, 36), fill=(90, 60, 40))
    d.polygon([(76, 28), (88, 31), (76, 33)], fill=(240, 170, 0))
    d.ellipse((67, 25, 71, 29), fill=(255, 255, 255))
    d.ellipse((68, 26, 70, 28), fill=(0, 0, 0))
    d.polygon([(52, 32), (76, 32 + lift), (90, 30 + lift), (56, 38)], fill=(50, 50, 70))
    d.polygon([(30, 32), (14, 26), (16, 38)], fill=(90, 60, 40))
    return img


def ball(i):
    """Frame i (0..8) of the ball: its stripe turned by 40 degrees each."""
    img = Image.new("RGB", (64, 64), (255, 255, 255))
    d = ImageDraw.Draw(img)
    d.ellipse((4, 4, 60, 60), fill=(200, 30, 30), outline=(90, 0, 0), width=2)
    a = math.radians(40 * i)
    for w in (-8, 8):
        dx, dy = math.cos(a), math.sin(a)
        px, py = -dy * w, dx * w
        d.line((32 - 26 * dx + px, 32 - 26 * dy + py, 32 + 26 * dx + px, 32 + 26 * dy + py), fill=(255, 230, 0), width=5)
    d.ellipse((16, 14, 26, 24), fill=(255, 190, 190))
    return img


def main():
    os.makedirs(OUT, exist_ok=True)
    for i in range(5):
        bird(i).save(os.path.join(OUT, "vogel_%d.jpg" % (i + 1)), quality=90)
    for i in range(9):
        ball(i).save(os.path.join(OUT, "kugel_%d.jpg" % (i + 1)), quality=90)


if __name__ == "__main__":
    main()
