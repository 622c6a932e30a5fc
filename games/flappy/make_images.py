#!/usr/bin/env python3
"""Draws the flappy circle's images at its design size 640 x 960: the background, the pipe and its
joint cap, the four rings in two halves each and the bottom strip."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import (CORAL, CORAL_DARK, CREAM, GOLD, GOLD_DARK, GREEN, GREEN_DARK, NAVY, SKY, SKY_DARK,  # noqa: E402
                    WHITE, ensure_pillow, resource_path)

ensure_pillow()

from draw import Canvas  # noqa: E402

PIPE_SIZE = (660, 84)  # drawn at half height: 42 thick
CAP_SIZE = 100  # at scale 0.5 it covers a 42-thick joint
RING_HALF = (120, 420)  # each half; the ring's centre is the middle of the inner edge
RIM_INNER, RIM_OUTER = 155, 205  # above and below the centre, in image pixels
BORDER_SIZE = (640, 40)
PIPE = (70, 170, 110)
PIPE_DARK = (38, 120, 72)
PIPE_LIGHT = (150, 222, 170)
RING_COLOURS = [(CORAL, CORAL_DARK), (SKY, SKY_DARK), (GOLD, GOLD_DARK), (GREEN, GREEN_DARK)]


def background():
    c = Canvas(640, 960, (226, 240, 250, 255))
    deco = Canvas(640, 960)
    for x, y, r in ((90, 180, 120), (560, 330, 90), (140, 760, 150), (520, 860, 110)):
        deco.circle(x, y, r, WHITE + (120,))
    c.overlay(deco)
    c.save(resource_path("back-hd.png"))


def pipe():
    w, h = PIPE_SIZE
    c = Canvas(w, h)
    c.rect((0, 0, w, h), PIPE_DARK + (255,))
    c.rect((0, 8, w, h - 8), PIPE + (255,))
    c.rect((0, 18, w, 30), PIPE_LIGHT + (255,))
    c.save(resource_path("Pipes01-hd3.png"))


def cap():
    s = CAP_SIZE
    c = Canvas(s, s)
    c.rounded_rect((0, 0, s, s), 18, NAVY + (255,))
    c.rounded_rect((8, 8, s - 8, s - 8), 12, PIPE_DARK + (255,))
    c.rounded_rect((8, 20, s - 8, 34), 6, PIPE_LIGHT + (255,))
    c.save(resource_path("head.png"))


def ring_half(number, colour, right):
    """One half of a slanted ring: an elliptical band whose top and bottom rims run from 155 to 205
    pixels from the centre, which lies on the half's inner edge at mid height."""
    w, h = RING_HALF
    c = Canvas(w, h)
    cx = 0 if right else w
    cy = h / 2
    c.ellipse((cx - w, cy - RIM_OUTER, cx + w, cy + RIM_OUTER), colour + (255,))
    # drawing with a transparent fill replaces the pixels: this cuts the ring's opening
    c.ellipse((cx - (w - 44), cy - RIM_INNER, cx + (w - 44), cy + RIM_INNER), (0, 0, 0, 0))
    c.save(resource_path("tuoyuan%d_%s.png" % (number, "02" if right else "01")))


def rings():
    for index, (front, back) in enumerate(RING_COLOURS):
        ring_half(index + 1, back, right=False)
        ring_half(index + 1, front, right=True)


def bottom_border():
    w, h = BORDER_SIZE
    c = Canvas(w, h, CREAM + (255,))
    c.rect((0, 0, w, 6), NAVY + (255,))
    for x in range(0, w, 40):
        c.polygon([(x, 6), (x + 20, 6), (x + 4, h), (x - 16, h)], (222, 210, 180, 255))
    c.save(resource_path("bottomborder.png"))


def main():
    background()
    pipe()
    cap()
    rings()
    bottom_border()
    print("flappy circle: background, pipe, cap, 8 ring halves, bottom strip")


if __name__ == "__main__":
    main()
