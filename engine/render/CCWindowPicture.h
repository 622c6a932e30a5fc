// Where the frame lies in a window of another size: scaled uniformly into the largest rectangle of the
// frame's shape that fits, centred, with black bars around it.
#ifndef ONETAP_ENGINE_RENDER_CCWINDOWPICTURE_H
#define ONETAP_ENGINE_RENDER_CCWINDOWPICTURE_H

#include "base/CCPlatformMacros.h"

#include <vector>

NS_CC_BEGIN

/** A rectangle in window pixels, y down. */
struct WindowPictureRect {
    int x, y, w, h;

    bool operator==(const WindowPictureRect& other) const {
        return x == other.x && y == other.y && w == other.w && h == other.h;
    }
};

/**
 * The frame's place in a window of windowW x windowH pixels: the largest rectangle of the frame's shape
 * (at least one pixel each way) that fits, centred.
 */
WindowPictureRect windowPictureRect(int frameW, int frameH, int windowW, int windowH);

/**
 * The window point (x, y) in frame pixels, through the picture rectangle; true when it lies on the
 * picture, false on a bar (the point is mapped all the same).
 */
bool windowPointToFrame(const WindowPictureRect& picture, int frameW, int frameH, float& x, float& y);

/**
 * The window's picture from a frame (RGBA rows, top first): the frame scaled into its rectangle with
 * bilinear filtering sampled at pixel centres (as a GPU's linear filter with clamped edges), opaque
 * black elsewhere.
 */
void composeWindowPicture(const std::vector<unsigned char>& frame, int frameW, int frameH, int windowW,
                          int windowH, std::vector<unsigned char>& window);

NS_CC_END

#endif
