#!/usr/bin/env python3
"""Writes the particle systems several games share and their texture, "particle-spark.png", and the
motion-streak ribbon "streak.png".

"particle-car-red-explode.plist" and "particle-car-green-explode.plist": short bursts of soft red or
green sparks, fired where something is hit; "particle-car-red.plist": the endless trail behind a car.
Games set their own start and end colours and blending on top of them.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import PLIST_HEAD, PLIST_TAIL, ensure_pillow, resource_path  # noqa: E402

ensure_pillow()

from draw import Canvas  # noqa: E402


TEXTURE = "particle-spark.png"


def soft_dot():
    """A 32 x 32 white dot fading towards its rim; the systems tint it."""
    c = Canvas(32, 32)
    for radius, alpha in ((15.5, 60), (12, 130), (8.5, 220), (5, 255)):
        c.circle(16, 16, radius, (255, 255, 255, alpha))
    c.save(resource_path(TEXTURE))


def plist(values):
    lines = [PLIST_HEAD, "<dict>\n"]
    for key, value in values:
        if isinstance(value, int):
            lines.append("  <key>%s</key><integer>%d</integer>\n" % (key, value))
        else:
            lines.append("  <key>%s</key><real>%g</real>\n" % (key, value))
    lines.append("  <key>textureFileName</key><string>%s</string>\n" % TEXTURE)
    lines.append("</dict>\n" + PLIST_TAIL)
    return "".join(lines)


def explode(name, start, finish):
    """A burst: start and finish are the (red, green, blue) of a spark at birth and at its end."""
    values = [
        ("emitterType", 0), ("maxParticles", 90), ("duration", 0.15),
        ("particleLifespan", 0.55), ("particleLifespanVariance", 0.2),
        ("angle", 90), ("angleVariance", 180),
        ("speed", 260), ("speedVariance", 90), ("gravityx", 0), ("gravityy", -300),
        ("radialAcceleration", 0), ("radialAccelVariance", 0),
        ("tangentialAcceleration", 0), ("tangentialAccelVariance", 0),
        ("sourcePositionx", 0), ("sourcePositiony", 0),
        ("sourcePositionVariancex", 8), ("sourcePositionVariancey", 8),
        ("startParticleSize", 34), ("startParticleSizeVariance", 10),
        ("finishParticleSize", 6), ("finishParticleSizeVariance", 2),
        ("rotationStart", 0), ("rotationStartVariance", 0), ("rotationEnd", 0), ("rotationEndVariance", 0),
        ("startColorRed", start[0]), ("startColorGreen", start[1]), ("startColorBlue", start[2]),
        ("startColorAlpha", 1),
        ("startColorVarianceRed", 0.05), ("startColorVarianceGreen", 0.05), ("startColorVarianceBlue", 0.05),
        ("startColorVarianceAlpha", 0),
        ("finishColorRed", finish[0]), ("finishColorGreen", finish[1]), ("finishColorBlue", finish[2]),
        ("finishColorAlpha", 0),
        ("finishColorVarianceRed", 0), ("finishColorVarianceGreen", 0), ("finishColorVarianceBlue", 0),
        ("finishColorVarianceAlpha", 0),
        ("blendFuncSource", 770), ("blendFuncDestination", 771),
    ]
    with open(resource_path(name), "w", encoding="utf-8") as out:
        out.write(plist(values))


def car_trail():
    """Sparks streaming down behind a car for as long as it drives (the game tints them per car)."""
    values = [
        ("emitterType", 0), ("maxParticles", 40), ("duration", -1),
        ("particleLifespan", 0.4), ("particleLifespanVariance", 0.1),
        ("angle", 270), ("angleVariance", 8),
        ("speed", 150), ("speedVariance", 30), ("gravityx", 0), ("gravityy", 0),
        ("radialAcceleration", 0), ("radialAccelVariance", 0),
        ("tangentialAcceleration", 0), ("tangentialAccelVariance", 0),
        ("sourcePositionx", 0), ("sourcePositiony", 0),
        ("sourcePositionVariancex", 6), ("sourcePositionVariancey", 0),
        ("startParticleSize", 28), ("startParticleSizeVariance", 4),
        ("finishParticleSize", 6), ("finishParticleSizeVariance", 0),
        ("rotationStart", 0), ("rotationStartVariance", 0), ("rotationEnd", 0), ("rotationEndVariance", 0),
        ("startColorRed", 1), ("startColorGreen", 0), ("startColorBlue", 0), ("startColorAlpha", 1),
        ("startColorVarianceRed", 0), ("startColorVarianceGreen", 0), ("startColorVarianceBlue", 0),
        ("startColorVarianceAlpha", 0),
        ("finishColorRed", 1), ("finishColorGreen", 0), ("finishColorBlue", 0), ("finishColorAlpha", 0),
        ("finishColorVarianceRed", 0), ("finishColorVarianceGreen", 0), ("finishColorVarianceBlue", 0),
        ("finishColorVarianceAlpha", 0),
        ("blendFuncSource", 770), ("blendFuncDestination", 771),
    ]
    with open(resource_path("particle-car-red.plist"), "w", encoding="utf-8") as out:
        out.write(plist(values))


def streak():
    """A white ribbon, opaque in the middle and soft at both sides; the streaks tint it."""
    c = Canvas(32, 32)
    for x in range(32):
        edge = min(x, 31 - x) / 8.0
        c.rect((x, 0, x + 1, 32), (255, 255, 255, round(255 * min(1.0, edge))))
    c.save(resource_path("streak.png"))


def main():
    soft_dot()
    explode("particle-car-red-explode.plist", (0.93, 0.27, 0.22), (0.9, 0.1, 0.1))
    explode("particle-car-green-explode.plist", (0.27, 0.85, 0.4), (0.1, 0.7, 0.2))
    car_trail()
    streak()
    print("make_particles: 3 particle systems, their texture and the streak ribbon")


if __name__ == "__main__":
    main()
