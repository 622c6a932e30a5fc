"""The pin game's texts: (key, English, Simplified Chinese)."""

TEXTS = [
    ("aanext", "Next Level", "下一关"),
    ("aaretry", "Try Again", "再试一次"),
    ("aahint1", "Tap to shoot a pin.\nDon't let pins touch!", "点击屏幕把针射到圆上，\n别让针碰到一起！"),
]
