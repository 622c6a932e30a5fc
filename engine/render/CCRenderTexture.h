// An off-screen picture nodes can be drawn into: begin(), visit() nodes, end(). One design point is one
// texture pixel, origin bottom-left. Drawn (through its sprite) like any node, and saved as PNG or JPEG.
#ifndef ONETAP_ENGINE_RENDER_CCRENDERTEXTURE_H
#define ONETAP_ENGINE_RENDER_CCRENDERTEXTURE_H

#include "nodes/CCNode.h"

NS_CC_BEGIN

class CCImage;
class CCSprite;
class CCTexture2D;

typedef enum eImageFormat {
    kCCImageFormatJPEG = 0,
    kCCImageFormatPNG = 1,
} tCCImageFormat;

class CC_DLL CCRenderTexture : public CCNode {
public:
    CCRenderTexture();
    virtual ~CCRenderTexture();

    /** An RGBA8888 target of w x h pixels, transparent at first. NULL for a zero or negative size. */
    static CCRenderTexture* create(int w, int h);
    static CCRenderTexture* create(int w, int h, CCTexture2DPixelFormat eFormat);
    bool initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat eFormat);

    /** Draws that follow (visit calls) go into the texture, without clearing it, until end(). */
    void begin();
    /** begin() and fill with the colour (components 0..1). */
    void beginWithClear(float r, float g, float b, float a);
    /** Back to the screen (or the render texture begun before this one). */
    void end();
    /** Fills the texture with the colour (components 0..1). */
    void clear(float r, float g, float b, float a);

    /** Draws the texture through its sprite, centred on the node's position. */
    virtual void visit();

    /**
     * Writes getWritablePath() + name, replacing any file: upright, RGB without alpha. The type follows
     * the name's extension; format is only checked. Returns false (logged) on failure.
     */
    bool saveToFile(const char* name, tCCImageFormat format);
    /** saveToFile(name, kCCImageFormatJPEG). */
    bool saveToFile(const char* szFilePath);
    /** A new image (count 1, caller releases) of the texture, top row first; NULL on failure. */
    CCImage* newCCImage(bool flipImage = true);

    /** The sprite that shows the texture (blend ONE, ONE_MINUS_SRC_ALPHA). */
    CCSprite* getSprite() { return m_pSprite; }
    void setSprite(CCSprite* sprite);

private:
    CCTexture2D* m_pTexture; // retained render target
    CCSprite* m_pSprite;     // retained
    bool m_bBegun;           // between begin() and end()
};

NS_CC_END

#endif
