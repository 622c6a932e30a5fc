#!/usr/bin/env python3
"""Regenerates every file in resources/: the shared texts, images, fonts and sounds, then what each
game folder's makers write (games/<name>/make_*.py)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import ensure_pillow  # noqa: E402
from game_resources import game_makers  # noqa: E402

ensure_pillow()

import make_fonts  # noqa: E402
import make_images  # noqa: E402
import make_particles  # noqa: E402
import make_ready_sprites  # noqa: E402
import make_runners  # noqa: E402
import make_sounds  # noqa: E402
import make_strings  # noqa: E402


def main():
    make_strings.main()
    make_images.main()
    make_ready_sprites.main()
    make_fonts.main()
    make_sounds.main()
    make_particles.main()
    make_runners.main()
    # By folder, then file name: a game's make_images runs before its make_levels, which reads them.
    for maker in game_makers():
        maker.main()


if __name__ == "__main__":
    main()
