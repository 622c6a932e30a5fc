#include "render/CCImageEncode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "base/ccMacros.h"
#include "render/CCImage.h"

NS_CC_BEGIN

namespace {

std::string lowerExtension(const std::string& path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return "";
    }
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// Encodes packed RGB or RGBA rows as a PNG into out; out stays empty when libpng cannot.
void encodePng(const ccPixelBytes& packed, int width, int height, bool alpha, std::string& out) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)width;
    image.height = (png_uint_32)height;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // NOTE: one buffer as large as any PNG of these pixels can be, so that they are compressed once
    // (asked for the size first, libpng compresses them to measure it).
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    out.resize(size);
    if (size == 0 || !png_image_write_to_memory(&image, &out[0], &size, 0, packed.data(), 0, NULL)) {
        out.clear();
        return;
    }
    out.resize(size);
}

// Encodes packed RGB rows as a JPEG into out; out stays empty when SDL2_image cannot.
void encodeJpeg(ccPixelBytes& packed, int width, int height, std::string& out) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(packed.data(), width, height, 24, width * 3,
                                                              SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        return;
    }
    // NOTE: a JPEG is never larger than its raw pixels plus headers, so one buffer of that size holds it.
    std::vector<unsigned char> buffer(packed.size() + 65536);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), (int)buffer.size());
    if (rw && IMG_SaveJPG_RW(surface, rw, 0, 90) == 0) {
        const Sint64 length = SDL_RWtell(rw);
        if (length > 0) {
            out.assign(reinterpret_cast<const char*>(buffer.data()), (size_t)length);
        }
    }
    if (rw) {
        SDL_RWclose(rw);
    }
    SDL_FreeSurface(surface);
}

} // namespace

bool ccEncodeImage(CCImage* image, const char* pszFilePath, bool bIsToRGB, std::string& encoded) {
    encoded.clear();
    if (!image || !pszFilePath || !image->getData()) {
        CCLOG("CCImage: nothing to save");
        return false;
    }
    std::string ext = lowerExtension(pszFilePath);
    bool png = ext == "png";
    bool jpeg = ext == "jpg" || ext == "jpeg";
    if (!png && !jpeg) {
        CCLOG("CCImage: cannot save \"%s\": only .png and .jpg are supported", pszFilePath);
        return false;
    }
    const int width = image->getWidth();
    const int height = image->getHeight();
    bool keepAlpha = png && !bIsToRGB && image->hasAlpha();
    const int channels = keepAlpha ? 4 : 3;
    ccPixelBytes packed((size_t)width * height * channels);
    unsigned char* dst = packed.data();
    const unsigned char* src = image->getData();
    for (size_t i = 0, count = (size_t)width * height; i < count; ++i, src += 4, dst += channels) {
        std::memcpy(dst, src, (size_t)channels);
    }
    if (png) {
        encodePng(packed, width, height, keepAlpha, encoded);
    } else {
        encodeJpeg(packed, width, height, encoded);
    }
    if (encoded.empty()) {
        CCLOG("CCImage: cannot encode \"%s\"", pszFilePath);
        return false;
    }
    return true;
}

NS_CC_END
