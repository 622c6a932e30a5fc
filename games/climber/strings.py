"""The climber's texts: (key, English, Simplified Chinese)."""

TEXTS = [
    ("timedesc", "Time", "时间"),
    ("mode5hint", "Pass 16 rows as fast as you can!\nTap to fly up.", "用最短的时间穿过16层！\n点击屏幕向上飞。"),
    ("mode6hint", "Pass as many rows as you can\nin 15 seconds! Tap to fly up.", "15秒内穿过尽可能多的层！\n点击屏幕向上飞。"),
]
