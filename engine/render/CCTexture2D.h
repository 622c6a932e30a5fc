// A texture: RGBA8888 pixels kept in memory (premultiplied when the image had
// alpha) plus, once it is first drawn, the matching texture of the drawing
// device. Works without any device, so logic tests can make sprites with no
// window.
#ifndef ONETAP_ENGINE_RENDER_CCTEXTURE2D_H
#define ONETAP_ENGINE_RENDER_CCTEXTURE2D_H

#include "base/CCGeometry.h"
#include "base/CCObject.h"
#include "base/ccTypes.h"
#include "render/CCPixelBytes.h"

NS_CC_BEGIN

class CCImage;

class CCTexture2D : public CCObject {
public:
    CCTexture2D();
    virtual ~CCTexture2D();

    /**
     * Takes pixels of the given format (RGBA8888, RGB888 or A8; A8 becomes white
     * with that alpha), top row first. The data is copied and kept as given, so
     * hasPremultipliedAlpha() is false. Returns false for NULL data, a zero size
     * or another format.
     */
    bool initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const CCSize& contentSize);
    /** Copies the image's pixels; premultiplied exactly when the image is. False
     * for NULL or empty. */
    bool initWithImage(CCImage* uiImage);
    /** As initWithImage, but takes the image's pixels over instead of copying them (the image is left empty).
     */
    bool initByTakingImage(CCImage* uiImage);
    /**
     * Makes an empty (transparent) w x h texture the device can draw into
     * (CCRenderTexture). Its pixels live on the device; without a device it stays
     * transparent.
     */
    bool initAsRenderTarget(unsigned int pixelsWide, unsigned int pixelsHigh);

    /** Linear filtering (the default). */
    void setAntiAliasTexParameters();
    /** Nearest-pixel filtering. */
    void setAliasTexParameters();
    bool isAntiAlias() const { return m_bAntiAlias; }

    bool hasPremultipliedAlpha() { return m_bHasPremultipliedAlpha; }
    bool hasMipmaps() { return false; }
    CCTexture2DPixelFormat getPixelFormat() { return kCCTexture2DPixelFormat_RGBA8888; }
    unsigned int getPixelsWide() { return m_uPixelsWide; }
    unsigned int getPixelsHigh() { return m_uPixelsHigh; }
    /** A number unique to this texture (stands in for the GL name). */
    unsigned int getName() { return m_uName; }
    float getMaxS() { return 1.0f; }
    float getMaxT() { return 1.0f; }
    /** Size in points (= pixels: the content scale factor is 1). */
    const CCSize& getContentSize() { return m_tContentSize; }
    const CCSize& getContentSizeInPixels() { return m_tContentSize; }
    const char* description();

    // ---- for the drawing device
    /** RGBA8888 pixels, top row first; NULL for a render target or an
     * uninitialised texture. */
    const unsigned char* getPixelData() const { return m_pixels.empty() ? NULL : m_pixels.data(); }
    bool isRenderTarget() const { return m_bRenderTarget; }
    /** Grows whenever the pixels or the filtering change, so the device
     * re-uploads. */
    unsigned int getContentVersion() const { return m_uContentVersion; }
    /** The device's own texture for this one, and the serial of the device that
     * made it. */
    void* getDeviceTexture(unsigned int deviceSerial) const {
        return deviceSerial == m_uDeviceSerial && m_uDeviceVersion == m_uContentVersion ? m_pDeviceTexture
                                                                                        : NULL;
    }
    void* getDeviceTextureAnyVersion(unsigned int deviceSerial) const {
        return deviceSerial == m_uDeviceSerial ? m_pDeviceTexture : NULL;
    }
    void setDeviceTexture(unsigned int deviceSerial, void* handle);

private:
    void releaseDeviceTexture();
    /** A new w x h image: rgba's w * h pixels when given, else transparent black. */
    void resetPixels(unsigned int w, unsigned int h, const unsigned char* rgba = NULL);

    ccPixelBytes m_pixels; // RGBA8888, top row first (empty for a render target)
    unsigned int m_uPixelsWide;
    unsigned int m_uPixelsHigh;
    CCSize m_tContentSize;
    bool m_bHasPremultipliedAlpha;
    bool m_bAntiAlias;
    bool m_bRenderTarget;
    unsigned int m_uName;
    unsigned int m_uContentVersion;
    void* m_pDeviceTexture;        // the device's texture, or NULL
    unsigned int m_uDeviceSerial;  // which device made m_pDeviceTexture
    unsigned int m_uDeviceVersion; // m_uContentVersion when it was made
};

NS_CC_END

#endif
