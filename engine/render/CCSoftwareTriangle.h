// One triangle drawn straight into RGBA pixels on the CPU, row by row over the
// pixels it covers. SDL's software renderer tests every pixel of a textured
// triangle's bounding box and works out its texel with a division, so a large
// turned image costs it several times the pixels it shows; this walks only the
// covered spans and steps the texture point along them.
#ifndef ONETAP_ENGINE_RENDER_CCSOFTWARETRIANGLE_H
#define ONETAP_ENGINE_RENDER_CCSOFTWARETRIANGLE_H

#include "base/ccTypes.h"

NS_CC_BEGIN

/** RGBA pixels (bytes R, G, B, A), rows top first, pitch bytes apart. */
struct CCPixelRows {
    unsigned char* pixels;
    int w, h, pitch;
};

/** Pixels from (x0, y0) up to, not including, (x1, y1). */
struct CCPixelClip {
    int x0, y0, x1, y1;
};

/**
 * Draws the triangle abc (positions in target pixels, y down) into target within clip: the pixels
 * whose centres lie inside, each centre on a shared side going to exactly one of two triangles that
 * share it, so a quad drawn as two never blends its diagonal twice. Texels (straight alpha) are
 * picked nearest to the pixel centre, kept within the texels the triangle maps to, and multiplied by
 * the colour of a (the triangle is evenly coloured); without a texture the colour alone is drawn.
 * blend: source over, as SDL's blend mode; else the colour replaces what is below.
 */
void ccDrawTriangleInto(const CCPixelRows& target, const CCPixelClip& clip, const CCPixelRows* texture,
                        const ccV2F_C4B_T2F& a, const ccV2F_C4B_T2F& b, const ccV2F_C4B_T2F& c, bool blend);

NS_CC_END

#endif
