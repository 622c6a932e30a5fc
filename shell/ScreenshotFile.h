// The share screenshot, "screenshot.png" in the writable folder: written in full or not at all, and
// kept in memory as this run last wrote it, so the share that follows neither reads nor decodes it.
#ifndef ONETAP_SHELL_SCREENSHOTFILE_H
#define ONETAP_SHELL_SCREENSHOTFILE_H

#include <memory>
#include <string>

namespace cocos2d {
class CCImage;
}

/** The screenshot's name in the writable folder. */
extern const char* const kScreenshotFileName;

/** The screenshot's path: the writable folder and kScreenshotFileName. */
std::string screenshotFilePath();

/** A screenshot as its file's bytes and as the pixels those bytes decode to. */
struct ScreenshotImage {
    std::string png;                          // the file's bytes; "" without an image
    std::shared_ptr<cocos2d::CCImage> pixels; // RGBA, opaque as the file is; NULL without an image
};

/**
 * Writes captured as the screenshot file, without its alpha channel. A failed write (a full disk, a
 * file-size limit) leaves no file, no temporary and one log line, and gives false. On success the image
 * is kept as the file's contents for readScreenshotFile.
 */
bool writeScreenshotFile(cocos2d::CCImage* captured);

/** Removes the screenshot file and forgets the kept image. */
void removeScreenshotFile();

/**
 * The screenshot file's image: the one this run wrote while the file is still that one (same file,
 * size and change time), else the file read and decoded. Empty when the file is missing or is not an
 * image (the latter logged).
 */
ScreenshotImage readScreenshotFile();

#endif
