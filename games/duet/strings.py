"""The three-ball turner's texts: (key, English, Simplified Chinese)."""

TEXTS = [
    ("duethint1", "Hold the right side to turn clockwise", "按住右边，顺时针旋转"),
    ("duethint2", "Hold the left side to turn counter-clockwise", "按住左边，逆时针旋转"),
]
