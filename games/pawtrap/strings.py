"""The grid trap's texts: (key, English, Simplified Chinese)."""

TEXTS = [
    ("pawtrap_desc", "Block the pots. Trap the runner!", "点击堵住花盆，围住小家伙！"),
    ("pawtrap_stepsyoumade", "Steps", "步数"),
]
