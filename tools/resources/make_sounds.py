#!/usr/bin/env python3
"""Synthesises the game's sound effects with sox and encodes them to MP3 with lame.

Every sound is short (under a second), starts and ends with a fade (no clicks),
and is normalised to the same peak level.
"""

import os
import shutil
import subprocess
import sys
import tempfile

from common import resource_path

RATE = "44100"


def sox(*args):
    subprocess.run(["sox", "-R"] + [str(a) for a in args], check=True)


def note(path, seconds, freq, shape="sine", attack=0.004, level=-3, extra=()):
    """One tone with a short attack and an exponential-looking decay to silence."""
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", path, "synth", seconds, shape, freq,
        "fade", "q", attack, seconds, seconds * 0.85, "gain", level, *extra)


def mix(out, parts):
    """parts: (file, delay in seconds); the result is their sum."""
    padded = []
    for index, (path, delay) in enumerate(parts):
        shifted = path + ".pad%d.wav" % index
        sox(path, shifted, "pad", delay, 0)
        padded.append(shifted)
    if len(padded) == 1:
        shutil.copy(padded[0], out)
    else:
        sox("-m", *padded, out)


def finish(work, wav, name):
    """Normalise, trim to a clean fade-out and encode."""
    final = os.path.join(work, name + ".final.wav")
    sox(wav, final, "highpass", 35, "norm", -1, "fade", "q", 0.002, "-0", 0.01)
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", "96", final, resource_path(name)], check=True)


def make_in_temp_dir(prefix, *makers):
    """Runs each maker(work) with a scratch folder that is removed afterwards."""
    work = tempfile.mkdtemp(prefix=prefix)
    try:
        for make in makers:
            make(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def tap(work):
    """A soft pluck."""
    a = os.path.join(work, "tap.wav")
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", a, "synth", 0.14, "pluck", "E5",
        "lowpass", 2400, "lowpass", 2400, "fade", "q", 0.002, 0.14, 0.1)
    finish(work, a, "tap_1.mp3")


def point(work):
    """A rising two-note chime."""
    low, high = os.path.join(work, "p1.wav"), os.path.join(work, "p2.wav")
    low2, high2 = os.path.join(work, "p1o.wav"), os.path.join(work, "p2o.wav")
    note(low, 0.16, "C6")
    note(low2, 0.16, "C7", level=-14)
    note(high, 0.28, "G6")
    note(high2, 0.28, "G7", level=-14)
    out = os.path.join(work, "point.wav")
    mix(out, [(low, 0), (low2, 0), (high, 0.08), (high2, 0.08)])
    finish(work, out, "point.mp3")


def die_thud(work):
    """A low thud: a falling sine with a muffled knock."""
    tone, knock = os.path.join(work, "d1a.wav"), os.path.join(work, "d1b.wav")
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", tone, "synth", 0.38, "sine", "200:60",
        "fade", "q", 0.003, 0.38, 0.3)
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", knock, "synth", 0.07, "brownnoise",
        "lowpass", 500, "fade", "q", 0.002, 0.07, 0.06, "gain", -2)
    out = os.path.join(work, "die1.wav")
    mix(out, [(tone, 0), (knock, 0)])
    finish(work, out, "die1.mp3")


def die_fall(work):
    """A descending two-note 'oh no'."""
    first, second = os.path.join(work, "d2a.wav"), os.path.join(work, "d2b.wav")
    note(first, 0.2, "E4", shape="triangle", extra=("lowpass", 1800))
    note(second, 0.36, "466:392", shape="triangle", extra=("lowpass", 1500))
    out = os.path.join(work, "die2.wav")
    mix(out, [(first, 0), (second, 0.17)])
    finish(work, out, "die2.mp3")


def new_high(work):
    """A bright rising arpeggio for a new best result."""
    parts = []
    for index, pitch in enumerate(["C5", "E5", "G5", "C6"]):
        main = os.path.join(work, "nh%d.wav" % index)
        shine = os.path.join(work, "nh%do.wav" % index)
        length = 0.22 if index < 3 else 0.42
        note(main, length, pitch, shape="triangle", extra=("lowpass", 6000))
        note(shine, length, pitch, level=-12, extra=("pitch", 1200))
        parts += [(main, 0.085 * index), (shine, 0.085 * index)]
    out = os.path.join(work, "newhigh.wav")
    mix(out, parts)
    finish(work, out, "NewHigh.mp3")


def flap(work):
    """The swing flyer's and other games' turn or hop: band-passed noise that swells and fades, with a soft low flutter under it."""
    air, flutter = os.path.join(work, "air.wav"), os.path.join(work, "flutter.wav")
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", air, "synth", 0.16, "pinknoise",
        "bandpass", 1400, "1.2q", "fade", "q", 0.03, 0.16, 0.11)
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", flutter, "synth", 0.12, "sine", "240:150",
        "fade", "q", 0.01, 0.12, 0.09, "gain", -8)
    out = os.path.join(work, "flap.wav")
    sox("-m", air, flutter, out)
    finish(work, out, "flapSFX.mp3")


def crash(work):
    """Games' crash: a burst of noise over a falling metallic ring."""
    burst, clang = os.path.join(work, "burst.wav"), os.path.join(work, "clang.wav")
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", burst, "synth", 0.35, "whitenoise",
        "lowpass", 3000, "fade", "q", 0.002, 0.35, 0.32)
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", clang, "synth", 0.4, "square", "620:300",
        "lowpass", 1800, "fade", "q", 0.002, 0.4, 0.36, "gain", -9)
    out = os.path.join(work, "crash.wav")
    mix(out, [(burst, 0), (clang, 0)])
    finish(work, out, "crash.mp3")


def main():
    for tool in ("sox", "lame"):
        if shutil.which(tool) is None:
            sys.exit("make_sounds: %s is needed (apt-get install sox lame)" % tool)
    make_in_temp_dir("onetap-sounds-", tap, point, die_thud, die_fall, new_high, flap, crash)
    print("make_sounds: tap_1.mp3 point.mp3 die1.mp3 die2.mp3 NewHigh.mp3 flapSFX.mp3 crash.mp3")


if __name__ == "__main__":
    main()
