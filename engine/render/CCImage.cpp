#include "render/CCImage.h"

#include "base/CCFileRead.h"
#include "base/CCFileUtils.h"
#include "base/CCFileWrite.h"
#include "base/ccMacros.h"
#include "render/CCImageEncode.h"
#include "render/CCImageLimits.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

NS_CC_BEGIN

namespace {

// Premultiplies count RGBA pixels in place.
void premultiplyPixels(unsigned char* p, size_t count) {
    for (size_t i = 0; i < count * 4; i += 4) {
        const unsigned a = p[i + 3];
        if (a != 255) {
            p[i] = (unsigned char)((p[i] * a + 127) / 255);
            p[i + 1] = (unsigned char)((p[i + 1] * a + 127) / 255);
            p[i + 2] = (unsigned char)((p[i + 2] * a + 127) / 255);
        }
    }
}

// Decodes a PNG straight into rgba (libpng's own RGBA output, no intermediate
// surface); false when libpng cannot, and then SDL_image tries and says why.
bool decodePngInto(const void* data, size_t len, int width, int height, ccPixelBytes& rgba, bool* hasAlpha) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, len)) {
        return false;
    }
    if ((int)image.width != width || (int)image.height != height) {
        png_image_free(&image);
        return false;
    }
    *hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image)); // not zeroed: the decode writes every byte
    if (!png_image_finish_read(&image, NULL, rgba.data(), 0, NULL)) {
        rgba.clear();
        return false;
    }
    return true;
}

// True when the decoded surface carries transparency: an alpha channel, a
// colour key, or a palette entry that is not opaque.
bool surfaceHasAlpha(SDL_Surface* surface) {
    if (SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || SDL_HasColorKey(surface)) {
        return true;
    }
    SDL_Palette* palette = surface->format->palette;
    if (palette) {
        for (int i = 0; i < palette->ncolors; ++i) {
            if (palette->colors[i].a != 255) {
                return true;
            }
        }
    }
    return false;
}

// The size the encoded image declares, checked against the budget before anything is decoded,
// so decoding never allocates more than the budget allows.
bool declaredSizeFitsBudget(const void* data, size_t len, const char* nameForLog, int* width, int* height) {
    if (len > kCCImageMaxEncodedBytes) {
        CCLOG("CCImage: image \"%s\" refused: %zu encoded bytes", nameForLog, len);
        return false;
    }
    if (!ccReadImageHeaderSize(static_cast<const unsigned char*>(data), len, width, height)) {
        CCLOG("CCImage: \"%s\" is not a PNG, JPEG or WebP image", nameForLog);
        return false;
    }
    return ccImageFitsBudget(*width, *height, nameForLog);
}

} // namespace

CCImage::CCImage() : m_nWidth(0), m_nHeight(0), m_bHasAlpha(false), m_bPreMulti(false) {}

CCImage::~CCImage() {}

bool CCImage::initWithImageFile(const char* strPath, EImageFormat imageType) {
    if (!strPath || !*strPath) {
        CCLOG("CCImage: empty image file name");
        return false;
    }
    std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(strPath);
    return initWithImageFileThreadSafe(fullPath.c_str(), imageType);
}

bool CCImage::initWithImageFileThreadSafe(const char* fullpath, EImageFormat /*imageType*/) {
    // NOTE: the same reader as every other resource: a FIFO, a device or a file past the encoded
    // bound is refused before a byte is read, so no image can hang or balloon a load.
    std::string bytes;
    const CCFileReadStatus status =
        fullpath ? ccReadRegularFile(fullpath, kCCImageMaxEncodedBytes, bytes) : CCFileReadStatus::Missing;
    if (status != CCFileReadStatus::Read || bytes.empty()) {
        CCLOG("CCImage: cannot read image file \"%s\": %s", fullpath ? fullpath : "",
              status == CCFileReadStatus::Read ? "empty" : ccFileReadProblem(status));
        return false;
    }
    return initWithDecodedBuffer(bytes.data(), bytes.size(), fullpath);
}

