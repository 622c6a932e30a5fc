#!/usr/bin/env python3
"""Draws keypad arithmetic's images, laid out at its design size 640 x 960."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import CORAL, GREY_LINE, NAVY, WHITE, resource_path  # noqa: E402
from draw import Canvas  # noqa: E402

# Light, flat backgrounds: stretched as nine-slices over the whole screen.
BACKGROUNDS = {
    "green1.png": (214, 240, 222),
    "blue1.png": (214, 230, 248),
    "yellow1.png": (252, 242, 204),
    "gray1.png": (232, 234, 238),
}


def backgrounds():
    for name, colour in BACKGROUNDS.items():
        Canvas(30, 30, colour + (255,)).save(resource_path(name))


def key():
    """A key, 100 x 100: shown at 1.2 (120 points) on the 140-point grid, with a white title."""
    c = Canvas(100, 100)
    c.rounded_rect((0, 0, 100, 100), 18, NAVY)
    c.rounded_rect((5, 5, 95, 91), 14, (58, 74, 122))
    c.save(resource_path("kuangbg.png"))


def question_box():
    """An operand or answer box, 96 x 96 on the row's 100-point steps, for red numbers."""
    c = Canvas(96, 96)
    c.rounded_rect((0, 0, 96, 96), 14, GREY_LINE)
    c.rounded_rect((4, 4, 92, 92), 11, WHITE)
    c.save(resource_path("kuangbg2.png"))


def operator_hole():
    """The operator's round hole, 96 x 96, for a red "+" or "-"."""
    c = Canvas(96, 96)
    c.circle(48, 48, 47.5, CORAL)
    c.circle(48, 48, 42, WHITE)
    c.save(resource_path("stage_hole.png"))


def main():
    for make in (backgrounds, key, question_box, operator_hole):
        make()
    print("keypad arithmetic: 7 images")


if __name__ == "__main__":
    main()
