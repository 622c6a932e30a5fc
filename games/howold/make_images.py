#!/usr/bin/env python3
"""Draws the face-age game's images, laid out at its design size 640 x 960.

The photo is fitted into a box of 388.8 x 405 at the screen's centre; the title sits 60 below the top,
the two blue photo buttons 150 below it, the three red buttons near the bottom.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import (CORAL, CORAL_DARK, CREAM, GREY_LINE, NAVY, PALE_YELLOW, SKY, SKY_DARK, WHITE,  # noqa: E402
                    resource_path)
from draw import Canvas  # noqa: E402

PHOTO_BOX = (388.8, 405)
# What every common photo shape covers of the photo box: as wide as a 9:16 portrait, as tall as a 16:9
# landscape.
FIGURE_BOX = (PHOTO_BOX[1] * 9 / 16, PHOTO_BOX[0] * 9 / 16)
PINK = (232, 84, 150)


def background():
    """640 x 960: a cream field under a navy band that carries the white title (60 below the top)."""
    c = Canvas(640, 960, CREAM + (255,))
    deco = Canvas(640, 960)
    for x, y, r in ((60, 260, 90), (590, 330, 70), (40, 760, 60), (610, 700, 100)):
        deco.circle(x, y, r, PALE_YELLOW + (170,))
    c.overlay(deco)
    c.rect((0, 0, 640, 96), NAVY)  # the photo buttons start 105 below the top
    c.rect((0, 96, 640, 100), SKY)
    c.save(resource_path("howoldbg.png"))


def head_and_shoulders(c, cx, cy, s):
    """A grey outline of a head and shoulders, 210 s wide and 257 s tall, centred on (cx, cy)."""
    def box(x0, y0, x1, y1):
        return (cx + x0 * s, cy + y0 * s, cx + x1 * s, cy + y1 * s)

    c.ellipse(box(-82, -128.5, 82, 35.5), GREY_LINE + (90,))
    c.ellipse(box(-70, -116.5, 70, 23.5), WHITE + (255,))
    c.ellipse(box(-105, 53.5, 105, 203.5), GREY_LINE + (90,))
    c.ellipse(box(-93, 65.5, 93, 203.5), WHITE + (255,))
    c.rect(box(-120, 128.5, 120, 203.5), WHITE + (255,))


def photo_frame():
    """640 x 960, clear but for a white card around the photo box with a grey face outline in it, which
    the photo covers once there is one."""
    c = Canvas(640, 960)
    w, h = PHOTO_BOX
    left, top = 320 - w / 2, 480 - h / 2
    c.rounded_rect((left - 16, top - 16, left + w + 16, top + h + 16), 22, GREY_LINE + (120,))
    c.rounded_rect((left - 12, top - 12, left + w + 12, top + h + 12), 20, WHITE + (255,))
    # A head and shoulders, as a hint of what to pick, small enough for a photo of any shape to cover.
    margin = 12
    scale = min((FIGURE_BOX[0] - 2 * margin) / 210, (FIGURE_BOX[1] - 2 * margin) / 257)
    head_and_shoulders(c, 320, 480, scale)
    c.save(resource_path("facebg2.png"))


def button(name, width, height, face, edge):
    """A rounded button with a darker lower edge."""
    c = Canvas(width, height)
    radius = height * 0.35
    c.rounded_rect((0, 0, width, height), radius, edge)
    c.rounded_rect((0, 0, width, height - max(4, height // 16)), radius, face)
    c.save(resource_path(name))


def blue_button():
    """540 x 180, shown at 0.5 (270 x 90): two side by side 300 apart, each with a 65-point caption."""
    button("how_bluebtnbg.png", 540, 180, SKY, SKY_DARK)


def red_button():
    """260 x 70 at scale 1: rows 80 apart, two buttons 300 apart, each with a 30-point caption."""
    button("how_redbtnbg.png", 260, 70, CORAL, CORAL_DARK)


def line(c, x0, y0, x1, y1, width, fill):
    """A straight stroke as a filled quadrilateral."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    c.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], fill)


def gender_icon(name, colour, male):
    """120 x 120, shown at 0.4 (48 x 48): a coloured disc with the white sign of the gender."""
    c = Canvas(120, 120)
    c.circle(60, 60, 60, colour)
    ring_x, ring_y = (52, 68) if male else (60, 48)
    c.circle(ring_x, ring_y, 24, WHITE)
    c.circle(ring_x, ring_y, 15, colour)
    if male:
        line(c, 68, 52, 92, 28, 9, WHITE)
        c.polygon([(96, 24), (72, 26), (94, 48)], WHITE)
    else:
        line(c, 60, 70, 60, 104, 9, WHITE)
        line(c, 46, 90, 74, 90, 9, WHITE)
    c.save(resource_path(name))


def icons():
    gender_icon("men.png", SKY, True)
    gender_icon("women.png", PINK, False)


def dim():
    """16 x 16 half-transparent black, stretched over the whole screen while the photo is analysed."""
    Canvas(16, 16, (0, 0, 0, 128)).save(resource_path("blackhalf.png"))


def face_box():
    """100 x 100: a bright green square frame, scaled to each face found."""
    c = Canvas(100, 100)
    c.rect((0, 0, 100, 100), (0, 255, 0, 255))
    c.rect((5, 5, 95, 95), (0, 0, 0, 0))
    c.save(resource_path("kkkk.png"))


def main():
    for make in (background, photo_frame, blue_button, red_button, icons, dim, face_box):
        make()
    print("face-age game: 8 images")


if __name__ == "__main__":
    main()
