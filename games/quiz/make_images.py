#!/usr/bin/env python3
"""Draws the number quiz's images, laid out at its design size 640 x 960."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import CORAL, CORAL_DARK, CREAM, PALE_YELLOW, resource_path  # noqa: E402
from draw import Canvas  # noqa: E402


def background():
    """640 x 480, shown doubled in height: a cream field with soft bands behind the formula."""
    c = Canvas(640, 480, CREAM + (255,))
    deco = Canvas(640, 480)
    deco.rect((0, 150, 640, 200), PALE_YELLOW + (200,))  # behind the formula (y 630 of 960)
    for x, y, r in ((40, 30, 70), (600, 90, 55), (80, 400, 45), (590, 440, 80)):
        deco.circle(x, y, r, (255, 255, 255, 150))
    c.overlay(deco)
    c.save(resource_path("math123bg.png"))


def answer_button():
    """An answer button, 360 x 140: shown at 0.75 (270 x 105) on rows 120 apart, with a white number."""
    c = Canvas(360, 140)
    c.rounded_rect((0, 0, 360, 140), 50, CORAL_DARK)
    c.rounded_rect((0, 0, 360, 132), 48, CORAL)
    c.save(resource_path("math123btnbgred.png"))


def main():
    for make in (background, answer_button):
        make()
    print("number quiz: 2 images")


if __name__ == "__main__":
    main()
