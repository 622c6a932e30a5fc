#!/usr/bin/env python3
"""Writes aalevels.plist, the pin game's level list, and checks every level can be won.

Each line is "onCircle,toShoot,speed,speedToggle,directionToggle":
pins standing on the ring at the start (evenly spaced), pins to shoot, rotation
speed in degrees per second, and the two toggles (0 or 1).

At launch the game appends three copies of the first 50 lines at 120, 160 and
200 degrees per second, and plays file lines 51-100 at 120 and 101-150 at 160;
so each line is checked at every speed it will be played at.
"""

import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "resources"))

from common import PIN_DIAMETER, PLIST_HEAD, PLIST_TAIL, RING_RADIUS, resource_path

# (onCircle, toShoot, speed, speedToggle, directionToggle), easiest first.
LEVELS = [
    (2, 6, 60, 0, 0),
    (3, 6, 60, 0, 0),
    (4, 6, 65, 0, 0),
    (2, 8, 65, 0, 0),
    (5, 6, 70, 0, 0),
    (3, 9, 70, 0, 0),
    (6, 6, 70, 0, 0),
    (4, 9, 75, 0, 0),
    (2, 11, 75, 0, 0),
    (5, 9, 75, 0, 0),
    (3, 11, 80, 0, 0),
    (6, 8, 80, 0, 0),
    (4, 11, 80, 0, 0),
    (7, 8, 80, 0, 0),
    # the speed starts to pulse
    (2, 10, 70, 1, 0),
    (4, 9, 70, 1, 0),
    (5, 10, 75, 1, 0),
    (3, 12, 80, 1, 0),
    (6, 10, 80, 1, 0),
    (8, 8, 85, 0, 0),
    (4, 12, 85, 1, 0),
    (5, 12, 85, 1, 0),
    (7, 10, 85, 1, 0),
    (3, 14, 90, 0, 0),
    # the ring starts to turn back
    (3, 10, 75, 0, 1),
    (4, 11, 75, 0, 1),
    (5, 11, 80, 0, 1),
    (6, 11, 80, 0, 1),
    (2, 15, 85, 0, 1),
    (8, 8, 85, 0, 1),
    (4, 13, 85, 1, 0),
    (5, 13, 90, 0, 1),
    (7, 11, 90, 1, 0),
    (3, 15, 90, 0, 1),
    (9, 9, 90, 0, 0),
    # both at once
    (4, 12, 80, 1, 1),
    (5, 12, 85, 1, 1),
    (6, 12, 85, 1, 1),
    (2, 16, 90, 1, 1),
    (10, 9, 90, 0, 1),
    (4, 14, 95, 1, 1),
    (7, 12, 95, 1, 1),
    (3, 16, 95, 1, 1),
    (5, 14, 100, 0, 1),
    (9, 9, 100, 1, 1),
    (4, 15, 100, 1, 1),
    (7, 13, 105, 1, 1),
    (3, 17, 105, 1, 1),
    (10, 10, 110, 1, 1),
    (5, 15, 110, 1, 1),
]

# Smallest angle between two pin centres on the ring that keeps them apart
# (centres exactly one diameter apart do not touch).
MIN_GAP_DEG = math.degrees(2 * math.asin(PIN_DIAMETER / (2.0 * RING_RADIUS)))
# A shot must have a landing window at least this wide, in seconds of ring travel,
# at every speed the level is played at: wide enough for careful timing, and
# more than two frames at 60 frames per second even at 200 degrees per second.
MIN_WINDOW_SECONDS_OWN_SPEED = 0.07
MIN_WINDOW_SECONDS_FAST_COPY = 0.04
COPY_SPEEDS = (120, 160, 200)


def speeds_played(index, speed):
    """Every speed the line at this 0-based index is played at."""
    if 50 <= index < 100:
        played = [120]
    elif 100 <= index < 150:
        played = [160]
    else:
        played = [speed]
    if index < 50:
        played += list(COPY_SPEEDS)
    return played


