#!/usr/bin/env python3
"""The flappy circle's own sound: crash.mp3, a short clattering crash when a rim hits the pipe."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from make_sounds import RATE, finish, make_in_temp_dir, mix, sox  # noqa: E402


def crash(work):
    """A burst of noise over a falling metallic ring."""
    burst, clang = os.path.join(work, "burst.wav"), os.path.join(work, "clang.wav")
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", burst, "synth", 0.35, "whitenoise",
        "lowpass", 3000, "fade", "q", 0.002, 0.35, 0.32)
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", clang, "synth", 0.4, "square", "620:300",
        "lowpass", 1800, "fade", "q", 0.002, 0.4, 0.36, "gain", -9)
    out = os.path.join(work, "crash.wav")
    mix(out, [(burst, 0), (clang, 0)])
    finish(work, out, "crash.mp3")


def main():
    make_in_temp_dir("onetap-flappy-", crash)
    print("flappy circle: crash.mp3")


if __name__ == "__main__":
    main()
