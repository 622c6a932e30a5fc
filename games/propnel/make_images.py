#!/usr/bin/env python3
"""Draws the swing flyer's images at its design size 432 x 768: the atlas of cranes, hammers, scenery
and score digits (propnel_atlas.png with its rectangles in propnel_atlas.plist), the flyer's body and
its spinning wheel (wheel.png, wheel.plist, wheel_anim.plist) and three clouds."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import (BOLD_FONT, CORAL, CORAL_DARK, GOLD, GOLD_DARK, GREEN, GREEN_DARK, NAVY, PLIST_HEAD,  # noqa: E402
                    PLIST_TAIL, WHITE, ensure_pillow, resource_path)

ensure_pillow()

from PIL import Image, ImageDraw, ImageFont  # noqa: E402

from draw import Canvas  # noqa: E402
from sheets import write_animations, write_frame_sheet  # noqa: E402

STEEL = (84, 96, 118)
EARTH = (150, 104, 62)
EARTH_DARK = (118, 78, 44)
SKIN = (255, 214, 170)
CLOUD_SHADE = (214, 228, 244)

# Sizes the game's rules rely on (design points).
SCREEN_WIDTH = 432
CRANE_SIZE = (280, 28)  # reaches the screen edge from any gap edge
HAMMER_SIZE = (53, 121)  # the head spans 76 to 121 below the pivot at the top
HAMMER_HEAD_TOP = 76
DIGIT_SIZE = (30, 44)  # the game sets digits 35 apart
TREE_SIZE = (SCREEN_WIDTH, 150)
LAND_SIZE = (SCREEN_WIDTH, 222)  # centred 111 above the visible bottom: reaches down to it
LAND_GROUND = 150  # solid ground from the bottom up to this height; above it the trees show
BODY_SIZE = (150, 360)  # at the game's scale 0.2: the 30 x 72 hit box
WHEEL_SIZE = 24
WHEEL_FRAMES = 4


def crane():
    w, h = CRANE_SIZE
    c = Canvas(w, h)
    c.rect((0, 0, w, h), GOLD_DARK + (255,))
    c.rect((0, 3, w, h - 3), GOLD + (255,))
    # a truss of diagonal struts between the two chords
    step = 20
    for x in range(0, w, step):
        c.polygon([(x, 3), (x + 3, 3), (x + step / 2 + 1.5, h - 3), (x + step / 2 - 1.5, h - 3)], GOLD_DARK + (255,))
        c.polygon([(x + step / 2 - 1.5, h - 3), (x + step / 2 + 1.5, h - 3), (x + step + 1.5, 3), (x + step - 1.5, 3)],
                  GOLD_DARK + (255,))
    c.rect((0, 0, w, 4), NAVY + (255,))
    c.rect((0, h - 4, w, h), NAVY + (255,))
    return c.result()


def hammer():
    w, h = HAMMER_SIZE
    c = Canvas(w, h)
    c.rect((w / 2 - 3, 0, w / 2 + 3, HAMMER_HEAD_TOP + 4), STEEL + (255,))
    c.circle(w / 2, 4, 4, NAVY + (255,))
    c.rounded_rect((0, HAMMER_HEAD_TOP, w, h), 6, CORAL_DARK + (255,))
    c.rounded_rect((3, HAMMER_HEAD_TOP + 3, w - 3, h - 3), 4, CORAL + (255,))
    c.rect((0, HAMMER_HEAD_TOP + 18, w, HAMMER_HEAD_TOP + 26), NAVY + (255,))
    return c.result()


def tree():
    w, h = TREE_SIZE
    c = Canvas(w, h)
    x = -10
    index = 0
    while x < w + 20:
        # The land hides all but the top 72 rows: the bushes' tops lie 5 to 35 below the image top.
        radius = 26 + (index * 7) % 12
        cy = 42 + (index * 13) % 20
        c.rect((x - 4, cy, x + 4, h), EARTH_DARK + (255,))
        c.circle(x, cy, radius, GREEN_DARK + (255,))
        c.circle(x - radius * 0.2, cy - radius * 0.15, radius * 0.78, GREEN + (255,))
        x += 44
        index += 1
    return c.result()


def land():
    w, h = LAND_SIZE
    c = Canvas(w, h)
    top = h - LAND_GROUND
    c.rect((0, top, w, h), EARTH + (255,))
    c.rect((0, top, w, top + 16), GREEN_DARK + (255,))
    c.rect((0, top, w, top + 10), GREEN + (255,))
    for i in range(9):
        x = 24 + i * 48
        c.rounded_rect((x, top + 40 + (i % 3) * 30, x + 18, top + 48 + (i % 3) * 30), 4, EARTH_DARK + (255,))
    return c.result()


def digit(value):
    w, h = DIGIT_SIZE
    image = Image.new("RGBA", (w * 4, h * 4), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(BOLD_FONT, 46 * 4)
    text = str(value)
    box = draw.textbbox((0, 0), text, font=font, stroke_width=12)
    x = (w * 4 - (box[2] - box[0])) / 2 - box[0]
    y = (h * 4 - (box[3] - box[1])) / 2 - box[1]
    draw.text((x, y), text, font=font, fill=WHITE + (255,), stroke_width=12, stroke_fill=NAVY + (255,))
    small = image.convert("RGBa").resize((w, h), Image.LANCZOS)
    return small.convert("RGBA")


def write_atlas():
    """Packs the atlas pieces in rows and writes each name's width, height, x, y (top-left origin)."""
    pieces = [("tree", tree()), ("land", land()), ("crane", crane()), ("hammer", hammer())]
    pieces += [("number_score_0%d" % d, digit(d)) for d in range(10)]
    width, height = 1024, 512
    atlas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    rects = []
    x = y = row_height = 0
    pad = 2
    for name, image in pieces:
        w, h = image.size
        if x + w > width:
            x, y, row_height = 0, y + row_height + pad, 0
        atlas.paste(image, (x, y))
        rects.append((name, w, h, x, y))
        x += w + pad
        row_height = max(row_height, h)
    assert y + row_height <= height, "atlas overflow"
    atlas.save(resource_path("propnel_atlas.png"), optimize=True)

    lines = [PLIST_HEAD, "<dict>\n"]
    for name, w, h, x, y in rects:
        lines.append("\t<key>%s</key>\n\t<array><real>%d</real><real>%d</real><real>%d</real><real>%d</real></array>\n"
                     % (name, w, h, x, y))
    lines += ["</dict>\n", PLIST_TAIL]
    with open(resource_path("propnel_atlas.plist"), "w") as out:
        out.write("".join(lines))


