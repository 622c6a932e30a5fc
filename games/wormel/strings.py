"""The worm game's texts: (key, English, Simplified Chinese)."""

TEXTS = [
    ("wormelhint", "Tap when the worm's head\nis over the next log!", "当虫子的头到达下一根木头时\n点击屏幕！"),
]
