#!/usr/bin/env python3
"""Regenerates every file in resources/: texts, levels, sounds, images and fonts."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import ensure_pillow  # noqa: E402

ensure_pillow()

import make_fonts  # noqa: E402
import make_images  # noqa: E402
import make_levels  # noqa: E402
import make_sounds  # noqa: E402
import make_strings  # noqa: E402


def main():
    make_strings.main()
    make_images.main()  # before the levels: they check the pin image's size
    make_levels.main()
    make_fonts.main()
    make_sounds.main()


if __name__ == "__main__":
    main()
