#!/usr/bin/env python3
"""Composes preview sheets of the resources as the screens place them (not shipped).

Writes /tmp/onetap-preview-*.png (or to the folder given as the first argument): the pin game at
750 x 1334 with the ring, pins, spokes and queue; the start screen, result panel and message box at
640 x 960 in both languages; the two score fonts.
"""

import math
import os
import plistlib
import sys

from common import RESOURCE_DIR, RING_RADIUS, ensure_pillow

ensure_pillow()

from PIL import Image, ImageDraw, ImageFont  # noqa: E402

LATIN = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
LATIN_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
CJK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def res(name):
    return Image.open(os.path.join(RESOURCE_DIR, name)).convert("RGBA")


def scaled(image, factor):
    return image.resize((max(1, round(image.width * factor)), max(1, round(image.height * factor))), Image.LANCZOS)


class Screen:
    """A design-space screen with y up, as the game lays it out."""

    def __init__(self, width, height, colour=(0, 0, 0, 255)):
        self.w, self.h = width, height
        self.image = Image.new("RGBA", (width, height), colour)

    def put(self, image, x, y, anchor=(0.5, 0.5)):
        left = round(x - image.width * anchor[0])
        top = round(self.h - y - image.height * (1 - anchor[1]))
        layer = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
        layer.paste(image, (left, top))
        self.image = Image.alpha_composite(self.image, layer)

    def text(self, text, x, y, size, colour=(255, 255, 255, 255), bold=False, chinese=False):
        font = ImageFont.truetype(CJK if chinese else (LATIN_BOLD if bold else LATIN), size)
        draw = ImageDraw.Draw(self.image)
        draw.multiline_text((x, self.h - y), text, font=font, fill=colour, anchor="mm", align="center")

    def dim(self, alpha):
        self.image = Image.alpha_composite(self.image, Image.new("RGBA", self.image.size, (0, 0, 0, alpha)))


