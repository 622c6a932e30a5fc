"""The game's texts: one row per key, (key, English, Simplified Chinese).

A game keeps its texts in games/<name>/strings.py (a list TEXTS of the same rows); then run
`python3 tools/resources/make_all.py` (or make_strings.py alone).
A line break inside a text is written as \\n. Format specifiers such as %d
must appear the same way in both languages; the maker checks that.
"""

# Shell: result panel, message box, sharing.
SHELL_TEXTS = [
    ("appname", "One Tap", "轻轻一点"),
    ("best", "Best", "最佳"),
    ("fail", "Oops!", "失败了"),
    ("restart", "Play Again", "再玩一次"),
    ("share", "Share", "分享"),
    ("backhome", "Home", "回到首页"),
    ("nowayavailable", "No room for any piece!", "没有地方可以放了！"),
    ("unlocktitle2", "Rate this game to\nunlock every level!", "给游戏评个分，\n就能解锁全部关卡！"),
    ("rateok", "Rate", "去评分"),
    ("ratecancel", "Later", "以后再说"),
    ("shareok", "OK", "好的"),
    ("ratedesc", "Enjoying One Tap?\nPlease rate it. Thanks!", "喜欢这个游戏吗？\n给个好评吧，谢谢！"),
    ("ratedesc_howold", "Did we guess right?\nPlease rate us. Thanks!", "猜得准吗？\n给个好评吧，谢谢！"),
    ("hintshare", "Share with friends\nand see who does best!", "分享给好友，\n看看谁更厉害！"),
    ("hintshare_howold", "Share your result\nwith your friends!", "把结果分享给好友，\n让他们也来试试！"),
    ("sharetext", "My best in One Tap is %d. Can you beat it?", "我在「轻轻一点」的最好成绩是%d，你能超过我吗？"),
    ("sharetexthowold", "Guess how old I look! Try it in One Tap.", "猜猜我看起来几岁？快来「轻轻一点」试试！"),
    ("nofaceservice", "Face analysis is not set up on this computer.", "本机未设置人脸分析。"),
]

# Every game adds its own rows in games/<name>/strings.py (a TEXTS list), picked up by make_strings.py.
TEXTS = SHELL_TEXTS
