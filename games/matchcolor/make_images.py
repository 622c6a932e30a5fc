#!/usr/bin/env python3
"""Draws colour match's images at its design size 640 x 960: three light backgrounds, the red and
green row blocks (80 x 60, one column wide) and the round red and green falling creatures (80 x 80)."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import CORAL, CORAL_DARK, CREAM, GREEN, GREEN_DARK, NAVY, PALE_YELLOW, WHITE, ensure_pillow, resource_path  # noqa: E402

ensure_pillow()

from draw import Canvas  # noqa: E402

BACKGROUNDS = [CREAM, PALE_YELLOW, (226, 240, 248)]


def backgrounds():
    for index, colour in enumerate(BACKGROUNDS, start=1):
        c = Canvas(640, 960, colour + (255,))
        deco = Canvas(640, 960)
        # Faint column stripes: every other column of the eight a little lighter.
        for column in range(0, 8, 2):
            deco.rect((column * 80, 0, column * 80 + 80, 960), (255, 255, 255, 70))
        c.overlay(deco)
        c.save(resource_path("creepblk%d.png" % index))


def block(name, face, rim):
    c = Canvas(80, 60)
    c.rounded_rect((0, 0, 80, 60), 8, rim)
    c.rounded_rect((4, 4, 76, 52), 6, face)
    c.save(resource_path(name))


def creature(name, body, shade):
    c = Canvas(80, 80)
    c.circle(40, 42, 37, shade)
    c.circle(40, 40, 34, body)
    for x in (28, 52):
        c.circle(x, 34, 9, WHITE)
        c.circle(x, 36, 4.5, NAVY)
    c.ellipse((30, 52, 50, 60), shade)
    c.save(resource_path(name))


def main():
    backgrounds()
    block("block_red.png", CORAL, CORAL_DARK)
    block("block_green.png", GREEN, GREEN_DARK)
    creature("creeps_red.png", CORAL, CORAL_DARK)
    creature("creeps_green.png", GREEN, GREEN_DARK)
    print("colour match: 7 images")


if __name__ == "__main__":
    main()