def spoke_image(spoke, angle_ccw):
    """The spoke anchored at its bottom centre and turned; returns an image centred on the anchor."""
    size = 2 * spoke.height + 4
    holder = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    holder.paste(spoke, (size // 2 - spoke.width // 2, size // 2 - spoke.height))
    return holder.rotate(angle_ccw, resample=Image.BICUBIC)


def pin_game(level_text, on_circle, shot_angles, queue, shown_hint=None, chinese=False):
    s = Screen(750, 1334)
    bg = res("tavrobg2.png")
    s.put(scaled(bg, max(750 / bg.width, 1334 / bg.height)), 375, 667)
    cx, cy = 375, 667 + 100
    ball, spoke = res("tavroball.png"), res("tavroline.png")
    angles = [360.0 / on_circle * i for i in range(on_circle)] + shot_angles if on_circle else shot_angles
    for a in angles:
        s.put(spoke_image(spoke, a), cx, cy)
    s.put(res("tavro_bigCircle.png"), cx, cy)
    s.text(level_text, cx, cy, 80)
    for a in angles:
        r = math.radians(a)
        s.put(ball, cx - RING_RADIUS * math.sin(r), cy + RING_RADIUS * math.cos(r))
    for i in range(queue):
        y = cy - 445 - 80 * i
        s.put(ball, cx, y)
        s.text("%d" % (queue - i), cx, y, 28, (255, 0, 0, 255))
    if shown_hint:
        s.dim(200)
        s.text(shown_hint, 375, 700, 50, (255, 0, 0, 255), chinese=chinese)
    return s.image


def nine_slice(image, width, height):
    w3, h3 = image.width // 3, image.height // 3
    cols = [(0, w3, w3), (w3, image.width - w3, width - 2 * w3), (image.width - w3, image.width, w3)]
    rows = [(0, h3, h3), (h3, image.height - h3, height - 2 * h3), (image.height - h3, image.height, h3)]
    out = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    oy = 0
    for y0, y1, hh in rows:
        ox = 0
        for x0, x1, ww in cols:
            out.paste(image.crop((x0, y0, x1, y1)).resize((ww, hh), Image.LANCZOS), (ox, oy))
            ox += ww
        oy += hh
    return out


def start_screen():
    s = Screen(640, 960)
    s.put(res("tavrobg1.png"), 320, 480)
    s.put(scaled(res("startbtn.png"), 0.6), 320, 480)
    s.text("6", 320, 760, 200)  # the countdown shows in the button's place before it; drawn higher here
    return s.image


def result_panel(texts, chinese, failed):
    s = Screen(640, 960)
    s.put(res("tavrobg2.png").crop((0, 0, 640, 960)), 320, 480)
    s.dim(200)
    title_y = 960 - 80
    s.text(texts["appname"], 320, title_y, 35, chinese=chinese)
    frame = scaled(res("kuang.png"), 0.8)
    panel_y = title_y - frame.height / 2 - 40 / 2 - 20
    s.put(frame, 320, panel_y)
    if failed:
        s.text(texts["fail"], 320, panel_y, 90, (0, 0, 0, 255), chinese=chinese)
    else:
        s.text("27", 320, panel_y + 50, 60, (0, 0, 0, 255))
        s.text("%s: %d" % (texts["best"], 31), 320, panel_y - 50, 45, (0, 0, 0, 255), chinese=chinese)
    s.put(scaled(res("RateButton.png"), 0.8), 640 - 60, 300)
    s.put(res("redbtnbg.png"), 320, 250)
    s.text(texts["aaretry"] if failed else texts["aanext"], 320, 250, 42, chinese=chinese)
    s.put(res("redbtnbg.png"), 320, 450)
    s.text(texts["share"], 320, 450, 42, chinese=chinese)
    s.put(scaled(res("recommendbtn.png"), 0.75), 320, 150)
    s.text("Hop Frog", 320, 150, round(50 * 0.75), (255, 0, 0, 255))
    return s.image


def message_box(texts, key, chinese):
    s = Screen(640, 960)
    s.put(res("tavrobg1.png"), 320, 480)
    box = Screen(640, 960, (0, 0, 0, 0))
    black = nine_slice(res("black.png"), 2000, 2000)
    black.putalpha(125)
    box.put(black, 320, 480)
    box.put(nine_slice(res("kuang.png"), 620, 350), 320, 480)
    rule = res("xian.png")
    box.put(rule.resize((rule.width, max(1, round(rule.height * 0.5))), Image.LANCZOS), 320, 460)
    divider = rule.resize((round(rule.width * 0.2), max(1, round(rule.height * 0.2))), Image.LANCZOS).rotate(90, expand=True)
    box.put(divider, 320, 410)
    box.text(texts[key], 320, 530, 32, (0, 0, 0, 255), bold=True, chinese=chinese)
    box.text(texts["rateok"], 320 + 140, 410, 35, (0, 0, 0, 255), bold=True, chinese=chinese)
    box.text(texts["ratecancel"], 320 - 140, 410, 35, (0, 0, 0, 255), bold=True, chinese=chinese)
    shrunk = scaled(box.image, 0.8)
    s.put(shrunk, 320, 480)
    return s.image


def fonts_sheet():
    s = Screen(640, 300, (120, 160, 200, 255))
    charmap = res("num-hd.png")
    for i, digit in enumerate("2045"):
        cell = int(digit)
        s.put(charmap.crop((cell * 58, 0, cell * 58 + 58, 65)), 80 + i * 58, 240, (0, 0.5))
    glyphs, page = {}, res("stagelabel.png")
    line_height = 0
    with open(os.path.join(RESOURCE_DIR, "stagelabel.fnt")) as fnt:
        for line in fnt:
            fields = dict(part.split("=", 1) for part in line.split()[1:] if "=" in part)
            if line.startswith("common"):
                line_height = int(fields["lineHeight"])
            if line.startswith("char "):
                glyphs[chr(int(fields["id"]))] = {k: int(v) for k, v in fields.items()}
    pen, top = 40, 170
    for char in "Level 12: Go!":
        g = glyphs[char]
        crop = page.crop((g["x"], g["y"], g["x"] + g["width"], g["y"] + g["height"]))
        s.put(crop, pen + g["xoffset"], top - g["yoffset"], (0, 1))
        pen += g["xadvance"]
    ImageDraw.Draw(s.image).line([(40, 300 - top), (pen, 300 - top)], fill=(255, 0, 0, 255))
    ImageDraw.Draw(s.image).line([(40, 300 - top + line_height), (pen, 300 - top + line_height)], fill=(255, 0, 0, 255))
    return s.image


def side_by_side(images, factor=0.5):
    shrunk = [scaled(im, factor) for im in images]
    sheet = Image.new("RGBA", (sum(i.width for i in shrunk) + 10 * (len(shrunk) + 1),
                               max(i.height for i in shrunk) + 20), (90, 90, 90, 255))
    x = 10
    for im in shrunk:
        sheet.paste(im, (x, 10))
        x += im.width + 10
    return sheet


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "/tmp"
    with open(os.path.join(RESOURCE_DIR, "localstr.plist"), "rb") as f:
        en = plistlib.load(f)
    with open(os.path.join(RESOURCE_DIR, "localstr_ch_s.plist"), "rb") as f:
        zh = plistlib.load(f)
    # Level 50 (5 on the ring, 15 to shoot) part played, and a crowded near-limit ring.
    shots = [36 + 72 * g + 72 * (j + 1) / 4 - 36 for g in range(5) for j in range(3)][:9]
    pin = [
        pin_game("50", 5, shots, 6),
        pin_game("21", 4, [], 12, en["aahint1"]),
        pin_game("21", 4, [], 12, zh["aahint1"], chinese=True),
        pin_game("40", 40, [], 0),
    ]
    side_by_side(pin).save(os.path.join(out_dir, "onetap-preview-pin.png"))
    shell = [
        start_screen(),
        result_panel(en, False, False),
        result_panel(zh, True, True),
        message_box(en, "unlocktitle2", False),
        message_box(zh, "ratedesc", True),
    ]
    side_by_side(shell).save(os.path.join(out_dir, "onetap-preview-shell.png"))
    fonts_sheet().save(os.path.join(out_dir, "onetap-preview-fonts.png"))
    print("preview: %s/onetap-preview-{pin,shell,fonts}.png" % out_dir)


if __name__ == "__main__":
    main()
