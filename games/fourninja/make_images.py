#!/usr/bin/env python3
"""Draws the four runners' block, laid out at the game's design size 640 x 960."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import CORAL, CORAL_DARK, resource_path  # noqa: E402
from draw import Canvas  # noqa: E402

# A runner jumps 200 points; a block clears only while its width plus height stays well under that,
# and its hit box is 10 smaller each way.
BLOCK_SIZE = 60


def block():
    """The block sliding along an arm: 60 x 60, a red square with a darker rim."""
    c = Canvas(BLOCK_SIZE, BLOCK_SIZE)
    c.rounded_rect((0, 0, BLOCK_SIZE, BLOCK_SIZE), 8, CORAL_DARK)
    c.rounded_rect((5, 5, BLOCK_SIZE - 5, BLOCK_SIZE - 5), 5, CORAL)
    c.save(resource_path("block.png"))


def main():
    block()
    print("four runners: 1 image")


if __name__ == "__main__":
    main()
