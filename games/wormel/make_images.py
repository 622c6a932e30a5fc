#!/usr/bin/env python3
"""Draws the worm game's images at its design width 640: four backgrounds, the circle, the log and
its round end, six skins of body segments, the mouth and the eye."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import (CORAL, CORAL_DARK, GOLD, GOLD_DARK, GREEN, GREEN_DARK, NAVY, PALE_YELLOW, SKY,  # noqa: E402
                    SKY_DARK, WHITE, ensure_pillow, resource_path)

ensure_pillow()

from draw import Canvas  # noqa: E402

CIRCLE_SIZE = 400  # radius 140 at the game's scale 0.7
LOG_SIZE = (18, 36)  # nine-slice: its thirds (6 x 12) fit the thinnest log of 20
CAP_SIZE = (60, 36)  # the round end, scaled to the log's thickness
SEGMENT_SIZE = 180  # about 20 points at the worm's scale 0.108
EYE_SIZE = 60
WOOD = (196, 140, 84)
WOOD_DARK = (132, 88, 48)
WOOD_LIGHT = (236, 196, 140)
PINK = (244, 120, 170)
PINK_DARK = (206, 74, 130)

BACKGROUNDS = [((222, 242, 226), GREEN), ((226, 236, 250), SKY), ((250, 238, 222), GOLD), ((246, 228, 236), PINK)]


def background(index, base, accent):
    c = Canvas(640, 960, base + (255,))
    deco = Canvas(640, 960)
    for i in range(7):
        x = 60 + (i * 173) % 560
        y = 90 + (i * 311) % 820
        deco.circle(x, y, 40 + (i * 29) % 70, accent + (40,))
    c.overlay(deco)
    c.save(resource_path("wormel_bg%d.png" % index))


def circle():
    s = CIRCLE_SIZE
    c = Canvas(s, s)
    r = s / 2.0
    c.circle(r, r, r - 0.5, GREEN_DARK + (255,))
    c.circle(r, r, r - 14, GREEN + (255,))
    c.circle(r, r, r * 0.55, (120, 206, 140, 255))
    c.save(resource_path("wormelcircle.png"))


def log():
    w, h = LOG_SIZE
    c = Canvas(w, h, WOOD_DARK + (255,))
    c.rect((3, 0, w - 3, h), WOOD + (255,))
    c.rect((7, 0, 10, h), WOOD_LIGHT + (255,))
    c.save(resource_path("Log2.png"))


def log_end():
    w, h = CAP_SIZE
    c = Canvas(w, h)
    c.ellipse((0, 0, w, h), WOOD_DARK + (255,))
    c.ellipse((4, 3, w - 4, h - 3), WOOD_LIGHT + (255,))
    c.ellipse((w * 0.3, h * 0.3, w * 0.7, h * 0.7), WOOD + (255,))
    c.save(resource_path("oval_right.png"))


def segment(name, fill, rim, mark=None):
    s = SEGMENT_SIZE
    c = Canvas(s, s)
    r = s / 2.0
    c.circle(r, r, r - 1, rim + (255,))
    c.circle(r, r, r - 16, fill + (255,))
    c.circle(r - 28, r - 28, 22, WHITE + (110,))
    if mark == "smile":
        c.ellipse((r - 40, r - 10, r + 40, r + 45), NAVY + (255,))
        c.ellipse((r - 40, r - 22, r + 40, r + 28), fill + (255,))
    elif mark == "heart":
        c.circle(r - 18, r - 6, 22, CORAL_DARK + (255,))
        c.circle(r + 18, r - 6, 22, CORAL_DARK + (255,))
        c.polygon([(r - 39, r + 2), (r + 39, r + 2), (r, r + 44)], CORAL_DARK + (255,))
    elif mark == "diamond":
        c.polygon([(r, r - 42), (r + 34, r), (r, r + 42), (r - 34, r)], WHITE + (230,))
    elif mark == "stripe":
        c.rect((r - 60, r - 12, r + 60, r + 12), WHITE + (150,))
    c.save(resource_path(name))


def mouth():
    """The worm's face end: a rounded snout with an open mouth, facing the way the worm crawls."""
    s = SEGMENT_SIZE
    c = Canvas(s, s)
    r = s / 2.0
    c.circle(r, r, r - 1, NAVY + (255,))
    c.circle(r, r, r - 14, CORAL + (255,))
    c.ellipse((r - 50, r + 10, r + 50, r + 60), NAVY + (255,))
    c.ellipse((r - 34, r + 30, r + 34, r + 58), CORAL_DARK + (255,))
    c.save(resource_path("mouth.png"))


def eye():
    s = EYE_SIZE
    c = Canvas(s, s)
    r = s / 2.0
    c.circle(r, r, r - 1, NAVY + (255,))
    c.circle(r, r, r - 5, WHITE + (255,))
    c.circle(r + 5, r, r * 0.42, NAVY + (255,))
    c.circle(r + 9, r - 5, 4, WHITE + (255,))
    c.save(resource_path("eye.png"))


def main():
    for index, (base, accent) in enumerate(BACKGROUNDS):
        background(index + 1, base, accent)
    circle()
    log()
    log_end()
    segment("segment_red2.png", CORAL, CORAL_DARK)
    segment("segment_green.png", GREEN, GREEN_DARK, "stripe")
    segment("segment_happy.png", PALE_YELLOW, GOLD_DARK, "smile")
    segment("segment_sexy.png", PINK, PINK_DARK, "heart")
    segment("segment_blue.png", SKY, SKY_DARK, "stripe")
    segment("segment_expensive.png", GOLD, GOLD_DARK, "diamond")
    mouth()
    eye()
    print("worm game: 4 backgrounds, circle, log, log end, 6 skins, mouth, eye")


if __name__ == "__main__":
    main()
