"""Sprite-frame sheets and animation lists for the engine's caches: frames pasted side by side into one
image, the frame list ("frames" + "metadata", format 2) and the animation list ("animations", each a
delay and its frame names)."""

from PIL import Image

from common import PLIST_HEAD, PLIST_TAIL, resource_path


def write_frame_sheet(image_name, plist_name, frames):
    """frames: [(frame name, PIL image)], all of one size, pasted left to right into image_name."""
    width, height = frames[0][1].size
    sheet = Image.new("RGBA", (width * len(frames), height), (0, 0, 0, 0))
    entries = []
    for i, (name, image) in enumerate(frames):
        sheet.paste(image, (i * width, 0))
        entries.append(
            "\t\t<key>%s</key>\n\t\t<dict>\n"
            "\t\t\t<key>frame</key><string>{{%d,0},{%d,%d}}</string>\n"
            "\t\t\t<key>offset</key><string>{0,0}</string>\n"
            "\t\t\t<key>rotated</key><false/>\n"
            "\t\t\t<key>sourceSize</key><string>{%d,%d}</string>\n"
            "\t\t</dict>\n" % (name, i * width, width, height, width, height))
    sheet.save(resource_path(image_name), optimize=True)
    with open(resource_path(plist_name), "w") as out:
        out.write(PLIST_HEAD + "<dict>\n\t<key>frames</key>\n\t<dict>\n" + "".join(entries) + "\t</dict>\n"
                  "\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key><integer>2</integer>\n"
                  "\t\t<key>textureFileName</key><string>%s</string>\n\t</dict>\n</dict>\n" % image_name
                  + PLIST_TAIL)


def write_animations(plist_name, animations):
    """animations: [(animation name, delay per frame in seconds, [frame names])]."""
    body = ""
    for name, delay, frame_names in animations:
        frame_list = "".join("\t\t\t\t<string>%s</string>\n" % frame for frame in frame_names)
        body += ("\t\t<key>%s</key>\n\t\t<dict>\n\t\t\t<key>delay</key><real>%g</real>\n"
                 "\t\t\t<key>frames</key>\n\t\t\t<array>\n%s\t\t\t</array>\n\t\t</dict>\n" % (name, delay, frame_list))
    with open(resource_path(plist_name), "w") as out:
        out.write(PLIST_HEAD + "<dict>\n\t<key>animations</key>\n\t<dict>\n" + body + "\t</dict>\n</dict>\n"
                  + PLIST_TAIL)
