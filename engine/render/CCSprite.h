// A textured rectangle: the whole image, a rectangle of it, or a sprite frame
// (trimmed and/or rotated in its sheet), tinted by its displayed colour and
// opacity.
#ifndef ONETAP_ENGINE_RENDER_CCSPRITE_H
#define ONETAP_ENGINE_RENDER_CCSPRITE_H

#include "nodes/CCNode.h"
#include "render/CCTextureProtocol.h"

NS_CC_BEGIN

class CCSpriteBatchNode;
class CCSpriteFrame;
class CCTexture2D;

class CC_DLL CCSprite : public CCNodeRGBA, public CCTextureProtocol {
public:
    // ------------------------------------------------------------------------------
    // creators
    /** A sprite without an image: content (0,0), draws nothing until given a rect
     * or texture. */
    static CCSprite* create();
    /** The whole image; NULL (logged) if it cannot be loaded. */
    static CCSprite* create(const char* pszFileName);
    /** A rectangle of the image, in points (top-left origin in the image). NULL
     * if the image fails. */
    static CCSprite* create(const char* pszFileName, const CCRect& rect);
    /** NULL for a NULL texture. */
    static CCSprite* createWithTexture(CCTexture2D* pTexture);
    static CCSprite* createWithTexture(CCTexture2D* pTexture, const CCRect& rect);
    /** NULL for a NULL frame. */
    static CCSprite* createWithSpriteFrame(CCSpriteFrame* pSpriteFrame);
    /** NULL (logged) for a name the sprite-frame cache does not know. */
    static CCSprite* createWithSpriteFrameName(const char* pszSpriteFrameName);

    CCSprite();
    virtual ~CCSprite();

    // ------------------------------------------------------------------------------
    // initialisers
    virtual bool init();
    virtual bool initWithTexture(CCTexture2D* pTexture);
    virtual bool initWithTexture(CCTexture2D* pTexture, const CCRect& rect);
    virtual bool initWithTexture(CCTexture2D* pTexture, const CCRect& rect, bool rotated);
    virtual bool initWithSpriteFrame(CCSpriteFrame* pSpriteFrame);
    virtual bool initWithSpriteFrameName(const char* pszSpriteFrameName);
    virtual bool initWithFile(const char* pszFilename);
    virtual bool initWithFile(const char* pszFilename, const CCRect& rect);

    // ------------------------------------------------------------------------------
    // CCTextureProtocol
    /** The texture; a sprite made without one has a shared 2x2 white texture. */
    virtual CCTexture2D* getTexture(void);
    /** Keeps the current texture rect; NULL means the white texture. Updates the
     * blend and colour mode. */
    virtual void setTexture(CCTexture2D* texture);
    virtual void setBlendFunc(ccBlendFunc blendFunc) { m_sBlendFunc = blendFunc; }
    virtual ccBlendFunc getBlendFunc(void) { return m_sBlendFunc; }

    // ------------------------------------------------------------------------------
    // CCNode / CCRGBAProtocol
    virtual void draw(void);
    /** Whether RGB is multiplied by the opacity when drawn (set by setTexture for
     * premultiplied images). */
    virtual void setOpacityModifyRGB(bool modify) { m_bOpacityModifyRGB = modify; }
    virtual bool isOpacityModifyRGB(void) { return m_bOpacityModifyRGB; }

    // ------------------------------------------------------------------------------
    // texture rect and frames
    /** Shows rect of the texture (points), unrotated, with content size = rect
     * size. */
    virtual void setTextureRect(const CCRect& rect);
    /** Shows rect (rotated in the sheet if so) inside an untrimmed box of
     * untrimmedSize. */
    virtual void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    /** Changes only the drawn rectangle's size, not the texture coordinates. */
    virtual void setVertexRect(const CCRect& rect);

    /** Replaces texture, rect, rotation flag, offset and content size with the
     * frame's. NULL is ignored. */
    virtual void setDisplayFrame(CCSpriteFrame* pNewFrame);
    virtual bool isFrameDisplayed(CCSpriteFrame* pFrame);
    /** A new autoreleased frame describing what the sprite shows. */
    virtual CCSpriteFrame* displayFrame(void);
    /** Shows frame frameIndex of an animation in CCAnimationCache (logged and
     * ignored if missing). */
    virtual void setDisplayFrameWithAnimationName(const char* animationName, int frameIndex);

    const CCRect& getTextureRect(void) { return m_obRect; }
    bool isTextureRectRotated(void) { return m_bRectRotated; }
    /** Where the drawn rectangle starts inside the content box (trimmed frames).
     */
    const CCPoint& getOffsetPosition(void) { return m_obOffsetPosition; }
    /** The four corners in the sprite's own space, with the colours of the last
     * draw. */
    ccV2F_C4B_T2F_Quad getQuad(void) { return m_sQuad; }

    // ------------------------------------------------------------------------------
    // flips
    /** Mirrors the texture within the content box; scale, anchor and children are
     * untouched. */
    void setFlipX(bool bFlipX);
    bool isFlipX(void) { return m_bFlipX; }
    void setFlipY(bool bFlipY);
    bool isFlipY(void) { return m_bFlipY; }

    // ------------------------------------------------------------------------------
    // batch node
    virtual CCSpriteBatchNode* getBatchNode(void) { return m_pobBatchNode; }
    virtual void setBatchNode(CCSpriteBatchNode* pobSpriteBatchNode) { m_pobBatchNode = pobSpriteBatchNode; }
    virtual bool isDirty(void) { return false; }
    virtual void setDirty(bool bDirty) { CC_UNUSED_PARAM(bDirty); }

protected:
    void setTextureCoords(const CCRect& rect);
    void updateBlendFunc(void);

    CCSpriteBatchNode* m_pobBatchNode; // weak: the batch node this sprite is in, or NULL
    CCTexture2D* m_pobTexture;         // retained; the white texture for a sprite made without one
    ccBlendFunc m_sBlendFunc;
    CCRect m_obRect;                               // texture rectangle, points
    bool m_bRectRotated;                           // the rectangle holds the image turned 90 degrees
                                                   // clockwise
    CCPoint m_obOffsetPosition;                    // bottom-left of the drawn rectangle in the
                                                   // content box
    CCPoint m_obUnflippedOffsetPositionFromCenter; // frame offset before flips
    ccV2F_C4B_T2F_Quad m_sQuad;                    // corners in node space and texture coordinates
    bool m_bOpacityModifyRGB;                      // RGB multiplied by opacity (premultiplied textures)
    bool m_bFlipX;
    bool m_bFlipY;
};

NS_CC_END

#endif
