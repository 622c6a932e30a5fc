#!/usr/bin/env python3
"""Draws circle pong's images, laid out at its design size 640 x 960."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import CORAL, CORAL_DARK, NAVY, resource_path  # noqa: E402
from draw import Canvas  # noqa: E402

# Nine light backgrounds, one drawn per game; the extension is upper case in the names the game loads.
BACKGROUNDS = [
    (249, 244, 233), (226, 240, 250), (232, 246, 232), (253, 238, 226), (240, 234, 250),
    (255, 248, 214), (228, 244, 244), (250, 232, 238), (236, 238, 242),
]

RING = 500       # the ring's image: its outer edge is the image's edge, so half its width is the bounce radius
RING_STROKE = 12
BALL = 36        # the ball's radius is half of it
PADDLE = (140, 20)  # width 140 gives a half arc of asin(125 / 500), about 14.5 degrees; height 20


def backgrounds():
    for index, colour in enumerate(BACKGROUNDS):
        Canvas(30, 30, colour + (255,)).save(resource_path("IMG_%d.PNG" % index))


def ring():
    c = Canvas(RING, RING)
    r = RING / 2.0
    c.circle(r, r, r - 0.25, NAVY)
    c.circle(r, r, r - RING_STROKE, (0, 0, 0, 0))  # drawing replaces pixels: the inside is see-through
    c.save(resource_path("pong_circle.png"))


def ball():
    c = Canvas(BALL, BALL)
    r = BALL / 2.0
    c.circle(r, r, r - 0.25, CORAL_DARK)
    c.circle(r, r, r - 3, CORAL)
    c.save(resource_path("pong_ball.png"))


def paddle():
    w, h = PADDLE
    c = Canvas(w, h)
    c.rounded_rect((0, 0, w, h), h / 2.0, CORAL_DARK)
    c.rounded_rect((2, 2, w - 2, h - 2), h / 2.0 - 2, CORAL)
    c.save(resource_path("bar2.png"))


def main():
    for make in (backgrounds, ring, ball, paddle):
        make()
    print("circle pong: 12 images")


if __name__ == "__main__":
    main()
