#!/usr/bin/env python3
"""Draws the row jumpers' bands, wheel and disc, laid out at the game's design size 640 x 960."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import CORAL, CORAL_DARK, CREAM, NAVY, resource_path  # noqa: E402
from draw import Canvas  # noqa: E402

# The wheel's radius is half its image: 130 fits a 270-point band, and a runner standing on the rim
# (25 in from the edge) keeps its 80-point jump short of the centre.
WHEEL_DIAMETER = 260
RIM_INSET = 25
# The disc is drawn at 0.25: 80 px make a disc of radius 10 that touches the rim from inside.
DISC_DIAMETER = 80
# One pale colour per band, bottom to top; the images are stretched as nine-slices.
BAND_COLOURS = [(222, 238, 252), (224, 245, 230), (255, 236, 220), (236, 228, 250)]


def bands():
    for index, colour in enumerate(BAND_COLOURS):
        c = Canvas(30, 30, colour + (255,))
        c.rect((0, 27, 30, 30), tuple(int(v * 0.9) for v in colour) + (255,))  # a seam under each band
        c.save(resource_path("bg%d.png" % (index + 1)))


def wheel():
    """A navy ring 25 thick around a cream floor: the runner's feet rest on the ring's inner edge."""
    c = Canvas(WHEEL_DIAMETER, WHEEL_DIAMETER)
    r = WHEEL_DIAMETER / 2.0
    c.circle(r, r, r - 0.25, NAVY)
    c.circle(r, r, r - RIM_INSET, CREAM)
    c.save(resource_path("circle.png"))


def disc():
    c = Canvas(DISC_DIAMETER, DISC_DIAMETER)
    r = DISC_DIAMETER / 2.0
    c.circle(r, r, r - 0.5, CORAL_DARK)
    c.circle(r, r, r - 8, CORAL)
    c.save(resource_path("circle1.png"))


def main():
    bands()
    wheel()
    disc()
    print("row jumpers: 6 images")


if __name__ == "__main__":
    main()
