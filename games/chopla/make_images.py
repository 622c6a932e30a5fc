#!/usr/bin/env python3
"""Draws the tree chopping game's images at its design size 800 x 1280: the summer and winter
backgrounds, the grass in front, the tree's foot, the two tap markers, the ten trunk pieces and the
chopper's frames with its "attack" animation (chopper.png, chopper.plist, chopper_anim.plist).

Trunk pieces are 186 high on a 232-wide trunk. A branch piece is wider: its branch reaches 180 past the
trunk, over the place the chopper stands on that side (x 200 or 600, the trunk's edges at 284 and 516),
low on the piece so that a branch at the bottom meets the chopper's head."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import (CORAL, CORAL_DARK, GREEN, GREEN_DARK, NAVY, WHITE, ensure_pillow,  # noqa: E402
                    resource_path)

ensure_pillow()

from draw import Canvas  # noqa: E402
from sheets import write_animations, write_frame_sheet  # noqa: E402

SCREEN = (800, 1280)
TRUNK_WIDTH, PIECE_HEIGHT = 232, 186
BRANCH_REACH = 180
BRANCH_LOW, BRANCH_HIGH = 30, 68  # the branch's band, measured up from the piece's bottom
FOOT_SIZE = (260, 100)
TAP_SIZE = 150
CHOPPER_SIZE = (180, 220)

BARK = (150, 96, 52)
BARK_DARK = (110, 66, 34)
WOOD_LIGHT = (206, 150, 92)
LEAF = (60, 170, 90)
LEAF_DARK = (34, 130, 66)
SNOW = (250, 252, 255)
SKIN = (255, 214, 170)
STEEL = (170, 180, 196)


def summer_background():
    w, h = SCREEN
    c = Canvas(w, h, (206, 236, 252, 255))
    c.rect((0, 0, w, h * 0.35), (178, 222, 250, 255))
    c.circle(640, 1080, 70, (255, 226, 120, 255))  # the sun
    for x, y, r in ((120, 380, 260), (480, 330, 320), (820, 400, 260)):
        c.circle(x, h - y + r * 0.2, r, (150, 214, 150, 255))  # far hills
    c.rect((0, h - 260, w, h), (126, 200, 120, 255))
    c.save(resource_path("background.png"))


def winter_background():
    w, h = SCREEN
    c = Canvas(w, h, (224, 234, 246, 255))
    c.rect((0, 0, w, h * 0.35), (206, 220, 238, 255))
    for x, y, r in ((120, 380, 260), (480, 330, 320), (820, 400, 260)):
        c.circle(x, h - y + r * 0.2, r, (238, 244, 252, 255))
    c.rect((0, h - 260, w, h), (246, 249, 253, 255))
    for i in range(60):
        c.circle((i * 137) % w, (i * 211) % (h - 300), 3 + i % 4, (255, 255, 255, 255))
    c.result().convert("RGB").save(resource_path("background_winter.jpg"), quality=90)


def grass():
    w, h = SCREEN[0], 140
    c = Canvas(w, h)
    c.rect((0, 30, w, h), GREEN + (255,))
    for i in range(34):
        x = i * 24 + 6
        c.polygon([(x, 36), (x + 12, 4 + (i * 7) % 14), (x + 24, 36)], GREEN + (255,))
    c.rect((0, 60, w, h), GREEN_DARK + (255,))
    c.save(resource_path("grass_front_layer.png"))


def tree_foot():
    w, h = FOOT_SIZE
    c = Canvas(w, h)
    c.polygon([(0, h), (40, 30), (w - 40, 30), (w, h)], BARK_DARK + (255,))  # roots spreading
    c.rect((14, 0, w - 14, 60), BARK + (255,))
    c.ellipse((14, 0, w - 14, 26), WOOD_LIGHT + (255,))
    c.save(resource_path("tree_foot.png"))


def tap_marker(name, pointing_left):
    s = TAP_SIZE
    c = Canvas(s, s)
    c.rounded_rect((0, 0, s, s), 34, NAVY + (255,))
    c.rounded_rect((8, 8, s - 8, s - 8), 28, WHITE + (255,))
    points = [(44, 75), (92, 35), (92, 115)] if pointing_left else [(106, 75), (58, 35), (58, 115)]
    c.polygon(points, CORAL + (255,))
    c.save(resource_path(name))


def trunk(c, x0, knot):
    """The plain trunk segment with its left edge at x0."""
    c.rect((x0, 0, x0 + TRUNK_WIDTH, PIECE_HEIGHT), BARK + (255,))
    c.rect((x0, 0, x0 + 14, PIECE_HEIGHT), BARK_DARK + (255,))
    c.rect((x0 + TRUNK_WIDTH - 14, 0, x0 + TRUNK_WIDTH, PIECE_HEIGHT), BARK_DARK + (255,))
    for i, bx in enumerate((50, 110, 170)):
        c.rect((x0 + bx, 20 + i * 30, x0 + bx + 8, 120 + i * 20), BARK_DARK + (255,))
    if knot:
        c.ellipse((x0 + 70, 60, x0 + 130, 110), BARK_DARK + (255,))
        c.ellipse((x0 + 82, 70, x0 + 118, 100), WOOD_LIGHT + (255,))


def plain_piece(name, knot):
    c = Canvas(TRUNK_WIDTH, PIECE_HEIGHT)
    trunk(c, 0, knot)
    c.save(resource_path(name))


def branch_piece(name, left, second, snowy):
    w, h = TRUNK_WIDTH + BRANCH_REACH, PIECE_HEIGHT
    c = Canvas(w, h)
    trunk_x = BRANCH_REACH if left else 0
    trunk(c, trunk_x, second)
    top, bottom = h - BRANCH_HIGH, h - BRANCH_LOW  # image rows grow downwards
    reach = (0, BRANCH_REACH + 10) if left else (TRUNK_WIDTH - 10, w)  # runs 10 into the trunk
    c.rect((reach[0] + 20 if left else reach[0], top, reach[1] if left else reach[1] - 20, bottom), BARK_DARK + (255,))
    tip = reach[0] + 30 if left else reach[1] - 30
    leaves = LEAF_DARK if second else LEAF
    c.circle(tip, (top + bottom) / 2, 30, leaves + (255,))
    c.circle(tip + (24 if left else -24), top + 4, 22, leaves + (255,))
    if snowy:
        c.rounded_rect((reach[0] + 14, top - 8, reach[1] - 14, top + 4), 6, SNOW + (255,))
        c.circle(tip, top - 12, 20, SNOW + (255,))
    c.save(resource_path(name))


def chopper(axe_angle):
    """The chopper facing right, feet on the bottom edge; the axe turned axe_angle degrees from upright
    (positive: swung forward, towards the trunk)."""
    w, h = CHOPPER_SIZE
    c = Canvas(w, h)
    c.rounded_rect((58, 170, 84, h), 8, NAVY + (255,))  # legs
    c.rounded_rect((92, 170, 118, h), 8, NAVY + (255,))
    c.rounded_rect((50, 92, 126, 180), 18, CORAL + (255,))  # shirt
    for y in (112, 140):
        c.rect((50, y, 126, y + 8), CORAL_DARK + (255,))
    c.circle(88, 62, 32, SKIN + (255,))  # head
    c.rounded_rect((54, 22, 122, 48), 12, CORAL_DARK + (255,))  # cap
    c.circle(100, 62, 4, NAVY + (255,))  # eye
    # The axe turns about the hands at (110, 130).
    a = math.radians(axe_angle)
    hx, hy = 110, 130

    def turn(px, py):
        return hx + px * math.cos(a) - py * math.sin(a), hy + px * math.sin(a) + py * math.cos(a)

    c.polygon([turn(-4, 16), turn(4, 16), turn(4, -84), turn(-4, -84)], BARK_DARK + (255,))  # handle
    c.polygon([turn(4, -84), turn(34, -96), turn(34, -56), turn(4, -64)], STEEL + (255,))  # blade
    c.circle(hx, hy, 11, SKIN + (255,))  # hands
    return c.result()


def chopper_frames():
    frames = [("hanzoidle01.png", chopper(0)), ("hanzoattack01.png", chopper(-40)),
              ("hanzoattack02.png", chopper(75))]
    write_frame_sheet("chopper.png", "chopper.plist", frames)
    # One chop: back, forward, and rest again on the idle frame.
    write_animations("chopper_anim.plist",
                     [("attack", 0.05, ["hanzoattack01.png", "hanzoattack02.png", "hanzoidle01.png"])])


def main():
    summer_background()
    winter_background()
    grass()
    tree_foot()
    tap_marker("tap_left.png", True)
    tap_marker("tap_right.png", False)
    plain_piece("wood_middle.png", False)
    plain_piece("wood_middle_2.png", True)
    for snowy in (False, True):
        suffix = "_snow" if snowy else ""
        branch_piece("wood_left%s.png" % suffix, True, False, snowy)
        branch_piece("wood_left_2%s.png" % suffix, True, True, snowy)
        branch_piece("wood_right%s.png" % suffix, False, False, snowy)
        branch_piece("wood_right_2%s.png" % suffix, False, True, snowy)
    chopper_frames()
    print("chopla make_images: 17 images and the chopper's sheet")


if __name__ == "__main__":
    main()
