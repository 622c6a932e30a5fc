"""The swing flyer's texts: (key, English, Simplified Chinese)."""

TEXTS = [
    ("propnelshint1", "Tap to turn the flyer around.\nSlip through every gap!", "点击屏幕让飞行员掉头，\n穿过每一个缺口！"),
]
