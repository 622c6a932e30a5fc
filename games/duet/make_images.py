#!/usr/bin/env python3
"""Draws the three-ball turner's images at its design size 640 x 960.

The balls are 50 across (the hit radius is half the width at scale 0.8: 20 points); the blocks are
120 x 48 bars (a plain block shows 48 to 96 points wide, a big one 120 to 240, against lanes 120 apart);
the arrows are drawn 200 across because the hint shows them at 0.25, the hand 56 x 64 shown at 2.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import CORAL, GOLD, NAVY, SKY, WHITE, ensure_pillow, resource_path  # noqa: E402

ensure_pillow()

from draw import SS, Canvas  # noqa: E402

BALL_DIAMETER = 50
BLOCK_SIZE = (120, 48)
ARROW_SIZE = 200

# Light backgrounds, named by their hue; the dark blocks and the strong balls read on every one.
BACKGROUNDS = [
    ("absorb_bg_green_01.png", (214, 240, 222), (176, 222, 192)),
    ("absorb_bg_orange.png", (255, 233, 206), (250, 204, 160)),
    ("absorb_bg_purple.png", (232, 222, 246), (204, 186, 232)),
    ("absorb_bg_red.png", (252, 222, 220), (242, 184, 180)),
]
# Ball i matches its streak and spoke colours: yellow, blue, red.
BALLS = [("bubble_0.png", GOLD), ("bubble_1.png", SKY), ("bubble_2.png", CORAL)]


def background(name, top, bottom):
    """640 x 960: a soft vertical wash with a few pale rings."""
    c = Canvas(640, 960, top + (255,))
    for row in range(960):
        t = row / 959.0
        colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
        c.rect((0, row, 640, row + 1), colour)
    deco = Canvas(640, 960)
    for cx, cy, r in ((90, 140, 160), (560, 420, 120), (120, 760, 90), (540, 880, 170)):
        deco.circle(cx, cy, r, (255, 255, 255, 60))
    c.overlay(deco)
    c.save(resource_path(name))


def ball(name, colour):
    c = Canvas(BALL_DIAMETER, BALL_DIAMETER)
    r = BALL_DIAMETER / 2.0
    c.circle(r, r, r - 0.25, colour)
    shine = Canvas(BALL_DIAMETER, BALL_DIAMETER)
    shine.circle(r - 7, r - 7, 7, (255, 255, 255, 110))
    c.overlay(shine)
    c.save(resource_path(name))


def block(name, colour):
    w, h = BLOCK_SIZE
    c = Canvas(w, h, colour + (255,))
    c.save(resource_path(name))


def hand():
    """A pointing hand, 56 x 64, finger up."""
    c = Canvas(56, 64)
    c.rounded_rect((21, 2, 35, 40), 7, WHITE)  # finger
    c.rounded_rect((8, 26, 50, 62), 12, WHITE)  # palm
    c.rounded_rect((24, 6, 32, 22), 4, (230, 230, 236, 255))  # nail
    c.save(resource_path("introHand.png"))


def arrow(name, clockwise):
    """A three-quarter circle with a head at its end, 200 x 200 (shown at 0.25)."""
    size = ARROW_SIZE
    c = Canvas(size, size)
    cx = cy = size / 2.0
    radius, width = 70, 22
    box = [round(v * SS) for v in (cx - radius, cy - radius, cx + radius, cy + radius)]
    # Pillow measures angles clockwise from +x on the y-down image.
    c.draw.arc(box, start=-60, end=210, fill=WHITE, width=round(width * SS))
    # the head sits where the travel ends, pointing along it
    a = math.radians(210 if clockwise else -60)
    ex, ey = cx + radius * math.cos(a), cy + radius * math.sin(a)
    tx, ty = (-math.sin(a), math.cos(a)) if clockwise else (math.sin(a), -math.cos(a))
    nx, ny = -ty, tx
    head = [(ex + tx * 36, ey + ty * 36), (ex + nx * 30, ey + ny * 30), (ex - nx * 30, ey - ny * 30)]
    c.polygon(head, WHITE)
    c.save(resource_path(name))


def main():
    for name, top, bottom in BACKGROUNDS:
        background(name, top, bottom)
    for name, colour in BALLS:
        ball(name, colour)
    block("duet_block.png", NAVY)
    block("duet_block2.png", NAVY)
    hand()
    arrow("clockwise-arrow.png", True)
    arrow("counterclockwise-arrow.png", False)
    print("three-ball turner: 14 images")


if __name__ == "__main__":
    main()
