"""The tree chopping game's texts: (key, English, Simplified Chinese)."""

TEXTS = [
    ("choplahint1", "Tap left or right to chop!\nMind the branches!", "点击左边或右边砍树！\n小心树枝！"),
]