bool CCImage::initWithImageData(void* pData, int nDataLen, EImageFormat eFmt, int nWidth, int nHeight,
                                int nBitsPerComponent) {
    if (!pData || nDataLen <= 0) {
        CCLOG("CCImage: no image data");
        return false;
    }
    if (eFmt != kFmtRawData) {
        return initWithDecodedBuffer(pData, (size_t)nDataLen, "<memory>");
    }
    if (!ccImageFitsBudget(nWidth, nHeight, "<raw data>")) {
        return false;
    }
    if (nBitsPerComponent != 8 || (long long)nDataLen < (long long)nWidth * nHeight * 4) {
        CCLOG("CCImage: bad raw image %dx%d (%d bits, %d bytes)", nWidth, nHeight, nBitsPerComponent,
              nDataLen);
        return false;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(pData);
    m_pixels.assign(bytes, bytes + (size_t)nWidth * nHeight * 4);
    m_nWidth = (unsigned short)nWidth;
    m_nHeight = (unsigned short)nHeight;
    m_bHasAlpha = true;
    m_bPreMulti = false;
    return true;
}

bool CCImage::initWithDecodedBuffer(const void* data, size_t len, const char* nameForLog) {
    int declaredWidth = 0;
    int declaredHeight = 0;
    if (!declaredSizeFitsBudget(data, len, nameForLog, &declaredWidth, &declaredHeight)) {
        return false;
    }
    bool pngHasAlpha = false;
    if (len >= 8 && png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) == 0 &&
        decodePngInto(data, len, declaredWidth, declaredHeight, m_pixels, &pngHasAlpha)) {
        m_nWidth = (unsigned short)declaredWidth;
        m_nHeight = (unsigned short)declaredHeight;
        if (pngHasAlpha) {
            // NOTE: textures with alpha are kept premultiplied; sprites blend them
            // with (ONE, 1-SRC_ALPHA).
            premultiplyPixels(m_pixels.data(), (size_t)declaredWidth * declaredHeight);
        }
        m_bHasAlpha = pngHasAlpha;
        m_bPreMulti = pngHasAlpha;
        return true;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, (int)len);
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : NULL;
    if (!decoded) {
        CCLOG("CCImage: cannot decode image \"%s\": %s", nameForLog, IMG_GetError());
        return false;
    }
    if (decoded->w != declaredWidth || decoded->h != declaredHeight) {
        CCLOG("CCImage: image \"%s\" decoded to %dx%d, not the %dx%d of its header", nameForLog, decoded->w,
              decoded->h, declaredWidth, declaredHeight);
        SDL_FreeSurface(decoded);
        return false;
    }
    const bool hasAlpha = surfaceHasAlpha(decoded);
    const size_t rowBytes = (size_t)decoded->w * 4;
    m_nWidth = (unsigned short)decoded->w;
    m_nHeight = (unsigned short)decoded->h;
    m_pixels.clear();
    m_pixels.reserve(rowBytes * decoded->h);
    // One pass: each row is converted (when not RGBA already), appended and
    // premultiplied while it is still in the cache.
    SDL_Surface* rgba = decoded->format->format == SDL_PIXELFORMAT_RGBA32
                            ? decoded
                            : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        CCLOG("CCImage: cannot convert image \"%s\": %s", nameForLog, SDL_GetError());
        SDL_FreeSurface(decoded);
        return false;
    }
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const unsigned char* row = static_cast<const unsigned char*>(rgba->pixels) + (size_t)y * rgba->pitch;
        m_pixels.insert(m_pixels.end(), row, row + rowBytes);
        if (hasAlpha) {
            premultiplyPixels(&m_pixels[m_pixels.size() - rowBytes], (size_t)rgba->w);
        }
    }
    SDL_UnlockSurface(rgba);
    if (rgba != decoded) {
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(decoded);
    m_bHasAlpha = hasAlpha;
    m_bPreMulti = hasAlpha;
    return true;
}

bool CCImage::saveToFile(const char* pszFilePath, bool bIsToRGB) {
    std::string encoded;
    if (!ccEncodeImage(this, pszFilePath, bIsToRGB, encoded)) {
        return false;
    }
    std::string why;
    if (!ccReplaceFile(pszFilePath, encoded, &why)) {
        CCLOG("CCImage: cannot save \"%s\": %s", pszFilePath, why.c_str());
        return false;
    }
    return true;
}

NS_CC_END
