// A region of a texture that a sprite can show: the rectangle in the texture
// (pixels = points), whether the region holds the image turned 90 degrees
// clockwise, and where the trimmed region sits inside the untrimmed image
// (offset of its centre, original size).
#ifndef ONETAP_ENGINE_RENDER_CCSPRITEFRAME_H
#define ONETAP_ENGINE_RENDER_CCSPRITEFRAME_H

#include "base/CCGeometry.h"
#include "base/CCObject.h"

#include <string>

NS_CC_BEGIN

class CCTexture2D;

class CCSpriteFrame : public CCObject {
public:
    CCSpriteFrame();
    virtual ~CCSpriteFrame();

    /** Frame of an image file; the texture is loaded when first asked for. */
    static CCSpriteFrame* create(const char* filename, const CCRect& rect);
    static CCSpriteFrame* create(const char* filename, const CCRect& rect, bool rotated,
                                 const CCPoint& offset, const CCSize& originalSize);
    /** NULL for a NULL texture. */
    static CCSpriteFrame* createWithTexture(CCTexture2D* pobTexture, const CCRect& rect);
    static CCSpriteFrame* createWithTexture(CCTexture2D* pobTexture, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize);

    bool initWithTexture(CCTexture2D* pobTexture, const CCRect& rect);
    bool initWithTexture(CCTexture2D* pobTexture, const CCRect& rect, bool rotated, const CCPoint& offset,
                         const CCSize& originalSize);
    bool initWithTextureFilename(const char* filename, const CCRect& rect);
    bool initWithTextureFilename(const char* filename, const CCRect& rect, bool rotated,
                                 const CCPoint& offset, const CCSize& originalSize);

    const CCRect& getRectInPixels() { return m_obRectInPixels; }
    void setRectInPixels(const CCRect& rectInPixels);
    bool isRotated() { return m_bRotated; }
    void setRotated(bool bRotated) { m_bRotated = bRotated; }
    /** The region in the texture, in points; w and h are those of the upright
     * image. */
    const CCRect& getRect() { return m_obRect; }
    void setRect(const CCRect& rect);
    /** Offset of the region's centre from the original image's centre, y up. */
    const CCPoint& getOffset() { return m_obOffset; }
    void setOffset(const CCPoint& offsets);
    const CCPoint& getOffsetInPixels() { return m_obOffsetInPixels; }
    void setOffsetInPixels(const CCPoint& offsetInPixels);
    /** Size of the untrimmed image. */
    const CCSize& getOriginalSize() { return m_obOriginalSize; }
    void setOriginalSize(const CCSize& sizeInPixels) { m_obOriginalSize = sizeInPixels; }
    const CCSize& getOriginalSizeInPixels() { return m_obOriginalSizeInPixels; }
    void setOriginalSizeInPixels(const CCSize& sizeInPixels) { m_obOriginalSizeInPixels = sizeInPixels; }

    /** The texture, loading the file of a frame made from a file name; NULL if it
     * cannot be loaded. */
    CCTexture2D* getTexture();
    void setTexture(CCTexture2D* pobTexture);

    virtual CCObject* copyWithZone(CCZone* pZone);

private:
    CCPoint m_obOffset;
    CCSize m_obOriginalSize;
    CCRect m_obRectInPixels;
    bool m_bRotated;
    CCRect m_obRect;
    CCPoint m_obOffsetInPixels;
    CCSize m_obOriginalSizeInPixels;
    CCTexture2D* m_pobTexture;        // retained, or NULL until a file-named frame is first used
    std::string m_strTextureFilename; // set for frames made from a file name
};

NS_CC_END

#endif
