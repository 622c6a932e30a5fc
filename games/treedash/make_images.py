#!/usr/bin/env python3
"""Draws the platform runner's four platform skins, "green.png", "blue.png", "red.png" and
"yellow.png": 60 x 60 nine-slice images (corners of 20) that the game stretches to 640 x 60 platforms,
a strong colour with a darker underside and a light top edge for the runner's feet."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import (CORAL, CORAL_DARK, GOLD, GOLD_DARK, GREEN, GREEN_DARK, SKY, SKY_DARK,  # noqa: E402
                    ensure_pillow, resource_path)

ensure_pillow()

from draw import Canvas  # noqa: E402

SKIN_SIZE = 60  # the platforms are 60 high, so each cap (a third) fits


def skin(name, fill, dark):
    s = SKIN_SIZE
    c = Canvas(s, s)
    c.rounded_rect((0, 0, s, s), 12, dark + (255,))
    c.rounded_rect((0, 0, s, s - 8), 12, fill + (255,))
    c.rect((12, 6, s - 12, 10), (255, 255, 255, 110))
    c.save(resource_path(name))


def main():
    skin("green.png", GREEN, GREEN_DARK)
    skin("blue.png", SKY, SKY_DARK)
    skin("red.png", CORAL, CORAL_DARK)
    skin("yellow.png", GOLD, GOLD_DARK)
    print("treedash make_images: 4 platform skins")


if __name__ == "__main__":
    main()
