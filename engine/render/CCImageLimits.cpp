#include "render/CCImageLimits.h"

#include <algorithm>
#include <cstring>

#include "base/ccMacros.h"
#include "render/CCRenderDevice.h"

NS_CC_BEGIN

namespace {

unsigned bigEndian16(const unsigned char* p) {
    return (unsigned)p[0] << 8 | p[1];
}

unsigned bigEndian32(const unsigned char* p) {
    return (unsigned)p[0] << 24 | (unsigned)p[1] << 16 | (unsigned)p[2] << 8 | p[3];
}

unsigned littleEndian16(const unsigned char* p) {
    return (unsigned)p[1] << 8 | p[0];
}

unsigned littleEndian24(const unsigned char* p) {
    return (unsigned)p[2] << 16 | (unsigned)p[1] << 8 | p[0];
}

// PNG: the signature, then the IHDR chunk, whose first fields are width and height.
bool readPngSize(const unsigned char* data, size_t length, int* width, int* height) {
    static const unsigned char s_signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (length < 24 || std::memcmp(data, s_signature, sizeof(s_signature)) != 0 ||
        std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    const unsigned w = bigEndian32(data + 16);
    const unsigned h = bigEndian32(data + 20);
    // NOTE: PNG sizes are at most 2^31 - 1; anything larger is clamped, which the budget refuses.
    *width = (int)std::min(w, 0x7fffffffu);
    *height = (int)std::min(h, 0x7fffffffu);
    return true;
}

bool isJpegFrameMarker(unsigned char marker) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// JPEG: walks the marker segments up to the first frame header (SOFn), which holds the size.
bool readJpegSize(const unsigned char* data, size_t length, int* width, int* height) {
    if (length < 4 || data[0] != 0xff || data[1] != 0xd8)
        return false;
    size_t at = 2;
    while (at + 4 <= length) {
        if (data[at] != 0xff)
            return false;
        const unsigned char marker = data[at + 1];
        if (marker == 0xff) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) { // markers without a length
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) // end of image or start of scan before any frame
            return false;
        const size_t segment = bigEndian16(data + at + 2);
        if (segment < 2)
            return false;
        if (isJpegFrameMarker(marker)) {
            if (at + 9 > length)
                return false;
            *height = (int)bigEndian16(data + at + 5);
            *width = (int)bigEndian16(data + at + 7);
            return true;
        }
        at += 2 + segment;
    }
    return false;
}

// WebP: a RIFF container whose first chunk is the lossy (VP8), lossless (VP8L) or extended
// (VP8X) header, each with the size in its own layout.
bool readWebpSize(const unsigned char* data, size_t length, int* width, int* height) {
    if (length < 30 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WEBP", 4) != 0)
        return false;
    const unsigned char* chunk = data + 12;
    const unsigned char* payload = chunk + 8;
    if (std::memcmp(chunk, "VP8 ", 4) == 0) {
        if (payload[3] != 0x9d || payload[4] != 0x01 || payload[5] != 0x2a)
            return false;
        *width = (int)(littleEndian16(payload + 6) & 0x3fff);
        *height = (int)(littleEndian16(payload + 8) & 0x3fff);
        return true;
    }
    if (std::memcmp(chunk, "VP8L", 4) == 0) {
        if (payload[0] != 0x2f)
            return false;
        const unsigned bits =
            payload[1] | (unsigned)payload[2] << 8 | (unsigned)payload[3] << 16 | (unsigned)payload[4] << 24;
        *width = (int)(bits & 0x3fff) + 1;
        *height = (int)((bits >> 14) & 0x3fff) + 1;
        return true;
    }
    if (std::memcmp(chunk, "VP8X", 4) == 0) {
        *width = (int)littleEndian24(payload + 4) + 1;
        *height = (int)littleEndian24(payload + 7) + 1;
        return true;
    }
    return false;
}

} // namespace

bool ccReadImageHeaderSize(const unsigned char* data, size_t length, int* width, int* height) {
    if (!data || !width || !height)
        return false;
    return readPngSize(data, length, width, height) || readJpegSize(data, length, width, height) ||
           readWebpSize(data, length, width, height);
}

int ccImageMaxSide() {
    CCRenderDevice* device = CCRenderDevice::current();
    const int deviceSide = device ? device->getMaxTextureSide() : 0;
    return deviceSide > 0 ? std::min(deviceSide, kCCImageMaxSide) : kCCImageMaxSide;
}

bool ccImageWithinBudget(long long width, long long height) {
    const int maxSide = ccImageMaxSide();
    return width >= 1 && height >= 1 && width <= maxSide && height <= maxSide &&
           width * height <= kCCImageMaxPixels;
}

bool ccImageFitsBudget(long long width, long long height, const char* nameForLog) {
    if (!ccImageWithinBudget(width, height)) {
        const int maxSide = ccImageMaxSide();
        CCLOG("CCImage: image \"%s\" refused: %lldx%lld is beyond the limit of %d pixels a side and %lld "
              "pixels",
              nameForLog ? nameForLog : "", width, height, maxSide, kCCImageMaxPixels);
        return false;
    }
    return true;
}

NS_CC_END
