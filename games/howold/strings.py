"""The face-age game's texts: (key, English, Simplified Chinese)."""

TEXTS = [
    ("pickphoto", "Pick a Photo", "选择照片"),
    ("takephoto", "Take a Photo", "拍照"),
    ("shareage", "Share", "分享"),
    ("rateus", "Rate Us", "给个好评"),
    ("waitingtext", "Reading the faces...", "正在分析面孔……"),
    ("noface", "No face was found in this photo.", "这张照片里没有找到人脸。"),
]
