"""Lane cars' texts: (key, English, Simplified Chinese)."""

TEXTS = [
    ("carshint1", "Don't miss any blue circle!", "不要漏掉任何蓝色圆圈！"),
    ("carshint2", "Tap to change lanes. Dodge red!", "点击换道，躲开红色圆圈！"),
]
