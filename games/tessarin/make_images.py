#!/usr/bin/env python3
"""Draws the hexagon puzzle's images: the background, the empty cell and the six piece colours.

The board is a lattice of pointy-top hexagons 72 points apart, so a tile of 72 x 83 (72 wide flat to
flat, 72 x 2 / sqrt(3) tall point to point) covers it exactly; each hexagon is drawn a little smaller
inside its tile so that a thin seam shows between neighbours.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import resource_path  # noqa: E402
from draw import Canvas  # noqa: E402

TILE_WIDTH = 72
TILE_HEIGHT = 83
SEAM = 3  # points left free on every side of a hexagon

BACKGROUND = (236, 241, 247)
EMPTY_CELL = (204, 212, 224)
PIECE_COLOURS = [
    (236, 78, 70),  # coral
    (255, 176, 30),  # amber
    (52, 186, 104),  # green
    (58, 134, 214),  # sky
    (150, 92, 210),  # violet
    (24, 178, 190),  # teal
]


def hexagon_points(width, height, inset):
    """A pointy-top hexagon centred in a width x height tile, its flat sides inset from the tile's."""
    cx, cy = width / 2.0, height / 2.0
    radius = (width / 2.0 - inset) * 2 / math.sqrt(3)  # centre to corner
    return [(cx + radius * math.cos(math.radians(90 + 60 * i)), cy + radius * math.sin(math.radians(90 + 60 * i)))
            for i in range(6)]


def hexagon(name, colour, shade=None):
    c = Canvas(TILE_WIDTH, TILE_HEIGHT)
    c.polygon(hexagon_points(TILE_WIDTH, TILE_HEIGHT, SEAM), colour + (255,))
    if shade:
        c.polygon(hexagon_points(TILE_WIDTH, TILE_HEIGHT, SEAM + 9), shade + (255,))
    c.save(resource_path(name))


def lighter(colour, amount):
    return tuple(min(255, round(v + (255 - v) * amount)) for v in colour)


def background():
    """A flat light tile; the game stretches it as a nine-slice to 1000 x 2000."""
    c = Canvas(60, 60, BACKGROUND + (255,))
    c.save(resource_path("hexbg.png"))


def main():
    background()
    hexagon("hex.png", EMPTY_CELL)
    for index, colour in enumerate(PIECE_COLOURS):
        hexagon("hex%d.png" % (index + 1), colour, lighter(colour, 0.18))
    print("hexagon puzzle: 8 images")


if __name__ == "__main__":
    main()
