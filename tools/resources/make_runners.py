#!/usr/bin/env python3
"""Draws the run cycles several runner games take from the engine's caches: "runners.png" (the
frames), "runners.plist" (the frame sheet) and "runners_anim.plist" (the looping animations "run1" ..
"run6", one colour each).

Every frame is 42 x 98 points, the runner facing right with its lower foot on the bottom edge, so a
game that places a runner by its fixed size sees it stand on its bar or rim.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import (CORAL, GOLD_DARK, GREEN_DARK, NAVY, PLIST_HEAD, PLIST_TAIL, SKY_DARK, WHITE,  # noqa: E402
                    ensure_pillow, resource_path)

ensure_pillow()

from PIL import Image  # noqa: E402

from draw import Canvas  # noqa: E402

FRAME_WIDTH, FRAME_HEIGHT = 42, 98
FRAMES_PER_CYCLE = 6
FRAME_DELAY = 0.07  # seconds per frame: a brisk cycle of 0.42 s
PURPLE = (128, 70, 190)
COLOURS = [NAVY, CORAL, SKY_DARK, GREEN_DARK, GOLD_DARK, PURPLE]  # run1 .. run6
LIMB = 7  # thickness of arms and legs


def limb(canvas, a, b, width, fill):
    """A capsule from point a to point b."""
    (ax, ay), (bx, by) = a, b
    length = math.hypot(bx - ax, by - ay) or 1.0
    nx, ny = -(by - ay) / length * width / 2, (bx - ax) / length * width / 2
    canvas.polygon([(ax + nx, ay + ny), (bx + nx, by + ny), (bx - nx, by - ny), (ax - nx, ay - ny)], fill)
    canvas.circle(ax, ay, width / 2, fill)
    canvas.circle(bx, by, width / 2, fill)


def joint(start, angle_degrees, length):
    """The end of a limb of length from start, turned angle_degrees from straight down (forward +)."""
    angle = math.radians(angle_degrees)
    return start[0] + length * math.sin(angle), start[1] + length * math.cos(angle)


def frame(colour, phase):
    """One frame of the cycle at phase in [0, 1)."""
    swing = math.sin(2 * math.pi * phase)
    legs = []
    for side in (1, -1):
        s = swing * side
        thigh = 35 * s
        shin = thigh - 15 - 30 * max(0.0, -s)  # the trailing leg folds back at the knee
        legs.append((thigh, shin))

    hip = (21.0, 0.0)
    feet = []
    for thigh, shin in legs:
        knee = joint(hip, thigh, 21)
        feet.append(joint(knee, shin, 20))
    # Stand the figure so that the lower foot rests on the bottom edge.
    lift = FRAME_HEIGHT - LIMB / 2 - 0.5 - max(y for _, y in feet)
    hip = (hip[0], hip[1] + lift)

    c = Canvas(FRAME_WIDTH, FRAME_HEIGHT)
    shade = tuple(int(v * 0.75) for v in colour)
    back_thigh, back_shin = legs[1]
    knee = joint(hip, back_thigh, 21)
    limb(c, hip, knee, LIMB, shade)
    limb(c, knee, joint(knee, back_shin, 20), LIMB, shade)
    shoulder = (hip[0] + 3, hip[1] - 30)
    elbow = joint(shoulder, 40 * swing, 13)
    limb(c, shoulder, elbow, LIMB - 1, shade)
    limb(c, elbow, joint(elbow, 40 * swing + 80, 12), LIMB - 1, shade)

    c.rounded_rect((hip[0] - 8, hip[1] - 34, hip[0] + 10, hip[1] + 3), 7, colour)  # torso
    head = (hip[0] + 4, hip[1] - 44)
    c.circle(head[0], head[1], 10, colour)
    c.rect((head[0] - 4, head[1] - 4, head[0] + 10, head[1] + 1), WHITE)  # eye band
    c.circle(head[0] + 6, head[1] - 1.5, 1.6, colour)
    limb(c, (head[0] - 9, head[1] - 3), (head[0] - 17, head[1] + 2), 3, colour)  # headband tail

    front_thigh, front_shin = legs[0]
    knee = joint(hip, front_thigh, 21)
    limb(c, hip, knee, LIMB, colour)
    limb(c, knee, joint(knee, front_shin, 20), LIMB, colour)
    elbow = joint(shoulder, -40 * swing, 13)
    limb(c, shoulder, elbow, LIMB - 1, colour)
    limb(c, elbow, joint(elbow, -40 * swing + 80, 12), LIMB - 1, colour)
    return c.result()


def frame_name(cycle, index):
    return "run%d_%d.png" % (cycle + 1, index)


def sheet_plist(names_and_rects, texture_name, size):
    lines = [PLIST_HEAD, "<dict>\n", "  <key>frames</key>\n  <dict>\n"]
    for name, (x, y) in names_and_rects:
        lines.append("    <key>%s</key>\n    <dict>\n" % name)
        lines.append("      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
                     % (x, y, FRAME_WIDTH, FRAME_HEIGHT))
        lines.append("      <key>offset</key><string>{0,0}</string>\n")
        lines.append("      <key>rotated</key><false/>\n")
        lines.append("      <key>sourceSize</key><string>{%d,%d}</string>\n" % (FRAME_WIDTH, FRAME_HEIGHT))
        lines.append("    </dict>\n")
    lines.append("  </dict>\n  <key>metadata</key>\n  <dict>\n")
    lines.append("    <key>format</key><integer>2</integer>\n")
    lines.append("    <key>size</key><string>{%d,%d}</string>\n" % size)
    lines.append("    <key>textureFileName</key><string>%s</string>\n" % texture_name)
    lines.append("  </dict>\n</dict>\n" + PLIST_TAIL)
    return "".join(lines)


def animation_plist():
    lines = [PLIST_HEAD, "<dict>\n", "  <key>animations</key>\n  <dict>\n"]
    for cycle in range(len(COLOURS)):
        lines.append("    <key>run%d</key>\n    <dict>\n" % (cycle + 1))
        lines.append("      <key>delay</key><real>%g</real>\n" % FRAME_DELAY)
        lines.append("      <key>frames</key>\n      <array>\n")
        for index in range(FRAMES_PER_CYCLE):
            lines.append("        <string>%s</string>\n" % frame_name(cycle, index))
        lines.append("      </array>\n    </dict>\n")
    lines.append("  </dict>\n</dict>\n" + PLIST_TAIL)
    return "".join(lines)


def main():
    # One spare pixel between frames keeps a filtered edge from bleeding into its neighbour.
    cell_w, cell_h = FRAME_WIDTH + 2, FRAME_HEIGHT + 2
    size = (cell_w * FRAMES_PER_CYCLE, cell_h * len(COLOURS))
    sheet = Image.new("RGBA", size, (0, 0, 0, 0))
    placed = []
    for cycle, colour in enumerate(COLOURS):
        for index in range(FRAMES_PER_CYCLE):
            x, y = index * cell_w + 1, cycle * cell_h + 1
            sheet.paste(frame(colour, index / FRAMES_PER_CYCLE), (x, y))
            placed.append((frame_name(cycle, index), (x, y)))
    sheet.save(resource_path("runners.png"), optimize=True)
    with open(resource_path("runners.plist"), "w", encoding="utf-8") as out:
        out.write(sheet_plist(placed, "runners.png", size))
    with open(resource_path("runners_anim.plist"), "w", encoding="utf-8") as out:
        out.write(animation_plist())
    print("make_runners: %d run cycles of %d frames" % (len(COLOURS), FRAMES_PER_CYCLE))


if __name__ == "__main__":
    main()
