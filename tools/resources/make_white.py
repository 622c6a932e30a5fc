#!/usr/bin/env python3
"""Makes the plain white "white.png" that several games stretch as a nine-slice background."""

from common import ensure_pillow, resource_path

ensure_pillow()

from draw import Canvas  # noqa: E402


def white():
    c = Canvas(30, 30, (255, 255, 255, 255))
    c.save(resource_path("white.png"))


def main():
    white()
    print("make_white: white.png")


if __name__ == "__main__":
    main()
