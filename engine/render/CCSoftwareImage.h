// An upright image (its texture axes along the screen's) drawn scaled, tinted and blended straight
// into RGBA pixels on the CPU, only where it meets the clip: an image far larger than the frame
// costs what the frame shows of it. SDL's software renderer scales such an image whole into a
// scratch image first, and picks the nearest texel even where GL would filter.
#ifndef ONETAP_ENGINE_RENDER_CCSOFTWAREIMAGE_H
#define ONETAP_ENGINE_RENDER_CCSOFTWAREIMAGE_H

#include "render/CCSoftwareTriangle.h"

NS_CC_BEGIN

/** Where an upright image lands and which texels it shows. */
struct CCUprightImage {
    float left, top, right, bottom; // target pixels, y down
    float u0, v0, u1, v1;           // texture point (texels) at the left, top, right and bottom edges;
                                    // u1 < u0 or v1 < v0 when flipped
    ccColor4B tint;                 // the texels (straight alpha) are multiplied by it
    bool smooth; // each pixel blends the four texels around its point, as a filtering GPU does;
                 // else it takes the nearest one
};

/**
 * Draws image from texture into target within clip: the pixels whose centres lie inside, each
 * reading only texels between the image's edges. blend: source over, as SDL's blend mode; else the
 * colour replaces what is below.
 */
void ccDrawUprightImageInto(const CCPixelRows& target, const CCPixelClip& clip, const CCPixelRows& texture,
                            const CCUprightImage& image, bool blend);

NS_CC_END

#endif
