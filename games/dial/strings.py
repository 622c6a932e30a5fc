"""The dial game's texts: (key, English, Simplified Chinese)."""

TEXTS = [
    ("dialhint", "Tap when the ball is over\nthe sector of its number!", "当小球转到\n与它数字相同的区域时点击！"),
]
