#!/usr/bin/env python3
"""The two "ready" sprites that several runner games show until the first tap: a tap sign
(ready_tip.png) and a "Get Ready!" title (ready_tile-hd.png), drawn for a 640-wide screen."""

from common import BOLD_FONT, CORAL, GOLD, NAVY, WHITE, ensure_pillow, resource_path

ensure_pillow()

from PIL import Image, ImageDraw, ImageFont  # noqa: E402

from draw import SS, Canvas  # noqa: E402


def _text(canvas, text, size, centre, fill, stroke, stroke_fill):
    """Draws outlined text on a canvas, centred on a point given at final size."""
    font = ImageFont.truetype(BOLD_FONT, size * SS)
    draw = ImageDraw.Draw(canvas.image)
    box = draw.textbbox((0, 0), text, font=font, stroke_width=stroke * SS)
    x = centre[0] * SS - (box[2] - box[0]) / 2 - box[0]
    y = centre[1] * SS - (box[3] - box[1]) / 2 - box[1]
    draw.text((x, y), text, font=font, fill=fill, stroke_width=stroke * SS, stroke_fill=stroke_fill)


def ready_tip():
    """A finger tapping a round button, with the word TAP: 220 x 190."""
    w, h = 220, 190
    c = Canvas(w, h)
    c.circle(w / 2, 70, 62, WHITE + (210,))
    c.circle(w / 2, 70, 50, CORAL + (255,))
    c.circle(w / 2, 70, 24, WHITE + (255,))
    # a pointing finger from below, its tip on the button
    c.rounded_rect((w / 2 - 13, 62, w / 2 + 13, 140), 13, NAVY + (255,))
    c.rounded_rect((w / 2 - 30, 110, w / 2 + 30, 150), 18, NAVY + (255,))
    _text(c, "TAP", 36, (w / 2, 172), WHITE + (255,), 4, NAVY + (255,))
    c.save(resource_path("ready_tip.png"))


def ready_title():
    """The words Get Ready! in gold with a dark outline: 440 x 110."""
    w, h = 440, 110
    c = Canvas(w, h)
    _text(c, "Get Ready!", 72, (w / 2, h / 2), GOLD + (255,), 6, NAVY + (255,))
    c.save(resource_path("ready_tile-hd.png"))


def main():
    ready_tip()
    ready_title()
    print("make_ready_sprites: ready_tip.png ready_tile-hd.png")


if __name__ == "__main__":
    main()
