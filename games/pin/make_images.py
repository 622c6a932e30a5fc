#!/usr/bin/env python3
"""Draws the pin game's images, laid out at its design size 750 x 1334."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import BIG_CIRCLE_DIAMETER, CREAM, NAVY, PIN_DIAMETER, RING_RADIUS, SPOKE_WIDTH, WHITE, resource_path  # noqa: E402
from draw import Canvas  # noqa: E402


def pin_background():
    """Pin game background, 750 x 1334; the game scales it to cover the screen."""
    c = Canvas(750, 1334, CREAM + (255,))
    deco = Canvas(750, 1334)
    deco.circle(375, 567, 470, (255, 255, 255, 110))
    c.overlay(deco)
    c.save(resource_path("tavrobg2.png"))


def big_circle():
    """The turning hub, 240 across, with the white level number on it."""
    c = Canvas(BIG_CIRCLE_DIAMETER, BIG_CIRCLE_DIAMETER)
    r = BIG_CIRCLE_DIAMETER / 2.0
    c.circle(r, r, r - 0.5, NAVY)
    c.save(resource_path("tavro_bigCircle.png"))


def pin():
    """A pin head: 50 across, so the game's pin radius (half the width) is 25; its number is red."""
    c = Canvas(PIN_DIAMETER, PIN_DIAMETER)
    r = PIN_DIAMETER / 2.0
    c.circle(r, r, r - 0.25, NAVY)
    c.circle(r, r, r - 4.5, WHITE)
    c.save(resource_path("tavroball.png"))


def spoke():
    """A spoke from the hub's centre to a pin's centre: exactly the ring radius long."""
    c = Canvas(SPOKE_WIDTH, RING_RADIUS, NAVY + (255,))
    c.save(resource_path("tavroline.png"))


def main():
    for make in (pin_background, big_circle, pin, spoke):
        make()
    print("pin game: 4 images")


if __name__ == "__main__":
    main()
