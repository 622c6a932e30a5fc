"""Colour match's texts: (key, English, Simplified Chinese)."""

TEXTS = [
    ("matchcolorhint", "Tap to shift the row.\nCatch each colour on its own!", "点击移动色块，\n用相同颜色接住！"),
]