def flyer_body():
    """The flyer: a round rider in a red suit and cap, drawn to fill its 150 x 360 box."""
    w, h = BODY_SIZE
    c = Canvas(w, h)
    c.rounded_rect((22, 128, w - 22, h - 40), 40, CORAL + (255,))
    c.rect((22, 250, w - 22, 274), NAVY + (255,))
    c.rounded_rect((62, 248, 88, 276), 5, GOLD + (255,))
    c.rounded_rect((32, h - 60, 68, h), 12, NAVY + (255,))
    c.rounded_rect((82, h - 60, 118, h), 12, NAVY + (255,))
    c.circle(w / 2, 100, 50, SKIN + (255,))
    c.ellipse((w / 2 - 46, 104, w / 2 + 46, 176), WHITE + (255,))
    c.circle(w / 2 - 17, 92, 6, NAVY + (255,))
    c.circle(w / 2 + 17, 92, 6, NAVY + (255,))
    c.polygon([(w / 2 - 52, 72), (w / 2 + 52, 72), (w / 2 + 10, 0), (w / 2 - 4, 0)], CORAL_DARK + (255,))
    c.rounded_rect((w / 2 - 56, 62, w / 2 + 56, 82), 10, WHITE + (255,))
    c.circle(w / 2 + 4, 8, 12, WHITE + (255,))
    c.save(resource_path("santa1.png"))


def wheel_frame(turn):
    s = WHEEL_SIZE
    c = Canvas(s, s)
    r = s / 2.0
    c.circle(r, r, r - 0.5, NAVY + (255,))
    c.circle(r, r, r - 4, (236, 240, 246, 255))
    for k in range(3):
        a = math.radians(turn + k * 60)
        dx, dy = math.cos(a) * (r - 4), math.sin(a) * (r - 4)
        nx, ny = -math.sin(a) * 1.3, math.cos(a) * 1.3
        c.polygon([(r - dx + nx, r - dy + ny), (r + dx + nx, r + dy + ny), (r + dx - nx, r + dy - ny),
                   (r - dx - nx, r - dy - ny)], STEEL + (255,))
    c.circle(r, r, 3, CORAL_DARK + (255,))
    return c.result()


def wheel():
    """Four frames of the turning wheel side by side, their sprite frames and the animation."""
    frames = [("wheel%d.png" % (i + 1), wheel_frame(i * 60.0 / WHEEL_FRAMES)) for i in range(WHEEL_FRAMES)]
    write_frame_sheet("wheel.png", "wheel.plist", frames)
    write_animations("wheel_anim.plist", [("wheelAnimation", 0.05, [name for name, _ in frames])])


def cloud(name, w, h):
    c = Canvas(w, h)
    shade = CLOUD_SHADE + (255,)
    white = WHITE + (255,)
    c.rounded_rect((0, h * 0.45, w, h), h * 0.27, shade)
    c.circle(w * 0.3, h * 0.55, h * 0.33, shade)
    c.circle(w * 0.6, h * 0.45, h * 0.43, shade)
    c.rounded_rect((2, h * 0.45, w - 2, h - 5), h * 0.24, white)
    c.circle(w * 0.3, h * 0.55, h * 0.3, white)
    c.circle(w * 0.6, h * 0.45, h * 0.4, white)
    c.save(resource_path(name))


def main():
    write_atlas()
    flyer_body()
    wheel()
    cloud("cloud1.png", 140, 70)
    cloud("cloud2.png", 110, 56)
    cloud("cloud3.png", 170, 82)
    print("swing flyer: atlas, flyer, wheel and 3 clouds")


if __name__ == "__main__":
    main()
