/*
 * Implements a nine-slice sprite: the texture rect is cut into a 3 x 3 grid by the cap insets, and
 * each cell becomes a child CCSprite of the m_pScale9Image container. Setting the content size
 * repositions the cells so the four corners keep their texture size, the edges stretch along one
 * axis and the centre stretches along both. Changing the insets, directly or through the four
 * inset setters, rebuilds every cell and then reapplies the content size held before. Colour,
 * opacity and opacity-modifies-RGB are pushed to each cell.
 */
#include "extensions/CCScale9Sprite.h"

#include "cocos2d.h"

NS_CC_EXT_BEGIN

namespace {

// Slice order, bottom row first; it matches the rects built in updateSlices and the index that
// getSlice takes.
enum SliceIndex {
    kBottomLeft,
    kBottom,
    kBottomRight,
    kLeft,
    kCentre,
    kRight,
    kTopLeft,
    kTop,
    kTopRight,
};

/** Stretch factor for a centre slice; an empty centre cannot stretch (0 instead of infinity). */
float stretchScale(float room, float centreLength) {
    // Example: 80 points of room over a 20-point centre gives a scale of 4.
    return centreLength != 0 ? room / centreLength : 0.0f;
}

} // namespace

CCScale9Sprite::CCScale9Sprite()
    : m_pScale9Image(NULL), m_pTexture(NULL), m_spriteRect(CCRectZero), m_capInsets(CCRectZero),
      m_originalSize(CCSizeZero), m_preferredSize(CCSizeZero), m_insetLeft(0), m_insetTop(0), m_insetRight(0),
      m_insetBottom(0), m_bOpacityModifyRGB(false) {
    // NULL slices mean no texture is set yet; updatePositions and the colour setters check for
    // this.
    for (CCSprite*& slice : m_slices)
        slice = NULL;
}

CCScale9Sprite::~CCScale9Sprite() {}

CCScale9Sprite* CCScale9Sprite::create() {
    CCScale9Sprite* sprite = new CCScale9Sprite();
    if (sprite->init()) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return NULL;
}

CCScale9Sprite* CCScale9Sprite::create(const char* file) {
    return CCScale9Sprite::create(file, CCRectZero, CCRectZero);
}

CCScale9Sprite* CCScale9Sprite::create(const char* file, CCRect rect) {
    return CCScale9Sprite::create(file, rect, CCRectZero);
}

CCScale9Sprite* CCScale9Sprite::create(CCRect capInsets, const char* file) {
    return CCScale9Sprite::create(file, CCRectZero, capInsets);
}

