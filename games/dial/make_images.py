#!/usr/bin/env python3
"""Draws the dial game's images: the four- and eight-sector dials and the numbered balls.

The dials are 520 across. The four-sector dial's quarters are centred on straight up, right, down and
left and carry the numbers the balls show for 1 to 4 (1, 3, 4, 6); the eight-sector dial's sectors
1 to 8 run clockwise from straight up, each 45 degrees wide. A ball image "b_n.png" is 80 x 260 with
the ball at its top: the game anchors its bottom centre on the dial's centre, so the ball rides the
sector band at 220 from the centre, over the numbers.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import (BOLD_FONT, CORAL, GOLD, GREEN, NAVY, SKY, WHITE, ensure_pillow,  # noqa: E402
                    resource_path)

ensure_pillow()

from PIL import ImageFont  # noqa: E402

from draw import SS, Canvas  # noqa: E402

DIAL = 520
BAND_RADIUS = 220  # the ball's centre and the numbers
INNER_RADIUS = 150
BALL_W, BALL_H = 80, 260
BALL_DIAMETER = 76

PURPLE = (150, 64, 196)
ORANGE = (246, 140, 30)
TEAL = (30, 170, 170)
PINK = (232, 84, 150)


def text(canvas, label, cx, cy, size, fill):
    font = ImageFont.truetype(BOLD_FONT, round(size * SS))
    canvas.draw.text((cx * SS, cy * SS), label, font=font, fill=fill, anchor="mm")


def sector(canvas, centre_deg, width_deg, radius, fill):
    """A pie slice; angles in degrees clockwise from straight up."""
    cx = cy = DIAL / 2.0
    points = [(cx, cy)]
    steps = 24
    for i in range(steps + 1):
        a = math.radians(centre_deg - width_deg / 2.0 + width_deg * i / steps)
        points.append((cx + radius * math.sin(a), cy - radius * math.cos(a)))
    canvas.polygon(points, fill)


def dial(name, numbers, colours):
    """numbers[i] sits in the sector centred at i * 360 / len(numbers) degrees (clockwise from up)."""
    count = len(numbers)
    width = 360.0 / count
    offset = 0 if count == 4 else width / 2.0  # the four quarters are centred on the axes
    c = Canvas(DIAL, DIAL)
    r = DIAL / 2.0
    for i, (number, colour) in enumerate(zip(numbers, colours)):
        sector(c, offset + i * width, width, r - 0.5, colour + (255,))
    c.circle(r, r, INNER_RADIUS, WHITE + (255,))
    c.circle(r, r, 14, NAVY + (255,))
    for i, number in enumerate(numbers):
        a = math.radians(offset + i * width)
        text(c, str(number), r + BAND_RADIUS * math.sin(a), r - BAND_RADIUS * math.cos(a), 56, WHITE + (255,))
    c.save(resource_path(name))


def ball(number):
    c = Canvas(BALL_W, BALL_H)
    cx = BALL_W / 2.0
    cy = BALL_H - BAND_RADIUS  # from the top of the image: 40
    c.rounded_rect((cx - 2, cy, cx + 2, BALL_H), 2, NAVY + (255,))
    c.circle(cx, cy, BALL_DIAMETER / 2.0, NAVY + (255,))
    c.circle(cx, cy, BALL_DIAMETER / 2.0 - 5, WHITE + (255,))
    text(c, str(number), cx, cy, 44, NAVY + (255,))
    c.save(resource_path("b_%d.png" % number))


def main():
    dial("circlebg.png", [1, 3, 4, 6], [CORAL, SKY, GREEN, GOLD])
    dial("circlebg2.png", list(range(1, 9)), [CORAL, ORANGE, GOLD, GREEN, TEAL, SKY, PURPLE, PINK])
    for number in range(1, 9):
        ball(number)
    print("dial game: 10 images")


if __name__ == "__main__":
    main()
