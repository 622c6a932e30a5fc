#!/usr/bin/env python3
"""Draws the grid trap's images at its design size 640 x 1136: the background, the free and the
blocked pot (54 x 48, so at the game's scale 1.1 neighbours on the 63.3 x 55 grid keep a small gap)
and the runner (50 x 60, standing on a pot)."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import CORAL, CORAL_DARK, CREAM, NAVY, SKY, SKY_DARK, WHITE, ensure_pillow, resource_path  # noqa: E402

ensure_pillow()

from draw import Canvas  # noqa: E402

POT_WIDTH, POT_HEIGHT = 54, 48
FREE_POT = (214, 226, 236)
FREE_POT_RIM = (176, 192, 208)


def background():
    """A plain light board colour: the board sits at a fixed height above the visible bottom, which
    moves with the screen's shape, so nothing in the background lines up with it."""
    c = Canvas(640, 1136, CREAM + (255,))
    c.save(resource_path("bg.png"))


def pot(name, face, rim):
    c = Canvas(POT_WIDTH, POT_HEIGHT)
    c.ellipse((0.5, 0.5, POT_WIDTH - 0.5, POT_HEIGHT - 0.5), rim)
    c.ellipse((4, 4, POT_WIDTH - 4, POT_HEIGHT - 6), face)
    c.save(resource_path(name))


def runner():
    """A round blue creature with ears, its feet at the bottom edge so it stands on its pot."""
    c = Canvas(50, 60)
    c.polygon([(8, 22), (12, 2), (22, 14)], SKY_DARK)
    c.polygon([(42, 22), (38, 2), (28, 14)], SKY_DARK)
    c.ellipse((3, 10, 47, 56), SKY_DARK)
    c.ellipse((6, 13, 44, 53), SKY)
    c.ellipse((13, 32, 37, 52), (196, 224, 250))
    for x in (18, 32):
        c.circle(x, 26, 5, WHITE)
        c.circle(x, 27, 2.6, NAVY)
    c.ellipse((8, 52, 20, 60), SKY_DARK)
    c.ellipse((30, 52, 42, 60), SKY_DARK)
    c.save(resource_path("ptp_blue.png"))


def main():
    background()
    pot("pot1.png", FREE_POT, FREE_POT_RIM)
    pot("pot2.png", CORAL, CORAL_DARK)
    runner()
    print("grid trap: 4 images")


if __name__ == "__main__":
    main()
