#!/usr/bin/env python3
"""Draws the shell's images (panel, buttons, start screen) at the sizes the screens place them at.

Design size: the shell screens are laid out at 640 x 960.
"""

import math

from common import (BIG_CIRCLE_DIAMETER, CORAL, CORAL_DARK, CREAM, GOLD, GOLD_DARK, GREEN, GREEN_DARK,
                    GREY_LINE, NAVY, PALE_YELLOW, PIN_DIAMETER, RING_RADIUS, SKY, SKY_DARK, SPOKE_WIDTH,
                    WHITE, ensure_pillow, resource_path)

ensure_pillow()

from draw import Canvas  # noqa: E402


def star_points(cx, cy, outer, inner, points=5, turn=-90):
    result = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180.0 / points)
        result.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return result


def round_icon_button(background, rim):
    """A 120 x 120 round button face; the rate and leaderboard buttons sit 60 units from the right edge
    at scale 0.8, so they show 96 units wide."""
    c = Canvas(120, 120)
    c.circle(60, 60, 59.5, rim)
    c.circle(60, 60, 53, background)
    return c


def rate_button():
    c = round_icon_button(GOLD, GOLD_DARK)
    c.polygon(star_points(60, 63, 36, 15), WHITE)
    c.save(resource_path("RateButton.png"))


def leaderboard_button():
    c = round_icon_button(SKY, SKY_DARK)
    base = 86
    c.rounded_rect((28, base - 26, 48, base), 3, WHITE)  # second place
    c.rounded_rect((50, base - 42, 70, base), 3, WHITE)  # first place
    c.rounded_rect((72, base - 18, 92, base), 3, WHITE)  # third place
    c.polygon(star_points(60, 30, 11, 4.6), WHITE)
    c.save(resource_path("leaderBoardButton.png"))


def panel_frame():
    """The result panel's frame (shown at 0.8: 432 x 240) and the message box's nine-slice frame
    (stretched to 620 x 350; each corner slice is a third of the image, 180 x 100)."""
    c = Canvas(540, 300)
    c.rounded_rect((0, 0, 540, 300), 36, SKY)
    c.rounded_rect((10, 10, 530, 290), 27, WHITE)
    c.save(resource_path("kuang.png"))


def dimmer():
    c = Canvas(24, 24, (0, 0, 0, 255))
    c.save(resource_path("black.png"))


def tutorial_hands():
    """The pointing hands of the runner games' tutorials, 100 x 120: white with a navy rim, so they read
    on a dark overlay and on light bands alike; the fingertip (top) marks where to touch. The left
    hand is the mirror image of the right."""
    c = Canvas(100, 120)
    c.circle(38, 14, 13, (255, 255, 255, 90))  # touch ripple under the fingertip
    for grow, fill in ((4, NAVY), (0, WHITE)):
        c.rounded_rect((30 - grow, 10 - grow, 46 + grow, 70), 8 + grow, fill)  # index finger
        c.rounded_rect((44 - grow, 44 - grow, 58 + grow, 72), 7 + grow, fill)  # folded fingers
        c.rounded_rect((56 - grow, 48 - grow, 70 + grow, 74), 7 + grow, fill)
        c.rounded_rect((68 - grow, 54 - grow, 82 + grow, 78), 7 + grow, fill)
        c.polygon([(30 - grow, 70), (14 - grow, 54 - grow), (8 - grow, 62), (26 - grow, 90)], fill)  # thumb
        c.rounded_rect((26 - grow, 62 - grow, 82 + grow, 112 + grow), 18 + grow, fill)  # palm
    right = c.result()
    right.save(resource_path("tutorial_hand_right.png"), optimize=True)
    right.transpose(0).save(resource_path("tutorial_hand_left.png"), optimize=True)  # 0: flip left-right


def rule_line():
    """The message box's rules: 500 wide inside the 620-wide frame; rotated and scaled to 0.2 it
    becomes the 100-unit divider between the two buttons."""
    c = Canvas(500, 6)
    c.rounded_rect((0, 0, 500, 6), 3, GREY_LINE)
    c.save(resource_path("xian.png"))


def red_button():
    """Replay, share and home buttons: 300 x 90, stacked 100 units apart, with a white caption."""
    c = Canvas(300, 90)
    c.rounded_rect((0, 0, 300, 90), 45, CORAL_DARK)
    c.rounded_rect((0, 0, 300, 84), 42, CORAL)
    c.save(resource_path("redbtnbg.png"))


def recommend_button():
    """Recommended-app button: a light face for its red caption; it pulses between 0.6 and 0.9."""
    c = Canvas(400, 110)
    c.rounded_rect((0, 0, 400, 110), 55, GOLD_DARK)
    c.rounded_rect((6, 6, 394, 104), 49, PALE_YELLOW)
    c.save(resource_path("recommendbtn.png"))


def start_button():
    """Start button: shown at 0.6 (192 units) in the middle of the start screen."""
    c = Canvas(320, 320)
    c.circle(160, 160, 159.5, GREEN_DARK)
    c.circle(160, 160, 146, GREEN)
    ring = Canvas(320, 320)
    ring.circle(160, 160, 112, (255, 255, 255, 60))
    c.overlay(ring)
    # play triangle, centred on its centroid
    c.polygon([(128, 102), (128, 218), (226, 160)], WHITE)
    c.save(resource_path("startbtn.png"))


def start_background():
    """Start screen background, 640 x 960 (shown unscaled); white countdown digits read on it."""
    c = Canvas(640, 960, SKY + (255,))
    deco = Canvas(640, 960)
    light = (255, 255, 255, 28)
    deco.circle(40, 60, 190, light)
    deco.circle(620, 300, 120, light)
    deco.circle(90, 820, 150, light)
    deco.circle(600, 930, 210, light)
    # a ring of dots around the middle, echoing the pin game
    for i in range(24):
        angle = math.radians(i * 15)
        deco.circle(320 + 250 * math.sin(angle), 480 + 250 * math.cos(angle), 9, (255, 255, 255, 45))
    c.overlay(deco)
    c.save(resource_path("tavrobg1.png"))


def time_gauge():
    """The time gauge of the timed games: a 440 x 76 frame whose well (12 .. 428 x 12 .. 64) holds the
    400 x 36 bar "inside_gauge.png", placed at (16, 20) or (20, 20) from the frame's lower-left corner
    with its own lower-left anchor; the games scale the bar in x to the time left."""
    frame = Canvas(440, 76)
    frame.rounded_rect((0, 0, 440, 76), 22, NAVY)
    frame.rounded_rect((12, 12, 428, 64), 14, WHITE)
    frame.save(resource_path("gauge.png"))
    bar = Canvas(400, 36)
    bar.rounded_rect((0, 0, 400, 36), 10, GREEN)
    bar.rounded_rect((0, 24, 400, 36), 7, GREEN_DARK)
    bar.save(resource_path("inside_gauge.png"))


def white_field():
    """A small white image that games stretch as a nine-slice over the whole screen."""
    Canvas(30, 30, WHITE + (255,)).save(resource_path("white.png"))


def main():
    for make in (rate_button, leaderboard_button, panel_frame, dimmer, tutorial_hands, rule_line, red_button,
                 recommend_button, start_button, start_background, time_gauge, white_field):
        make()
    print("make_images: 14 shared images")


if __name__ == "__main__":
    main()