def shots_that_fit(on_circle, window_deg):
    """How many pins can be shot when each landing needs window_deg of slack beyond the touch distance."""
    step = MIN_GAP_DEG + window_deg
    if on_circle == 0:
        return int(360.0 // step)
    gap = 360.0 / on_circle
    return on_circle * max(0, int(gap // step) - 1)


def check_level(index, level):
    on_circle, to_shoot, speed, speed_toggle, direction_toggle = level
    where = "level %d %s" % (index + 1, level)
    problems = []
    if on_circle < 0 or to_shoot < 1:
        problems.append(where + ": needs at least one pin to shoot and no negative counts")
    if speed <= 0:
        problems.append(where + ": the ring must turn")
    if speed_toggle not in (0, 1) or direction_toggle not in (0, 1):
        problems.append(where + ": toggles are 0 or 1")
    if on_circle >= 2 and 360.0 / on_circle < MIN_GAP_DEG:
        problems.append(where + ": the starting pins touch each other")
        return problems
    for played in speeds_played(index, speed):
        seconds = MIN_WINDOW_SECONDS_FAST_COPY if played >= 120 else MIN_WINDOW_SECONDS_OWN_SPEED
        room = shots_that_fit(on_circle, played * seconds)
        if to_shoot > room:
            problems.append("%s: only %d shots fit at %d deg/s" % (where, room, played))
        for seed in range(3):
            if not simulate(level, played, 1, seed):
                problems.append("%s: a careful player could not win at %d deg/s" % (where, played))
                break
    return problems


FRAME = 1.0 / 60.0
FLIGHT_FRAMES = 3  # the shot's 0.05 s move to the bottom of the ring


def plan_targets(on_circle, to_shoot):
    """Ring-frame angles (degrees, counter-clockwise from the top) where a careful player puts each shot."""
    if on_circle == 0:
        return [360.0 * i / to_shoot for i in range(to_shoot)]
    gap = 360.0 / on_circle
    per_gap = [to_shoot // on_circle + (1 if g < to_shoot % on_circle else 0) for g in range(on_circle)]
    targets = []
    for g, count in enumerate(per_gap):
        for j in range(count):
            targets.append(gap * g + gap * (j + 1) / (count + 1))
    return targets


def simulate(level, speed, jitter_frames, seed):
    """Plays one level frame by frame the way a careful player would; True when it is won.

    The player knows the layout and the rhythm of the toggles, plans evenly spaced spots,
    and shoots on the frame whose landing is nearest a planned spot, give or take
    jitter_frames frames of reaction."""
    import random

    rng = random.Random(seed)
    on_circle, to_shoot, _, speed_toggle, direction_toggle = level
    reverse_period = (360.0 / speed) * 2.1

    def turn_during(frame_from, frames):
        """Degrees the ring turns over the given frames (counter-clockwise positive)."""
        total = 0.0
        for f in range(frame_from, frame_from + frames):
            t = f * FRAME
            half = speed_toggle and int((t + 1e-9) // 2.0) % 2 == 1
            backwards = direction_toggle and int((t + 1e-9) // reverse_period) % 2 == 1
            total += speed * (0.5 if half else 1.0) * (-1 if backwards else 1) * FRAME
        return total

    def landing(frame, turned_now, shot_frame):
        """Ring-frame angle where a pin fired at shot_frame lands (seen from frame with turned_now)."""
        before = turn_during(frame, shot_frame - frame)
        return (180.0 - turned_now - before - turn_during(shot_frame, FLIGHT_FRAMES)) % 360.0

    def offset(angle, target):
        return (angle - target + 180.0) % 360.0 - 180.0

    pins = [360.0 * i / on_circle for i in range(on_circle)]  # ring-frame angles
    targets = plan_targets(on_circle, to_shoot)
    turned = 0.0
    in_flight = []  # frames left before each shot arrives
    fire_at = None  # frame at which the chosen shot is fired
    for frame in range(int(600 / FRAME)):
        if targets and fire_at is None:
            # Look jitter_frames ahead so that the reaction can come early or late.
            aim = frame + jitter_frames
            here = landing(frame, turned, aim)
            there = landing(frame, turned, aim + 1)
            for target in targets:
                if abs(offset(here, target)) <= abs(offset(there, target)) and \
                        abs(offset(here, target)) <= abs(offset(there, here)):
                    targets.remove(target)
                    fire_at = aim + rng.randint(-jitter_frames, jitter_frames)
                    break
        if fire_at is not None and frame >= fire_at:
            in_flight.append(FLIGHT_FRAMES)
            fire_at = None
        turned += turn_during(frame, 1)
        arrived = sum(1 for f in in_flight if f <= 1)
        in_flight = [f - 1 for f in in_flight if f > 1]
        for _ in range(arrived):
            angle = (180.0 - turned) % 360.0
            for other in pins:
                if abs(offset(angle, other)) < MIN_GAP_DEG - 1e-9:
                    return False
            pins.append(angle)
        if not targets and not in_flight and fire_at is None:
            return True
    return False

def difficulty(level):
    on_circle, to_shoot, speed, speed_toggle, direction_toggle = level
    return (on_circle + to_shoot) * speed / 60.0 + 3 * speed_toggle + 4 * direction_toggle


def png_width(path):
    with open(path, "rb") as png:
        header = png.read(24)
    return struct.unpack(">I", header[16:20])[0]


def main():
    problems = []
    pin_image = resource_path("tavroball.png")
    if os.path.exists(pin_image) and png_width(pin_image) != PIN_DIAMETER:
        problems.append("tavroball.png is %d wide; the levels are checked for %d" % (png_width(pin_image), PIN_DIAMETER))
    if len(LEVELS) < 50:
        problems.append("the game copies the first 50 levels: at least 50 are needed")
    for index, level in enumerate(LEVELS):
        problems += check_level(index, level)
    # Difficulty rises: each block of ten is harder on average than the one before.
    blocks = [LEVELS[i : i + 10] for i in range(0, len(LEVELS), 10)]
    averages = [sum(difficulty(lv) for lv in block) / len(block) for block in blocks]
    for earlier, later in zip(averages, averages[1:]):
        if later <= earlier:
            problems.append("difficulty does not rise block by block: %s" % averages)
            break
    if problems:
        sys.exit("make_levels:\n  " + "\n  ".join(problems))

    lines = [PLIST_HEAD, "<dict>\n\t<key>levels</key>\n\t<array>\n"]
    for level in LEVELS:
        lines.append("\t\t<string>%d,%d,%d,%d,%d</string>\n" % level)
    lines.append("\t</array>\n</dict>\n" + PLIST_TAIL)
    with open(resource_path("aalevels.plist"), "w", encoding="utf-8") as out:
        out.write("".join(lines))
    print("make_levels: %d levels (touch gap %.2f deg), block difficulty %s"
          % (len(LEVELS), MIN_GAP_DEG, ", ".join("%.1f" % a for a in averages)))


if __name__ == "__main__":
    main()
