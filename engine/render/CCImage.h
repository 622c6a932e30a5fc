// A decoded image in memory: RGBA8888 pixels, top row first. Loads PNG, JPEG
// and WebP (anything SDL2_image reads) from a file or from memory, takes raw
// RGBA pixels, and saves to PNG or JPEG.
#ifndef ONETAP_ENGINE_RENDER_CCIMAGE_H
#define ONETAP_ENGINE_RENDER_CCIMAGE_H

#include "base/CCObject.h"
#include "render/CCPixelBytes.h"

NS_CC_BEGIN

class CCImage : public CCObject {
public:
    typedef enum { kFmtJpg = 0, kFmtPng, kFmtTiff, kFmtWebp, kFmtRawData, kFmtUnKnown } EImageFormat;

    CCImage();
    virtual ~CCImage();

    /**
     * Loads an image file, resolving the name with
     * CCFileUtils::fullPathForFilename. The format is detected from the content,
     * so imageType is only a hint. Returns false (with a log line naming the file)
     * when it is missing, not a regular file, over kCCImageMaxEncodedBytes or
     * cannot be decoded; the file is checked before anything is read, so a FIFO
     * or a device never blocks. An image with alpha is stored with premultiplied
     * alpha.
     */
    bool initWithImageFile(const char* strPath, EImageFormat imageType = kFmtPng);
    /** Same as initWithImageFile for an already resolved path. */
    bool initWithImageFileThreadSafe(const char* fullpath, EImageFormat imageType = kFmtPng);

    /**
     * Decodes an encoded image held in memory, or takes raw pixels when eFmt is
     * kFmtRawData: then pData holds nWidth x nHeight RGBA8888 pixels
     * (nBitsPerComponent must be 8), kept as given (not premultiplied). Returns
     * false for NULL/empty data or an undecodable buffer.
     */
    bool initWithImageData(void* pData, int nDataLen, EImageFormat eFmt = kFmtUnKnown, int nWidth = 0,
                           int nHeight = 0, int nBitsPerComponent = 8);

    /** The RGBA8888 pixels, top row first; NULL before a successful init. */
    unsigned char* getData() { return m_pixels.empty() ? NULL : m_pixels.data(); }
    int getDataLen() { return (int)m_pixels.size(); }
    /** Hands the pixels over to out (its old contents come back); the image is left empty. */
    void swapData(ccPixelBytes& out) { m_pixels.swap(out); }
    bool hasAlpha() { return m_bHasAlpha; }
    bool isPremultipliedAlpha() { return m_bPreMulti; }
    unsigned short getWidth() { return m_nWidth; }
    unsigned short getHeight() { return m_nHeight; }
    int getBitsPerComponent() { return 8; }

    /**
     * Saves to pszFilePath; the type follows the extension (".png",
     * ".jpg"/".jpeg", any case). bIsToRGB drops the alpha channel. Replaces an
     * existing file; returns false on failure.
     */
    bool saveToFile(const char* pszFilePath, bool bIsToRGB = true);

private:
    bool initWithDecodedBuffer(const void* data, size_t len, const char* nameForLog);

    ccPixelBytes m_pixels; // RGBA8888, top row first
    unsigned short m_nWidth;
    unsigned short m_nHeight;
    bool m_bHasAlpha;
    bool m_bPreMulti;
};

NS_CC_END

#endif
