"""The hexagon puzzle's texts: (key, English, Simplified Chinese)."""

TEXTS = [
    ("hexhint1", "Drag the pieces onto the board.\nFill a line to clear it!", "把方块拖到棋盘上，\n填满一条线就能消除！"),
]
