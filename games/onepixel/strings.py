"""The one-pixel game's texts: (key, English, Simplified Chinese)."""

TEXTS = [
    ("onepixelhintc", "Tap the dot as often as you can in 15 seconds.", "15秒内尽可能多地点中黑点。"),
    ("onepixelhint1", "Miss it once and the game is over!", "点偏一次游戏就结束！"),
]
