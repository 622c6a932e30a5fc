#!/usr/bin/env python3
"""Draws the heptagon bounce's figure and its seven balls.

"7bianxing.png" is a regular heptagon of circumradius 300, centred in a 600 x 600 image so that it
turns about its own centre, with a flat side at the bottom, 30 points above the image's lower edge.
The game lands the ball's lower edge 40 points above the image's edge, 10 points inside the bottom
side's coloured band (each band is 40 deep), and the 250-point bounce stays inside the figure. The bottom side is red
(colour 0) and colour k lies on the k-th side clockwise from it, since each counter-clockwise turn
brings the next side clockwise down. The balls are 60 x 60, one per colour, in the same order.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import NAVY, ensure_pillow, resource_path  # noqa: E402

ensure_pillow()

from draw import Canvas  # noqa: E402

SIDES = 7
RADIUS = 300
BAND = 40
IMAGE_W, IMAGE_H = 600, 600
BALL = 60

# colour index: (file, RGB)
COLOURS = [
    ("ball_red.png", (232, 58, 58)),
    ("ball_orange.png", (246, 140, 30)),
    ("ball_yellow.png", (246, 206, 30)),
    ("ball_green.png", (52, 178, 84)),
    ("ball_cyan.png", (30, 190, 214)),
    ("ball_blue.png", (44, 92, 214)),
    ("ball_purple.png", (150, 64, 196)),
]


def heptagon():
    apothem = RADIUS * math.cos(math.pi / SIDES)
    cx = IMAGE_W / 2.0
    cy = IMAGE_H / 2.0
    inner = RADIUS * (apothem - BAND) / apothem
    c = Canvas(IMAGE_W, IMAGE_H)
    # Side k is centred at 90 + k * 360/7 degrees on the y-down image: straight down, then clockwise.
    for k, (_, colour) in enumerate(COLOURS):
        centre = math.radians(90 + k * 360.0 / SIDES)
        half = math.pi / SIDES
        corners = []
        for r in (RADIUS, inner):
            for a in ((centre - half, centre + half) if r == RADIUS else (centre + half, centre - half)):
                corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        c.polygon(corners, colour + (255,))
    inside = []
    for i in range(SIDES):
        a = math.radians(90 + (i + 0.5) * 360.0 / SIDES)
        inside.append((cx + inner * math.cos(a), cy + inner * math.sin(a)))
    c.polygon(inside, (250, 250, 252, 255))
    c.save(resource_path("7bianxing.png"))


def ball(name, colour):
    c = Canvas(BALL, BALL)
    r = BALL / 2.0
    c.circle(r, r, r - 0.25, NAVY)
    c.circle(r, r, r - 3, colour)
    shine = Canvas(BALL, BALL)
    shine.circle(r - 9, r - 9, 8, (255, 255, 255, 110))
    c.overlay(shine)
    c.save(resource_path(name))


def main():
    heptagon()
    for name, colour in COLOURS:
        ball(name, colour)
    print("heptagon bounce: 8 images")


if __name__ == "__main__":
    main()
