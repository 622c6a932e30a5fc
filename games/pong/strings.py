"""Circle pong's texts: (key, English, Simplified Chinese)."""

TEXTS = [
    ("circleponghint1", "Tap to turn the paddle around.", "点击屏幕让挡板掉头。"),
    ("circleponghint2", "Keep the ball inside the ring!", "别让球飞出圆环！"),
]
