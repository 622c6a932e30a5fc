// CCScale9Sprite: an image cut into nine slices so it can be stretched without stretching its corners.
#ifndef ONETAP_ENGINE_EXTENSIONS_CCSCALE9SPRITE_H
#define ONETAP_ENGINE_EXTENSIONS_CCSCALE9SPRITE_H

#include "nodes/CCNode.h"
#include "extensions/ExtensionMacros.h"

NS_CC_BEGIN
class CCSprite;
class CCSpriteFrame;
class CCTexture2D;
NS_CC_END

NS_CC_EXT_BEGIN

/**
 * A nine-slice image. Anchor (0.5,0.5); the content size starts as the image size.
 *
 * - Cap insets (x, y from the image's top-left, w, h) give the centre slice; zero insets mean the
 *   middle third of the image in each direction.
 * - setContentSize / setPreferredSize: the corners keep their size, the top and bottom edges stretch
 *   horizontally, the left and right edges vertically, the centre both ways by
 *   (size - corners) / centre size. A size smaller than the two corners makes that scale negative,
 *   so the slices overlap mirrored.
 * - Colour and opacity reach the nine slices only; other children keep theirs. Children are placed
 *   in the content box (origin bottom-left).
 */
class CCScale9Sprite : public CCNodeRGBA {
public:
    CCScale9Sprite();
    virtual ~CCScale9Sprite();

    /** An empty sprite (no slices) of size (0,0). */
    static CCScale9Sprite* create();
    /** The whole image; NULL (with a log line) if it cannot be loaded. */
    static CCScale9Sprite* create(const char* file);
    /** Part of the image (rect in pixels, y from the top). */
    static CCScale9Sprite* create(const char* file, CCRect rect);
    static CCScale9Sprite* create(const char* file, CCRect rect, CCRect capInsets);
    static CCScale9Sprite* create(CCRect capInsets, const char* file);
    /** A sprite frame of the frame cache; NULL if unknown or stored rotated in its sheet. */
    static CCScale9Sprite* createWithSpriteFrameName(const char* spriteFrameName);
    static CCScale9Sprite* createWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets);

    virtual bool init();
    bool initWithFile(const char* file, CCRect rect, CCRect capInsets);
    bool initWithTexture(CCTexture2D* texture, CCRect rect, CCRect capInsets);

    /** Same as setContentSize; remembered for getPreferredSize. */
    void setPreferredSize(CCSize size);
    CCSize getPreferredSize() const { return m_preferredSize; }

    /** Re-slices the image with new insets, keeping the content size. */
    void setCapInsets(CCRect capInsets);
    CCRect getCapInsets() const { return m_capInsets; }
    /** Insets by side; all zero means the middle-third default. */
    void setInsetLeft(float value);
    void setInsetTop(float value);
    void setInsetRight(float value);
    void setInsetBottom(float value);
    float getInsetLeft() const { return m_insetLeft; }
    float getInsetTop() const { return m_insetTop; }
    float getInsetRight() const { return m_insetRight; }
    float getInsetBottom() const { return m_insetBottom; }

    /** The original (unstretched) size of the image part in use. */
    CCSize getOriginalSize() const { return m_originalSize; }

    virtual void setContentSize(const CCSize& size);
    virtual void setColor(const ccColor3B& color);
    virtual void setOpacity(GLubyte opacity);
    virtual void setOpacityModifyRGB(bool value);
    virtual bool isOpacityModifyRGB();

    /** Slices by position, for inspection: 0 = bottom-left ... 8 = top-right, row by row upwards. */
    CCSprite* getSlice(int index) const;

protected:
    /** Cuts the nine sprites out of the texture. */
    bool updateSlices(CCTexture2D* texture, CCRect rect, CCRect capInsets);
    /** Places and scales the slices for the content size. */
    void updatePositions();
    void updateCapInset();

    CCNode* m_pScale9Image;  // holds the nine slices
    CCSprite* m_slices[9];   // bottom row (left, centre, right), middle row, top row
    CCTexture2D* m_pTexture; // the sliced texture (retained by the slices)
    CCRect m_spriteRect;     // image part in use, texture pixels, y down
    CCRect m_capInsets;      // as given (zero = middle third)
    CCSize m_originalSize;   // unstretched size
    CCSize m_preferredSize;  // last preferred size
    float m_insetLeft;       // per-side insets for setInset*
    float m_insetTop;
    float m_insetRight;
    float m_insetBottom;
    bool m_bOpacityModifyRGB; // forwarded to the slices
};

NS_CC_EXT_END

#endif