CCScale9Sprite* CCScale9Sprite::create(const char* file, CCRect rect, CCRect capInsets) {
    CCScale9Sprite* sprite = new CCScale9Sprite();
    if (sprite->initWithFile(file, rect, capInsets)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return NULL;
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrameName(const char* spriteFrameName) {
    return CCScale9Sprite::createWithSpriteFrameName(spriteFrameName, CCRectZero);
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets) {
    CCSpriteFrame* frame =
        spriteFrameName ? CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteFrameName)
                        : NULL;
    // A NULL name, or one missing from the shared frame cache, ends here with a log line.
    if (!frame) {
        CCLOG("CCScale9Sprite: unknown sprite frame \"%s\"", spriteFrameName ? spriteFrameName : "(null)");
        return NULL;
    }
    // The cells are cut from getRect() as it stands, so frames stored rotated in their atlas are
    // refused.
    if (frame->isRotated()) {
        CCLOG("CCScale9Sprite: sprite frame \"%s\" is stored rotated; not supported", spriteFrameName);
        return NULL;
    }
    CCScale9Sprite* sprite = new CCScale9Sprite();
    if (sprite->initWithTexture(frame->getTexture(), frame->getRect(), capInsets)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return NULL;
}

bool CCScale9Sprite::init() {
    if (!CCNodeRGBA::init())
        return false;
    // Container for the nine cells, so updateSlices can drop them all with one call.
    m_pScale9Image = CCNode::create();
    addChild(m_pScale9Image);
    setAnchorPoint(ccp(0.5f, 0.5f));
    return true;
}

bool CCScale9Sprite::initWithFile(const char* file, CCRect rect, CCRect capInsets) {
    CCTexture2D* texture = file ? CCTextureCache::sharedTextureCache()->addImage(file) : NULL;
    if (!texture) {
        CCLOG("CCScale9Sprite: cannot load image \"%s\"", file ? file : "(null)");
        return false;
    }
    return initWithTexture(texture, rect, capInsets);
}

bool CCScale9Sprite::initWithTexture(CCTexture2D* texture, CCRect rect, CCRect capInsets) {
    // init() runs here, so the file and frame factories need no separate call. A zero rect means
    // the whole texture.
    if (!init() || !texture)
        return false;
    if (rect.equals(CCRectZero))
        rect = CCRect(0, 0, texture->getContentSize().width, texture->getContentSize().height);
    if (!updateSlices(texture, rect, capInsets))
        return false;
    // The rect's size becomes both the preferred size and the content size; setting the content
    // size also places the cells.
    m_preferredSize = m_originalSize;
    setContentSize(m_originalSize);
    return true;
}

bool CCScale9Sprite::updateSlices(CCTexture2D* texture, CCRect rect, CCRect capInsets) {
    m_pTexture = texture;
    m_spriteRect = rect;
    m_capInsets = capInsets;
    m_originalSize = rect.size;

    float width = rect.size.width;
    float height = rect.size.height;
    CCRect centre = capInsets;
    if (centre.equals(CCRectZero))
        centre = CCRect(width / 3, height / 3, width / 3, height / 3);

    // Texture space: y grows downwards, so the "top" row starts at the rect's origin.
    float leftW = centre.origin.x;
    float centreW = centre.size.width;
    float rightW = width - (leftW + centreW);
    float topH = centre.origin.y;
    float centreH = centre.size.height;
    float bottomH = height - (topH + centreH);
    float x0 = rect.origin.x;
    float x1 = x0 + leftW;
    float x2 = x1 + centreW;
    float y0 = rect.origin.y;
    float y1 = y0 + topH;
    float y2 = y1 + centreH;

    const CCRect sliceRects[9] = {
        CCRect(x0, y2, leftW, bottomH), CCRect(x1, y2, centreW, bottomH), CCRect(x2, y2, rightW, bottomH),
        CCRect(x0, y1, leftW, centreH), CCRect(x1, y1, centreW, centreH), CCRect(x2, y1, rightW, centreH),
        CCRect(x0, y0, leftW, topH),    CCRect(x1, y0, centreW, topH),    CCRect(x2, y0, rightW, topH),
    };

    // Old cells are removed before new ones are made, and the array is cleared so that no pointer
    // to a removed cell survives a failed rebuild.
    m_pScale9Image->removeAllChildrenWithCleanup(true);
    for (CCSprite*& slice : m_slices)
        slice = NULL;
    for (int i = 0; i < 9; ++i) {
        CCSprite* slice = CCSprite::createWithTexture(texture, sliceRects[i]);
        if (!slice)
            return false;
        // Anchored at the corner so that updatePositions can place each cell by its bottom-left
        // point.
        slice->setAnchorPoint(CCPointZero);
        slice->setColor(getColor());
        slice->setOpacity(getOpacity());
        m_pScale9Image->addChild(slice);
        m_slices[i] = slice;
    }
    // The slices pick the premultiplied-alpha handling of their texture.
    m_bOpacityModifyRGB = m_slices[kCentre]->isOpacityModifyRGB();
    return true;
}

void CCScale9Sprite::updatePositions() {
    // No cells yet (as after a plain create()), so only the node's size changes.
    if (!m_slices[kCentre])
        return;
    const CCSize& size = getContentSize();
    // Left width and bottom height come from the bottom-left cell; right width and top height come
    // from the top-right cell.
    const CCSize& corner = m_slices[kBottomLeft]->getContentSize();
    const CCSize& topRight = m_slices[kTopRight]->getContentSize();
    const CCSize& centre = m_slices[kCentre]->getContentSize();

    // Example: content 100 x 60 with 10 x 10 corners and a 20 x 20 centre gives scales 4 and 2, so
    // rightX = 90 and topY = 50.
    float horizontalScale = stretchScale(size.width - corner.width - topRight.width, centre.width);
    float verticalScale = stretchScale(size.height - corner.height - topRight.height, centre.height);
    float stretchedWidth = centre.width * horizontalScale;
    float stretchedHeight = centre.height * verticalScale;
    float leftWidth = corner.width;
    float bottomHeight = corner.height;
    float rightX = leftWidth + stretchedWidth;
    float topY = bottomHeight + stretchedHeight;

    m_slices[kBottomLeft]->setPosition(ccp(0, 0));
    m_slices[kBottom]->setPosition(ccp(leftWidth, 0));
    m_slices[kBottomRight]->setPosition(ccp(rightX, 0));
    m_slices[kLeft]->setPosition(ccp(0, bottomHeight));
    m_slices[kCentre]->setPosition(ccp(leftWidth, bottomHeight));
    m_slices[kRight]->setPosition(ccp(rightX, bottomHeight));
    m_slices[kTopLeft]->setPosition(ccp(0, topY));
    m_slices[kTop]->setPosition(ccp(leftWidth, topY));
    m_slices[kTopRight]->setPosition(ccp(rightX, topY));

    // Corner cells keep a scale of 1; each edge cell stretches only along its own edge.
    m_slices[kBottom]->setScaleX(horizontalScale);
    m_slices[kTop]->setScaleX(horizontalScale);
    m_slices[kLeft]->setScaleY(verticalScale);
    m_slices[kRight]->setScaleY(verticalScale);
    m_slices[kCentre]->setScaleX(horizontalScale);
    m_slices[kCentre]->setScaleY(verticalScale);
}

void CCScale9Sprite::setContentSize(const CCSize& size) {
    CCNodeRGBA::setContentSize(size);
    updatePositions();
}

void CCScale9Sprite::setPreferredSize(CCSize size) {
    setContentSize(size);
    // Unlike setContentSize alone, this also records the size as the preferred one.
    m_preferredSize = size;
}

void CCScale9Sprite::setCapInsets(CCRect capInsets) {
    // Without a texture there is nothing to cut, so the insets are dropped without being recorded.
    if (!m_pTexture)
        return;
    // Saved because updateSlices makes new cells that are not yet placed; reapplying the old size
    // positions and stretches them.
    CCSize contentSize = getContentSize();
    updateSlices(m_pTexture, m_spriteRect, capInsets);
    setContentSize(contentSize);
}

void CCScale9Sprite::updateCapInset() {
    CCRect insets = CCRectZero;
    // All four insets at zero means the default thirds. Otherwise each inset is measured from its
    // own edge: a 100 x 50 rect with left 10, top 5, right 20 and bottom 5 gives a centre at (10,
    // 5) that is 70 x 40.
    if (m_insetLeft != 0 || m_insetTop != 0 || m_insetRight != 0 || m_insetBottom != 0) {
        insets = CCRect(m_insetLeft, m_insetTop, m_spriteRect.size.width - m_insetLeft - m_insetRight,
                        m_spriteRect.size.height - m_insetTop - m_insetBottom);
    }
    setCapInsets(insets);
}

// Each inset setter rebuilds all nine cells at once through updateCapInset.
void CCScale9Sprite::setInsetLeft(float value) {
    m_insetLeft = value;
    updateCapInset();
}

void CCScale9Sprite::setInsetTop(float value) {
    m_insetTop = value;
    updateCapInset();
}

void CCScale9Sprite::setInsetRight(float value) {
    m_insetRight = value;
    updateCapInset();
}

void CCScale9Sprite::setInsetBottom(float value) {
    m_insetBottom = value;
    updateCapInset();
}

void CCScale9Sprite::setColor(const ccColor3B& color) {
    CCNodeRGBA::setColor(color);
    // Cells may be absent before a texture is set, hence the NULL checks.
    for (CCSprite* slice : m_slices) {
        if (slice)
            slice->setColor(color);
    }
}

void CCScale9Sprite::setOpacity(GLubyte opacity) {
    CCNodeRGBA::setOpacity(opacity);
    for (CCSprite* slice : m_slices) {
        if (slice)
            slice->setOpacity(opacity);
    }
}

void CCScale9Sprite::setOpacityModifyRGB(bool value) {
    m_bOpacityModifyRGB = value;
    for (CCSprite* slice : m_slices) {
        if (slice)
            slice->setOpacityModifyRGB(value);
    }
}

bool CCScale9Sprite::isOpacityModifyRGB() {
    return m_bOpacityModifyRGB;
}

CCSprite* CCScale9Sprite::getSlice(int index) const {
    // Indices follow SliceIndex; anything outside 0..8 gives NULL.
    return index >= 0 && index < 9 ? m_slices[index] : NULL;
}

NS_CC_EXT_END
