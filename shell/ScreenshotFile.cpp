#include "shell/ScreenshotFile.h"

#include <sys/stat.h>

#include <cstdio>

#include "base/CCFileWrite.h"
#include "cocos2d.h"
#include "render/CCImageEncode.h"

USING_NS_CC;

const char* const kScreenshotFileName = "screenshot.png";

namespace {

// A screenshot is a few megabytes at most; anything much larger is not ours.
const size_t s_maxScreenshotBytes = 64 * 1024 * 1024;

// What tells one file from another at the same path: a rename brings a new inode, a rewrite in place a
// new change time.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    struct timespec changed = {0, 0};

    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

bool identify(const std::string& path, FileIdentity* identity) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        return false;
    identity->device = status.st_dev;
    identity->inode = status.st_ino;
    identity->size = status.st_size;
    identity->changed = status.st_ctim;
    return true;
}

// The screenshot this run last wrote, and the file it went to.
ScreenshotImage s_written;
FileIdentity s_writtenFile;

std::shared_ptr<CCImage> shared(CCImage* image) {
    return std::shared_ptr<CCImage>(image, [](CCImage* owned) { owned->release(); });
}

} // namespace

std::string screenshotFilePath() {
    return CCFileUtils::sharedFileUtils()->getWritablePath() + kScreenshotFileName;
}

bool writeScreenshotFile(CCImage* captured) {
    removeScreenshotFile();
    const std::string path = screenshotFilePath();
    ScreenshotImage written;
    std::string why;
    if (!captured || !ccEncodeImage(captured, path.c_str(), true, written.png)) {
        CCLOG("saveScreenshot: the screen could not be encoded; no screenshot");
        return false;
    }
    if (!ccReplaceFile(path, written.png, &why)) {
        CCLOG("saveScreenshot: %s not written (%s); no screenshot", kScreenshotFileName, why.c_str());
        return false;
    }
    // NOTE: the file holds no alpha channel, so what it decodes to is the captured colours, opaque.
    CCImage* pixels = new CCImage();
    if (pixels->initWithImageData(captured->getData(), captured->getDataLen(), CCImage::kFmtRawData,
                                  captured->getWidth(), captured->getHeight())) {
        unsigned char* rgba = pixels->getData();
        for (int i = 3; i < pixels->getDataLen(); i += 4)
            rgba[i] = 255;
        written.pixels = shared(pixels);
    } else {
        pixels->release();
    }
    if (written.pixels && identify(path, &s_writtenFile))
        s_written = written;
    return true;
}

void removeScreenshotFile() {
    s_written = ScreenshotImage();
    std::remove(screenshotFilePath().c_str());
}

ScreenshotImage readScreenshotFile() {
    const std::string path = screenshotFilePath();
    FileIdentity file;
    if (!identify(path, &file))
        return ScreenshotImage();
    if (s_written.pixels && file == s_writtenFile)
        return s_written;
    ScreenshotImage read;
    if (ccReadRegularFile(path, s_maxScreenshotBytes, read.png) != CCFileReadStatus::Read)
        return ScreenshotImage();
    CCImage* pixels = new CCImage();
    if (read.png.empty() || !pixels->initWithImageData(&read.png[0], static_cast<int>(read.png.size()))) {
        pixels->release();
        CCLOG("share: %s is not an image; shared without one", kScreenshotFileName);
        return ScreenshotImage();
    }
    read.pixels = shared(pixels);
    return read;
}
