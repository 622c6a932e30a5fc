#!/usr/bin/env python3
"""Draws the one-pixel game's dot."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import resource_path  # noqa: E402
from draw import Canvas  # noqa: E402


def dot():
    """A 2 x 2 black square: at the smallest scale the game reaches (0.5) it still covers a pixel."""
    Canvas(2, 2, (0, 0, 0, 255)).save(resource_path("blackpoint.png"))


def main():
    dot()
    print("one-pixel game: 1 image")


if __name__ == "__main__":
    main()
