#!/usr/bin/env python3
"""Draws the lane cars' images for the 640 x 960 design: two road surfaces (nine-slice images the
game stretches to 1000 x 2000), the lane marking (as tall as the screen), six cars of 250 x 450 (the
game draws them at 0.2, 50 x 90, inside the narrowest lane of 90), the blue and red circles (100
across, drawn at 0.6). The first-run hint's hands are the shared ones."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import CORAL, CORAL_DARK, NAVY, SKY, SKY_DARK, WHITE, ensure_pillow, resource_path  # noqa: E402

ensure_pillow()

from draw import Canvas  # noqa: E402

# Road surfaces of the lane cars' own, by file name as the game loads them (the case matters); its two
# others, "IMG_5.PNG" and "IMG_6.PNG", are circle pong's light backgrounds.
ROADS = [
    ("IMG_9.png", (236, 238, 242)),
    ("blue2.png", (222, 236, 250)),
]

# Body colours of car1.png .. car6.png; each matches its trail colour in the game.
CARS = [
    ((226, 40, 40), (170, 24, 24)),
    ((246, 206, 30), (200, 160, 10)),
    ((40, 90, 226), (24, 60, 170)),
    ((236, 117, 46), (190, 84, 24)),
    ((196, 126, 232), (150, 86, 190)),
    ((46, 190, 90), (28, 140, 62)),
]

def roads():
    for name, colour in ROADS:
        c = Canvas(60, 60, colour + (255,))
        c.save(resource_path(name))


def lane_line():
    """A thin grey marking, the screen's height."""
    c = Canvas(4, 960, (150, 160, 176, 255))
    c.save(resource_path("line.png"))


def car(index, body, shade):
    c = Canvas(250, 450)
    c.rounded_rect((10, 0, 240, 450), 70, shade)
    c.rounded_rect((22, 12, 228, 438), 60, body)
    c.rounded_rect((48, 90, 202, 170), 24, NAVY)  # windscreen (the car drives up)
    c.rounded_rect((56, 300, 194, 360), 20, NAVY)  # rear window
    for x in (40, 210):
        c.circle(x, 40, 18, (255, 248, 200))  # headlights
    c.save(resource_path("car%d.png" % index))


def circle(name, face, rim):
    c = Canvas(100, 100)
    c.circle(50, 50, 49.5, rim)
    c.circle(50, 50, 42, face)
    c.circle(50, 50, 20, WHITE)
    c.circle(50, 50, 13, face)
    c.save(resource_path(name))


def main():
    roads()
    lane_line()
    for index, (body, shade) in enumerate(CARS, start=1):
        car(index, body, shade)
    circle("bluecircle.png", SKY, SKY_DARK)
    circle("redcircle.png", CORAL, CORAL_DARK)
    print("lane cars: 11 images")


if __name__ == "__main__":
    main()
