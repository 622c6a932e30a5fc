#!/usr/bin/env python3
"""Makes the score fonts: the character map "num-hd.png" (58 x 65 cells from '0' to '9') and the
bitmap font "stagelabel.fnt" with its page "stagelabel.png" (printable ASCII).

Glyphs are white with a navy outline so they read on light and dark backgrounds and can be tinted.
"""

from common import BOLD_FONT, NAVY, ensure_pillow, resource_path

ensure_pillow()

from PIL import Image, ImageDraw, ImageFont  # noqa: E402

SS = 4
WHITE = (255, 255, 255, 255)


def downsample(image, width, height):
    return image.convert("RGBa").resize((width, height), Image.LANCZOS).convert("RGBA")


# --- character map -------------------------------------------------------------------------------

CELL_W, CELL_H = 58, 65
CHARMAP_CHARS = "0123456789"
CHARMAP_SIZE = 74
CHARMAP_STROKE = 3


def make_charmap():
    font = ImageFont.truetype(BOLD_FONT, CHARMAP_SIZE * SS)
    big = Image.new("RGBA", (CELL_W * len(CHARMAP_CHARS) * SS, CELL_H * SS), (0, 0, 0, 0))
    draw = ImageDraw.Draw(big)
    # One vertical placement for every digit: centre the digits' shared height in the cell.
    top, bottom = font.getbbox("0123456789", anchor="ls", stroke_width=CHARMAP_STROKE * SS)[1::2]
    baseline = (CELL_H * SS - (bottom - top)) / 2 - top
    for index, char in enumerate(CHARMAP_CHARS):
        centre_x = (index + 0.5) * CELL_W * SS
        draw.text((centre_x, baseline), char, font=font, anchor="ms", fill=WHITE,
                  stroke_width=CHARMAP_STROKE * SS, stroke_fill=NAVY + (255,))
    downsample(big, CELL_W * len(CHARMAP_CHARS), CELL_H).save(resource_path("num-hd.png"), optimize=True)


# --- bitmap font ---------------------------------------------------------------------------------

FNT_NAME = "stagelabel"
FNT_SIZE = 56
FNT_STROKE = 3
FNT_CHARS = [chr(c) for c in range(32, 127)]
PAGE_W = 512
SPACING = 2


def render_glyph(font_big, char, ascent, line_height):
    """Returns (image or None, xoffset, yoffset) at final size for one character.

    The glyph is drawn on a line box whose top is the line's top; offsets are from the pen
    position and the line's top, as the .fnt format has them."""
    pad = 2  # final-size pixels around the line box
    advance = font_big.getlength(char) / SS
    box_w = int(advance + 2 * FNT_STROKE + 2 * pad + 2)
    box_h = line_height + 2 * pad
    big = Image.new("RGBA", (box_w * SS, box_h * SS), (0, 0, 0, 0))
    ImageDraw.Draw(big).text(((pad + FNT_STROKE) * SS, (pad + ascent) * SS), char, font=font_big, anchor="ls",
                             fill=WHITE, stroke_width=FNT_STROKE * SS, stroke_fill=NAVY + (255,))
    small = downsample(big, box_w, box_h)
    bbox = small.getchannel("A").getbbox()
    if bbox is None:
        return None, 0, 0
    glyph = small.crop(bbox)
    return glyph, bbox[0] - pad, bbox[1] - pad


def make_bitmap_font():
    font_big = ImageFont.truetype(BOLD_FONT, FNT_SIZE * SS)
    ascent_big, descent_big = font_big.getmetrics()
    ascent = int(round(ascent_big / SS)) + FNT_STROKE
    line_height = ascent + int(round(descent_big / SS)) + FNT_STROKE
    glyphs = []
    for char in FNT_CHARS:
        image, xoffset, yoffset = render_glyph(font_big, char, ascent, line_height)
        xadvance = int(round(font_big.getlength(char) / SS)) + FNT_STROKE
        if image is None:  # the space: a 1 x 1 clear cell keeps every glyph drawable
            image = Image.new("RGBA", (1, 1), (0, 0, 0, 0))
        glyphs.append((char, image, xoffset, yoffset, xadvance))

    # Shelf packing, tallest first.
    placed = {}
    x = y = shelf = SPACING
    shelf_h = 0
    for char, image, *_ in sorted(glyphs, key=lambda g: -g[1].height):
        if x + image.width + SPACING > PAGE_W:
            x, shelf = SPACING, shelf + shelf_h + SPACING
            shelf_h = 0
        placed[char] = (x, shelf)
        x += image.width + SPACING
        shelf_h = max(shelf_h, image.height)
    page_h = 1
    while page_h < shelf + shelf_h + SPACING:
        page_h *= 2
    page = Image.new("RGBA", (PAGE_W, page_h), (0, 0, 0, 0))
    lines = [
        'info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        "padding=0,0,0,0 spacing=%d,%d" % (FNT_NAME, FNT_SIZE, SPACING, SPACING),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (line_height, ascent, PAGE_W, page_h),
        'page id=0 file="%s.png"' % FNT_NAME,
        "chars count=%d" % len(glyphs),
    ]
    for char, image, xoffset, yoffset, xadvance in glyphs:
        px, py = placed[char]
        page.paste(image, (px, py))
        lines.append("char id=%-4d x=%-4d y=%-4d width=%-4d height=%-4d xoffset=%-4d yoffset=%-4d xadvance=%-4d "
                     "page=0  chnl=15" % (ord(char), px, py, image.width, image.height, xoffset, yoffset, xadvance))
    page.save(resource_path(FNT_NAME + ".png"), optimize=True)
    with open(resource_path(FNT_NAME + ".fnt"), "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


# --- font rules ----------------------------------------------------------------------------------

# Font names the games use that no desktop installs, each with the installed families (in order of
# preference) and the weight that stand in for it. The engine adds these rules to fontconfig's.
FONT_STAND_INS = [
    ("Anton", "a heavy condensed display face (circle pong's score)",
     ["Liberation Sans Narrow", "Nimbus Sans Narrow"], "bold"),
]


def make_font_rules():
    lines = ['<?xml version="1.0"?>\n', '<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n',
             "<!-- Font names the games use that no desktop installs: each maps to an installed face of its "
             "kind. -->\n", "<fontconfig>\n"]
    for name, kind, families, weight in FONT_STAND_INS:
        lines.append('  <!-- "%s": %s. -->\n' % (name, kind))
        lines.append('  <match target="pattern">\n')
        lines.append("    <test name=\"family\"><string>%s</string></test>\n" % name)
        lines.append('    <edit name="family" mode="assign" binding="strong">\n')
        lines.extend("      <string>%s</string>\n" % family for family in families)
        lines.append("    </edit>\n")
        lines.append('    <edit name="weight" mode="assign" binding="strong"><const>%s</const></edit>\n' % weight)
        lines.append("  </match>\n")
    lines.append("</fontconfig>\n")
    with open(resource_path("fonts.conf"), "w", encoding="utf-8") as out:
        out.write("".join(lines))


def main():
    make_charmap()
    make_bitmap_font()
    make_font_rules()
    print("make_fonts: num-hd.png, %s.fnt + %s.png, fonts.conf" % (FNT_NAME, FNT_NAME))


if __name__ == "__main__":
    main()
