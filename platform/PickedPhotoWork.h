// The worker's part of a picked photo's hand-over, apart from the application delegate: the photo read
// and turned upright, the copy that is shown, "test.png" and the JPEG the face analysis sends. Each step
// looks at a stop flag, so that quitting never waits for a photo.
#ifndef ONETAP_PLATFORM_PICKEDPHOTOWORK_H
#define ONETAP_PLATFORM_PICKEDPHOTOWORK_H

#include <memory>
#include <string>

#include "platform/PhotoDecode.h"
#include "platform/PhotoImage.h"
#include "platform/PlatformServices.h"

namespace cocos2d {
class CCImage;
}

/**
 * A picked photo made ready off the main thread: the upright working photo (for "test.png" and the face
 * analysis), its size, and the smaller copy that is shown, which its texture is made of.
 */
struct PreparedPhoto {
    std::shared_ptr<const PhotoImage> upright; // NULL when a step failed
    int width = 0;                             // of the upright photo
    int height = 0;                            // of the upright photo
    std::shared_ptr<cocos2d::CCImage> display; // NULL when a step failed (logged)
    PhotoProblem problem;                      // why the picked file cannot be used, when it cannot
    std::string fileName;                      // the picked file's name, without its folder
};

/**
 * The picked photo read from its file when the picker gave one (the problem kept when it cannot be
 * used; Stopped once stop is set), redrawn upright within the working size, and its shown copy made.
 * display is NULL (logged) when any step fails.
 */
PreparedPhoto preparePickedPhoto(PickedPhoto photo, const PhotoStop* stop);

/**
 * Writes the upright photo as "test.png" in folder (ending in '/'), atomically; false (logged) on
 * failure. Once stop is set it gives up: "test.png" stays as it was and no temporary file is left.
 */
bool writeSavedPhoto(const PhotoImage& upright, const std::string& folder, const PhotoStop* stop);

/** The upright photo as the JPEG the face analysis sends; empty on failure or once stop is set. */
std::string analysisJpeg(const PhotoImage& upright, const PhotoStop* stop);

#endif
