#!/usr/bin/env python3
"""Synthesises the hexagon puzzle's own sound: "fallSFX.mp3", played when no piece fits any more."""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from make_sounds import finish, mix, note  # noqa: E402


def fall(work):
    """Three notes sliding down, like pieces tumbling off the board."""
    parts = []
    for index, pitch in enumerate(["G5:E5", "E5:C5", "C5:G4"]):
        part = os.path.join(work, "fall%d.wav" % index)
        note(part, 0.2 if index < 2 else 0.42, pitch, shape="triangle", extra=("lowpass", 3000))
        parts.append((part, 0.13 * index))
    out = os.path.join(work, "fall.wav")
    mix(out, parts)
    finish(work, out, "fallSFX.mp3")


def main():
    for tool in ("sox", "lame"):
        if shutil.which(tool) is None:
            sys.exit("make_sounds: %s is needed (apt-get install sox lame)" % tool)
    work = tempfile.mkdtemp(prefix="onetap-hexsounds-")
    try:
        fall(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("hexagon puzzle: fallSFX.mp3")


if __name__ == "__main__":
    main()
