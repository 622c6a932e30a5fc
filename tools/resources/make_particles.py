#!/usr/bin/env python3
"""Writes the particle systems several games share and their texture, "particle-spark.png".

"particle-car-red-explode.plist": a short burst of soft red sparks, fired where something is hit;
games set their own start and end colours and blending on top of it.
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


def explode():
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
        ("startColorRed", 0.93), ("startColorGreen", 0.27), ("startColorBlue", 0.22), ("startColorAlpha", 1),
        ("startColorVarianceRed", 0.05), ("startColorVarianceGreen", 0.05), ("startColorVarianceBlue", 0.05),
        ("startColorVarianceAlpha", 0),
        ("finishColorRed", 0.9), ("finishColorGreen", 0.1), ("finishColorBlue", 0.1), ("finishColorAlpha", 0),
        ("finishColorVarianceRed", 0), ("finishColorVarianceGreen", 0), ("finishColorVarianceBlue", 0),
        ("finishColorVarianceAlpha", 0),
        ("blendFuncSource", 770), ("blendFuncDestination", 771),
    ]
    with open(resource_path("particle-car-red-explode.plist"), "w", encoding="utf-8") as out:
        out.write(plist(values))


def main():
    soft_dot()
    explode()
    print("make_particles: 1 particle system and its texture")


if __name__ == "__main__":
    main()
