#!/usr/bin/env python3
"""The swing flyer's own sound: flapSFX.mp3, a short airy whoosh for each turn of the flyer."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from make_sounds import RATE, finish, make_in_temp_dir, sox  # noqa: E402


def flap(work):
    """Band-passed noise that swells and fades, with a soft low flutter under it."""
    air, flutter = os.path.join(work, "air.wav"), os.path.join(work, "flutter.wav")
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", air, "synth", 0.16, "pinknoise",
        "bandpass", 1400, "1.2q", "fade", "q", 0.03, 0.16, 0.11)
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", flutter, "synth", 0.12, "sine", "240:150",
        "fade", "q", 0.01, 0.12, 0.09, "gain", -8)
    out = os.path.join(work, "flap.wav")
    sox("-m", air, flutter, out)
    finish(work, out, "flapSFX.mp3")


def main():
    make_in_temp_dir("onetap-propnel-", flap)
    print("swing flyer: flapSFX.mp3")


if __name__ == "__main__":
    main()
