"""Shared paths, design constants and drawing helpers for the resource makers."""

import os
import sys

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
REPO_DIR = os.path.dirname(os.path.dirname(TOOLS_DIR))
RESOURCE_DIR = os.path.join(REPO_DIR, "resources")

# Pin game geometry, in design units at 750 x 1334.
RING_RADIUS = 325  # distance of every pin from the circle's centre
PIN_DIAMETER = 50  # width of "tavroball.png"; the game's pin radius is half of it
BIG_CIRCLE_DIAMETER = 240
SPOKE_WIDTH = 4

# Palette: strong colours that read well on light backgrounds.
NAVY = (34, 45, 80)
CORAL = (236, 78, 70)
CORAL_DARK = (196, 52, 48)
SKY = (58, 134, 214)
SKY_DARK = (40, 104, 178)
GOLD = (255, 190, 30)
GOLD_DARK = (222, 148, 0)
GREEN = (52, 186, 104)
GREEN_DARK = (34, 146, 78)
CREAM = (249, 244, 233)
PALE_YELLOW = (255, 243, 184)
WHITE = (255, 255, 255)
GREY_LINE = (140, 150, 166)

BOLD_FONT = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"


def ensure_pillow():
    """Re-run the current script with the system interpreter when Pillow is missing here."""
    try:
        import PIL  # noqa: F401
    except ImportError:
        system_python = "/usr/bin/python3"
        if os.path.realpath(sys.executable) != os.path.realpath(system_python) and os.path.exists(system_python):
            os.execv(system_python, [system_python] + sys.argv)
        sys.exit("Pillow is needed: apt-get install python3-pil")


def resource_path(name):
    os.makedirs(RESOURCE_DIR, exist_ok=True)
    return os.path.join(RESOURCE_DIR, name)


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


PLIST_HEAD = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
    '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
    '<plist version="1.0">\n'
)
PLIST_TAIL = "</plist>\n"
