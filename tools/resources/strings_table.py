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
]

# The desktop overlays drawn above the game: share sheet, advertisement, photo picker, leaderboard, alerts.
# %s stands for a folder, %d for a number; the platform fills them in order.
OVERLAY_TEXTS = [
    ("overlaycancel", "Cancel", "取消"),
    ("overlayclose", "Close", "关闭"),
    ("overlaydone", "Done", "完成"),
    ("sharetimeline", "Timeline", "好友动态"),
    ("sharechat", "Chat", "聊天"),
    ("adtitle", "Advertisement", "广告"),
    ("adbannernetwork", "A simulated full-screen ad of the banner network.", "横幅广告网络的模拟全屏广告。"),
    ("adsecondnetwork", "A simulated full-screen ad of the second network.", "第二广告网络的模拟全屏广告。"),
    ("pickertitle", "Choose a photo", "选择一张照片"),
    ("pickerfrom", "From %s, or drop an image file on the window.", "来自 %s，也可以把图片文件拖到窗口上。"),
    ("pickerempty", "No pictures in %s. Drop an image file on the window.", "%s 里没有图片。可以把图片文件拖到窗口上。"),
    ("pickerunreadable", "Cannot read the folder %s. Drop an image file on the window.",
     "无法读取文件夹 %s。可以把图片文件拖到窗口上。"),
    ("pickerpage", "Page %d of %d", "第 %d 页，共 %d 页"),
    ("pickerprevious", "Previous", "上一页"),
    ("pickernext", "Next", "下一页"),
    ("leaderboardtitle", "Leaderboard", "排行榜"),
    ("leaderboardbest", "Your best: %d", "你的最佳成绩：%d"),
    ("achievementstitle", "Achievements", "成就"),
    ("nofaceservice", "Face analysis is not set up on this computer.", "这台电脑上还没有设置人脸分析服务。"),
    ("facerequestfailed", "The face analysis could not be reached or did not answer. Please try again later.",
     "无法连接人脸分析服务，或服务没有回应。请稍后再试。"),
    # A picked photo that cannot be used: %s is the file's name.
    ("photounreadable", "%s cannot be read.", "无法读取 %s。"),
    ("photogone", "%s is no longer there: it was moved or deleted.", "%s 已经不在了：它被移动或删除了。"),
    ("photoanimated", "%s is an animated image: only still photos can be used.",
     "%s 是动图：只能使用静态照片。"),
    ("photoempty", "%s is empty.", "%s 是空文件。"),
    ("photofiletoolarge", "%s is larger than %d MB.", "%s 超过了 %d MB。"),
    ("photonotimage", "%s is not a PNG, JPEG or WebP image.", "%s 不是 PNG、JPEG 或 WebP 图片。"),
    ("phototoolarge", "%s is %d x %d pixels: a photo can have at most %d megapixels and %d pixels on a side.",
     "%s 有 %d x %d 像素：照片最多 %d 百万像素，每边最多 %d 像素。"),
    ("photocutshort", "%s is cut short: the image in it is not whole.", "%s 不完整：图片数据被截断了。"),
    ("photodamaged", "%s is damaged and cannot be shown.", "%s 已损坏，无法显示。"),
]

# Every game adds its own rows in games/<name>/strings.py (a TEXTS list), picked up by make_strings.py.
TEXTS = SHELL_TEXTS + OVERLAY_TEXTS
