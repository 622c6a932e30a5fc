/*
 * Implements a texture that keeps its pixels in CPU memory as RGBA8888 and pairs them with a
 * device texture owned through the SDL render device. Every init path goes through resetPixels,
 * which drops any device texture, sizes the pixel buffer and bumps the content version; changing
 * the filtering also bumps the version. setDeviceTexture stores the handle, the device serial, and
 * the content version the device texture was made from. Each texture gets its name from a counter
 * that starts at 1.
 */
#include "render/CCTexture2D.h"

#include "base/ccMacros.h"
#include "render/CCImage.h"
#include "render/CCSDLRenderDevice.h"

#include <cstdio>
#include <cstring>

NS_CC_BEGIN

namespace {
unsigned int s_nextTextureName = 1;
}

CCTexture2D::CCTexture2D()
    : m_uPixelsWide(0), m_uPixelsHigh(0), m_tContentSize(0, 0), m_bHasPremultipliedAlpha(false),
      m_bAntiAlias(true), m_bRenderTarget(false), m_uName(s_nextTextureName++), m_uContentVersion(1),
      m_pDeviceTexture(NULL), m_uDeviceSerial(0), m_uDeviceVersion(0) {}

CCTexture2D::~CCTexture2D() {
    releaseDeviceTexture();
}

// Without source pixels the buffer is zero-filled at 4 bytes per pixel. Casting to size_t makes
// the w * h * 4 product computed as size_t instead of unsigned int.
void CCTexture2D::resetPixels(unsigned int w, unsigned int h, const unsigned char* rgba) {
    releaseDeviceTexture();
    m_uPixelsWide = w;
    m_uPixelsHigh = h;
    m_tContentSize = CCSize((float)w, (float)h);
    if (rgba) {
        m_pixels.assign(rgba, rgba + (size_t)w * h * 4);
    } else {
        m_pixels.assign((size_t)w * h * 4, 0);
    }
    // Any reset turns a render target back into a plain texture.
    m_bRenderTarget = false;
    ++m_uContentVersion;
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                               unsigned int pixelsHigh, const CCSize& /*contentSize*/) {
    // The contentSize argument is ignored; the content size always equals the pixel size.
    if (!data || pixelsWide == 0 || pixelsHigh == 0) {
        CCLOG("CCTexture2D: initWithData without pixels");
        return false;
    }
    if (pixelFormat != kCCTexture2DPixelFormat_RGBA8888 && pixelFormat != kCCTexture2DPixelFormat_RGB888 &&
        pixelFormat != kCCTexture2DPixelFormat_A8) {
        CCLOG("CCTexture2D: pixel format %d is not supported", (int)pixelFormat);
        return false;
    }
    const unsigned char* src = static_cast<const unsigned char*>(data);
    // RGBA8888 is copied in directly; the other formats start from a zeroed buffer and are
    // expanded in the switch.
    resetPixels(pixelsWide, pixelsHigh, pixelFormat == kCCTexture2DPixelFormat_RGBA8888 ? src : NULL);
    unsigned char* dst = m_pixels.data();
    size_t count = (size_t)pixelsWide * pixelsHigh;
    switch (pixelFormat) {
    case kCCTexture2DPixelFormat_RGBA8888:
        break;
    case kCCTexture2DPixelFormat_RGB888:
        // RGB888: each 3-byte pixel becomes 4 bytes with alpha 255, e.g. (10, 20, 30) becomes (10,
        // 20, 30, 255).
        for (size_t i = 0; i < count; ++i, src += 3, dst += 4) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = 255;
        }
        break;
    default: // A8
        // A8: white with the source byte as alpha, e.g. 128 becomes (255, 255, 255, 128).
        for (size_t i = 0; i < count; ++i, ++src, dst += 4) {
            dst[0] = dst[1] = dst[2] = 255;
            dst[3] = *src;
        }
        break;
    }
    m_bHasPremultipliedAlpha = false;
    return true;
}

bool CCTexture2D::initWithImage(CCImage* uiImage) {
    if (!uiImage || !uiImage->getData() || uiImage->getWidth() == 0 || uiImage->getHeight() == 0) {
        CCLOG("CCTexture2D: initWithImage without an image");
        return false;
    }
    resetPixels(uiImage->getWidth(), uiImage->getHeight(), uiImage->getData());
    m_bHasPremultipliedAlpha = uiImage->isPremultipliedAlpha();
    return true;
}

bool CCTexture2D::initByTakingImage(CCImage* uiImage) {
    if (!uiImage || !uiImage->getData() || uiImage->getWidth() == 0 || uiImage->getHeight() == 0) {
        CCLOG("CCTexture2D: initByTakingImage without an image");
        return false;
    }
    // resetPixels(0, 0) drops the device texture, empties the buffer and bumps the version. The
    // size is then set here, and swapData exchanges the image's buffer with the empty one instead
    // of copying it.
    resetPixels(0, 0);
    m_uPixelsWide = uiImage->getWidth();
    m_uPixelsHigh = uiImage->getHeight();
    m_tContentSize = CCSize((float)m_uPixelsWide, (float)m_uPixelsHigh);
    m_bHasPremultipliedAlpha = uiImage->isPremultipliedAlpha();
    uiImage->swapData(m_pixels);
    return true;
}

bool CCTexture2D::initAsRenderTarget(unsigned int pixelsWide, unsigned int pixelsHigh) {
    if (pixelsWide == 0 || pixelsHigh == 0) {
        CCLOG("CCTexture2D: render target of size %ux%u", pixelsWide, pixelsHigh);
        return false;
    }
    resetPixels(pixelsWide, pixelsHigh);
    // A render target keeps no CPU pixels; only its size and flag remain.
    m_pixels.clear();
    m_bRenderTarget = true;
    m_bHasPremultipliedAlpha = false;
    return true;
}

void CCTexture2D::setAntiAliasTexParameters() {
    // The version is bumped only when the filtering setting actually flips.
    if (!m_bAntiAlias) {
        m_bAntiAlias = true;
        ++m_uContentVersion;
    }
}

void CCTexture2D::setAliasTexParameters() {
    if (m_bAntiAlias) {
        m_bAntiAlias = false;
        ++m_uContentVersion;
    }
}

const char* CCTexture2D::description() {
    // The static buffer is overwritten by every call on any texture.
    static char text[96];
    std::snprintf(text, sizeof(text), "<CCTexture2D | Name = %u | Dimensions = %u x %u>", m_uName,
                  m_uPixelsWide, m_uPixelsHigh);
    return text;
}

void CCTexture2D::setDeviceTexture(unsigned int deviceSerial, void* handle) {
    // A different handle releases the current one first; passing the same handle only refreshes
    // the serial and the version.
    if (handle != m_pDeviceTexture) {
        releaseDeviceTexture();
    }
    m_pDeviceTexture = handle;
    m_uDeviceSerial = deviceSerial;
    m_uDeviceVersion = m_uContentVersion;
}

void CCTexture2D::releaseDeviceTexture() {
    if (m_pDeviceTexture) {
        // The handle is destroyed through the device under the serial it was recorded with; both
        // fields are then reset.
        CCSDLRenderDevice::destroyDeviceTexture(m_uDeviceSerial, m_pDeviceTexture);
        m_pDeviceTexture = NULL;
        m_uDeviceSerial = 0;
    }
}

NS_CC_END
