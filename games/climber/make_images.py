#!/usr/bin/env python3
"""Draws the climber's images: the four birds (sprite sheet, frame and animation lists), the bar every
row is built of, the pivot marker and the "faster" banner, at the sizes the game shows them."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import (BOLD_FONT, CORAL, CORAL_DARK, GOLD, GOLD_DARK, GREEN, GREEN_DARK, GREY_LINE, NAVY,  # noqa: E402
                    SKY, SKY_DARK, WHITE, ensure_pillow, resource_path)

ensure_pillow()

from draw import Canvas  # noqa: E402
from sheets import write_animations, write_frame_sheet  # noqa: E402

# A bird frame: the game shows it at scale 1.6 and hits it as a circle of half its width, 27 points,
# which leaves room in the rows' 220-point opening.
BIRD_W, BIRD_H = 34, 24
PURPLE, PURPLE_DARK = (150, 92, 210), (112, 62, 170)
BIRD_COLOURS = [(GOLD, GOLD_DARK), (SKY, SKY_DARK), (GREEN, GREEN_DARK), (PURPLE, PURPLE_DARK)]
WING_LIFTS = [-5, 0, 5]  # wing up, level, down: frames 1 to 3
FLAP = [1, 2, 3, 2]      # one loop of the animation
FRAME_DELAY = 0.1


def bird_frame(body, dark, lift):
    """One frame, facing right: round body, pale belly, eye, beak and a wing at a height."""
    c = Canvas(BIRD_W, BIRD_H)
    c.ellipse((2, 3, 30, 23), dark + (255,))
    c.ellipse((3, 3.5, 29, 21.5), body + (255,))
    c.ellipse((8, 12, 24, 21), WHITE + (150,))
    c.circle(22.5, 9, 4, WHITE + (255,))
    c.circle(23.5, 9, 2, NAVY + (255,))
    c.polygon([(28, 11), (34, 13.5), (28, 16)], CORAL + (255,))
    wing_y = 13 + lift
    c.ellipse((5, wing_y - 3.5, 17, wing_y + 3.5), dark + (255,))
    return c.result()


def frame_name(bird, frame):
    return "bird%d_%d.png" % (bird, frame)


def birds():
    """The sheet "birds.png" with its frame list "birds.plist", and "birds_anim.plist": "bird1" to
    "bird4", each flapping its wing up, level, down and level again."""
    frames = []
    for bird, (body, dark) in enumerate(BIRD_COLOURS, 1):
        for frame, lift in enumerate(WING_LIFTS, 1):
            frames.append((frame_name(bird, frame), bird_frame(body, dark, lift)))
    write_frame_sheet("birds.png", "birds.plist", frames)
    write_animations("birds_anim.plist",
                     [("bird%d" % bird, FRAME_DELAY, [frame_name(bird, frame) for frame in FLAP])
                      for bird in range(1, len(BIRD_COLOURS) + 1)])


def stick():
    """The bar, 24 x 24: stretched as nine slices of 8 x 8 to 640 x 40, 220 x 25 and 110 x 25, so its
    rounded ends fit the 25-point bars."""
    c = Canvas(24, 24)
    c.rounded_rect((0, 0, 24, 24), 7, CORAL_DARK + (255,))
    c.rounded_rect((2, 2, 22, 20), 5.5, CORAL + (255,))
    c.save(resource_path("tavrostick2.png"))


def pivot_marker():
    """The marker on a turning bar's pivot: 120 across, shown at 0.2 (24 points)."""
    c = Canvas(120, 120)
    c.circle(60, 60, 59.5, GREY_LINE + (255,))
    c.circle(60, 60, 26, WHITE + (255,))
    c.save(resource_path("graycircle.png"))


def faster_banner():
    """"FASTER!", 320 x 100: grows in above the bird when a batch speeds up."""
    c = Canvas(320, 100)
    c.rounded_rect((0, 6, 320, 100), 36, GOLD_DARK + (255,))
    c.rounded_rect((0, 0, 320, 92), 36, GOLD + (255,))
    c.outlined_text(160, 47, "FASTER!", BOLD_FONT, 54, WHITE + (255,), GOLD_DARK + (255,), 3)
    c.save(resource_path("faster.png"))


def main():
    for make in (birds, stick, pivot_marker, faster_banner):
        make()
    print("climber: 4 images, 2 lists")


if __name__ == "__main__":
    main()
