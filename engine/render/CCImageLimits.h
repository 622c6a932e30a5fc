// What CCImage accepts before it decodes anything: the size an encoded image declares in its
// header, checked against a fixed budget, so a damaged or hostile file (a huge declared size, a
// small file that inflates to a huge image) is refused in a few microseconds instead of being
// decoded into gigabytes.
#ifndef ONETAP_ENGINE_RENDER_CCIMAGELIMITS_H
#define ONETAP_ENGINE_RENDER_CCIMAGELIMITS_H

#include <cstddef>

#include "base/CCPlatformMacros.h"

NS_CC_BEGIN

/** Most pixels one image may hold: 4096 x 4096 (64 MB as RGBA), room for a phone photo. */
const long long kCCImageMaxPixels = 4096LL * 4096LL;
/** Longest side one image may have when no render device says less. */
const int kCCImageMaxSide = 8192;
/**
 * Largest encoded image (file or buffer) that is read at all. The pixel budget bounds what an image
 * may decode to; this bounds the bytes read before its header is even seen. It is the RGBA size of the
 * largest image the pixel budget takes (4096 x 4096 x 4): an image within the budget, stored by any
 * compressing encoder (a phone photo as JPEG is a few MB), is well below it, so no image that could
 * decode is refused for its bytes, while a huge or endless file is never read past it.
 */
const size_t kCCImageMaxEncodedBytes = 64u * 1024u * 1024u;

/**
 * Reads the width and height a PNG, JPEG or WebP image declares in its header. False when the
 * bytes are not one of those formats or the header is cut short; width and height are then left
 * alone.
 */
bool ccReadImageHeaderSize(const unsigned char* data, size_t length, int* width, int* height);

/** The longest side an image may have: kCCImageMaxSide, or less when the current render device's
 *  largest texture is smaller. */
int ccImageMaxSide();

/**
 * True when an image of width x height fits the budget: both sides at least 1, neither side over
 * ccImageMaxSide(), at most kCCImageMaxPixels pixels.
 */
bool ccImageWithinBudget(long long width, long long height);

/** ccImageWithinBudget, with one log line naming the image when it does not fit. */
bool ccImageFitsBudget(long long width, long long height, const char* nameForLog);

NS_CC_END

#endif
