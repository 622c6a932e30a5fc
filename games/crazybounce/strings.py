"""The heptagon bounce's texts: (key, English, Simplified Chinese)."""

TEXTS = [
    ("crazybouncehint", "Tap to turn the figure.\nLand the ball on its own colour!",
     "点击旋转七边形，\n让小球落在同色的边上！"),
]
