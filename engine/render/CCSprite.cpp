/*
 * Builds a sprite as a quad of four corners (bl, br, tl, tr) and draws it through the render
 * device as two triangles. Every factory and initialiser ends in initWithTexture(texture, rect,
 * rotated). That call resets the sprite's state, sets the texture and then calls setTextureRect.
 * setTextureRect works out the content size, the texture coordinates and the node-space corner
 * positions from the rect, the flips and the frame offset. setDisplayFrame, setFlipX and setFlipY
 * run setTextureRect again. draw colours the corners, moves them by the current model transform
 * and passes them on, with no texture for the shared white one.
 */
#include "render/CCSprite.h"

#include "base/CCArray.h"
#include "nodes/CCTransformStack.h"
#include "render/CCAnimation.h"
#include "render/CCAnimationCache.h"
#include "render/CCRenderDevice.h"
#include "render/CCSpriteFrame.h"
#include "render/CCSpriteFrameCache.h"
#include "render/CCTexture2D.h"
#include "render/CCTextureCache.h"

#include <utility>

NS_CC_BEGIN

namespace {

// The shared 2x2 white texture of sprites made without an image; drawn as plain
// colour. It lives for the whole process, apart from the texture cache, so a
// purged cache never leaves sprites without it.
CCTexture2D* whiteTexture() {
    // Built on the first call and never released, so every caller gets the same pointer for the
    // life of the process.
    static CCTexture2D* s_white = NULL;
    if (!s_white) {
        unsigned char pixels[2 * 2 * 4];
        for (unsigned char& byte : pixels) {
            byte = 255;
        }
        s_white = new CCTexture2D();
        s_white->initWithData(pixels, kCCTexture2DPixelFormat_RGBA8888, 2, 2, CCSize(2, 2));
    }
    return s_white;
}

// Indexes the corners in bl, br, tl, tr order. The two triangles share the br–tl diagonal.
const int s_quadIndices[6] = {0, 1, 2, 3, 2, 1}; // bl br tl, tr tl br

} // namespace

// ------------------------------------------------------------------------------------------------
// creators

namespace {

// Two-phase creation shared by the factories: new, init, autorelease; NULL when init fails.
template <typename Init> CCSprite* createSprite(Init init) {
    // A failed init deletes the sprite outright, so nothing is left in the autorelease pool.
    CCSprite* sprite = new CCSprite();
    if (init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return NULL;
}

} // namespace

CCSprite* CCSprite::create() {
    return createSprite([](CCSprite* s) { return s->init(); });
}

CCSprite* CCSprite::create(const char* pszFileName) {
    return createSprite([=](CCSprite* s) { return s->initWithFile(pszFileName); });
}

CCSprite* CCSprite::create(const char* pszFileName, const CCRect& rect) {
    return createSprite([&](CCSprite* s) { return s->initWithFile(pszFileName, rect); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* pTexture) {
    return createSprite([=](CCSprite* s) { return s->initWithTexture(pTexture); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* pTexture, const CCRect& rect) {
    return createSprite([&](CCSprite* s) { return s->initWithTexture(pTexture, rect); });
}

CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* pSpriteFrame) {
    return createSprite([=](CCSprite* s) { return s->initWithSpriteFrame(pSpriteFrame); });
}

CCSprite* CCSprite::createWithSpriteFrameName(const char* pszSpriteFrameName) {
    return createSprite([=](CCSprite* s) { return s->initWithSpriteFrameName(pszSpriteFrameName); });
}

CCSprite::CCSprite()
    : m_pobBatchNode(NULL), m_pobTexture(NULL), m_bRectRotated(false), m_bOpacityModifyRGB(false),
      m_bFlipX(false), m_bFlipY(false) {
    m_sBlendFunc.src = CC_BLEND_SRC;
    m_sBlendFunc.dst = CC_BLEND_DST;
    // Each corner starts at the origin, opaque white, with texture point (0, 0).
    ccV2F_C4B_T2F zero = {{0, 0}, {255, 255, 255, 255}, {0, 0}};
    m_sQuad.bl = m_sQuad.br = m_sQuad.tl = m_sQuad.tr = zero;
}

CCSprite::~CCSprite() {
    CC_SAFE_RELEASE(m_pobTexture);
}

// ------------------------------------------------------------------------------------------------
// initialisers

bool CCSprite::init() {
    // setTexture swaps the NULL for the white texture. A zero rect gives zero content size, and
    // draw skips zero-size rects.
    return initWithTexture(NULL, CCRectZero);
}

bool CCSprite::initWithTexture(CCTexture2D* pTexture) {
    if (!pTexture) {
        CCLOG("CCSprite: initWithTexture with a NULL texture");
        return false;
    }
    // The rect covers the whole texture in points.
    CCRect rect(0, 0, pTexture->getContentSize().width, pTexture->getContentSize().height);
    return initWithTexture(pTexture, rect);
}

bool CCSprite::initWithTexture(CCTexture2D* pTexture, const CCRect& rect) {
    return initWithTexture(pTexture, rect, false);
}

bool CCSprite::initWithTexture(CCTexture2D* pTexture, const CCRect& rect, bool rotated) {
    if (!CCNodeRGBA::init()) {
        return false;
    }
    m_pobBatchNode = NULL;
    // These defaults stand if setTexture below finds the same texture already set, because
    // updateBlendFunc runs only when the texture changes.
    m_bOpacityModifyRGB = true;
    m_sBlendFunc.src = CC_BLEND_SRC;
    m_sBlendFunc.dst = CC_BLEND_DST;
    m_bFlipX = m_bFlipY = false;
    setAnchorPoint(ccp(0.5f, 0.5f));
    m_obOffsetPosition = CCPointZero;
    m_obUnflippedOffsetPositionFromCenter = CCPointZero;

    // The texture must be set before setTextureRect, because setTextureCoords reads its pixel
    // size.
    setTexture(pTexture);
    // Passing the rect's own size makes the content size equal the rect.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool CCSprite::initWithFile(const char* pszFilename) {
    // A NULL name skips the cache and fails with an empty name in the log.
    CCTexture2D* texture = pszFilename ? CCTextureCache::sharedTextureCache()->addImage(pszFilename) : NULL;
    if (!texture) {
        CCLOG("CCSprite: cannot make a sprite of \"%s\"", pszFilename ? pszFilename : "");
        return false;
    }
    return initWithTexture(texture);
}

bool CCSprite::initWithFile(const char* pszFilename, const CCRect& rect) {
    CCTexture2D* texture = pszFilename ? CCTextureCache::sharedTextureCache()->addImage(pszFilename) : NULL;
    if (!texture) {
        CCLOG("CCSprite: cannot make a sprite of \"%s\"", pszFilename ? pszFilename : "");
        return false;
    }
    return initWithTexture(texture, rect);
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* pSpriteFrame) {
    if (!pSpriteFrame) {
        CCLOG("CCSprite: initWithSpriteFrame with a NULL frame");
        return false;
    }
    CCTexture2D* texture = pSpriteFrame->getTexture();
    if (!texture) {
        CCLOG("CCSprite: the sprite frame has no texture");
        return false;
    }
    // This first pass uses the frame's rect unrotated. setDisplayFrame then applies the frame's
    // rotation, offset and original size, and it runs even when init returned false.
    bool ok = initWithTexture(texture, pSpriteFrame->getRect());
    setDisplayFrame(pSpriteFrame);
    return ok;
}

bool CCSprite::initWithSpriteFrameName(const char* pszSpriteFrameName) {
    if (!pszSpriteFrameName) {
        CCLOG("CCSprite: no sprite frame name");
        return false;
    }
    CCSpriteFrame* frame =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(pszSpriteFrameName);
    // A name the cache does not know gives a NULL frame, and initWithSpriteFrame logs it and
    // fails.
    return initWithSpriteFrame(frame);
}

// ------------------------------------------------------------------------------------------------
// texture

CCTexture2D* CCSprite::getTexture(void) {
    return m_pobTexture;
}

void CCSprite::setTexture(CCTexture2D* texture) {
    // After this, m_pobTexture is never NULL.
    if (!texture) {
        texture = whiteTexture();
    }
    if (m_pobTexture != texture) {
        // The new texture is retained before the old one is released.
        CC_SAFE_RETAIN(texture);
        CC_SAFE_RELEASE(m_pobTexture);
        m_pobTexture = texture;
        updateBlendFunc();
    }
}

void CCSprite::updateBlendFunc(void) {
    // Premultiplied images blend (ONE, 1-SRC_ALPHA) and scale RGB by opacity;
    // others use straight alpha.
    if (!m_pobTexture || !m_pobTexture->hasPremultipliedAlpha()) {
        m_sBlendFunc.src = GL_SRC_ALPHA;
        m_sBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
        setOpacityModifyRGB(false);
    } else {
        m_sBlendFunc.src = CC_BLEND_SRC;
        m_sBlendFunc.dst = CC_BLEND_DST;
        setOpacityModifyRGB(true);
    }
}

// ------------------------------------------------------------------------------------------------
// rect

void CCSprite::setTextureRect(const CCRect& rect) {
    setTextureRect(rect, false, rect.size);
}

void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize) {
    // The rotation flag must be set before setTextureCoords reads it. The content size must be set
    // before the offset below is worked out from it.
    m_bRectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    CCPoint relativeOffset = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX) {
        relativeOffset.x = -relativeOffset.x;
    }
    if (m_bFlipY) {
        relativeOffset.y = -relativeOffset.y;
    }
    const CCSize& content = getContentSize();
    // The trimmed rect is centred in the content box, then shifted by the frame offset. For
    // example, content 100x80, rect 60x40 and offset (5, -3) give (25, 17). With flipX the x
    // becomes -5 + 20 = 15.
    m_obOffsetPosition.x = relativeOffset.x + (content.width - m_obRect.size.width) / 2;
    m_obOffsetPosition.y = relativeOffset.y + (content.height - m_obRect.size.height) / 2;

    float x1 = m_obOffsetPosition.x;
    float y1 = m_obOffsetPosition.y;
    float x2 = x1 + m_obRect.size.width;
    float y2 = y1 + m_obRect.size.height;
    // Corners are in node space: bl at the offset, tr at the offset plus the rect size.
    m_sQuad.bl.vertices = vertex2(x1, y1);
    m_sQuad.br.vertices = vertex2(x2, y1);
    m_sQuad.tl.vertices = vertex2(x1, y2);
    m_sQuad.tr.vertices = vertex2(x2, y2);
}

void CCSprite::setVertexRect(const CCRect& rect) {
    m_obRect = rect;
}

void CCSprite::setTextureCoords(const CCRect& rect) {
    CCTexture2D* texture = m_pobTexture;
    // A missing or zero-size texture leaves the texture coordinates as they were.
    if (!texture || texture->getPixelsWide() == 0 || texture->getPixelsHigh() == 0) {
        return;
    }
    float atlasWidth = (float)texture->getPixelsWide();
    float atlasHeight = (float)texture->getPixelsHigh();
    float left, right, top, bottom;
    if (m_bRectRotated) {
        // The sheet holds the image turned 90 degrees clockwise: its region is h
        // wide and w high.
        left = rect.origin.x / atlasWidth;
        // The turned region spans size.height across and size.width down. For example, origin (10,
        // 20) and size 30x50 on a 256x256 sheet give left 10/256, right 60/256, top 20/256 and
        // bottom 50/256.
        right = (rect.origin.x + rect.size.height) / atlasWidth;
        top = rect.origin.y / atlasHeight;
        bottom = (rect.origin.y + rect.size.width) / atlasHeight;
        if (m_bFlipX) {
            // The image is turned in the sheet, so a horizontal flip swaps the sheet's vertical
            // bounds and a vertical flip swaps its horizontal ones.
            std::swap(top, bottom);
        }
        if (m_bFlipY) {
            std::swap(left, right);
        }
        m_sQuad.bl.texCoords = tex2(left, top);
        m_sQuad.br.texCoords = tex2(left, bottom);
        m_sQuad.tl.texCoords = tex2(right, top);
        m_sQuad.tr.texCoords = tex2(right, bottom);
    } else {
        left = rect.origin.x / atlasWidth;
        right = (rect.origin.x + rect.size.width) / atlasWidth;
        top = rect.origin.y / atlasHeight;
        bottom = (rect.origin.y + rect.size.height) / atlasHeight;
        if (m_bFlipX) {
            std::swap(left, right);
        }
        if (m_bFlipY) {
            std::swap(top, bottom);
        }
        // Texture rows run top first, so the quad's bottom corners take the bottom texture edge.
        m_sQuad.bl.texCoords = tex2(left, bottom);
        m_sQuad.br.texCoords = tex2(right, bottom);
        m_sQuad.tl.texCoords = tex2(left, top);
        m_sQuad.tr.texCoords = tex2(right, top);
    }
}

// ------------------------------------------------------------------------------------------------
// frames

void CCSprite::setDisplayFrame(CCSpriteFrame* pNewFrame) {
    if (!pNewFrame) {
        CCLOG("CCSprite: setDisplayFrame with a NULL frame");
        return;
    }
    // The offset is stored first because setTextureRect reads it.
    m_obUnflippedOffsetPositionFromCenter = pNewFrame->getOffset();
    CCTexture2D* newTexture = pNewFrame->getTexture();
    // The texture is only set when the frame brings a different one, so the blend function is kept
    // otherwise.
    if (newTexture && newTexture != m_pobTexture) {
        setTexture(newTexture);
    }
    setTextureRect(pNewFrame->getRect(), pNewFrame->isRotated(), pNewFrame->getOriginalSize());
}

bool CCSprite::isFrameDisplayed(CCSpriteFrame* pFrame) {
    if (!pFrame) {
        return false;
    }
    // Only the texture pointer and rect are compared. Rotation and offset are not checked.
    return pFrame->getTexture() == m_pobTexture && pFrame->getRect().equals(m_obRect);
}

CCSpriteFrame* CCSprite::displayFrame(void) {
    // Each call makes a new frame.
    return CCSpriteFrame::createWithTexture(m_pobTexture, m_obRect, m_bRectRotated,
                                            m_obUnflippedOffsetPositionFromCenter, getContentSize());
}

void CCSprite::setDisplayFrameWithAnimationName(const char* animationName, int frameIndex) {
    CCAnimation* animation = CCAnimationCache::sharedAnimationCache()->animationByName(animationName);
    CCArray* frames = animation ? animation->getFrames() : NULL;
    // Negative indices are rejected before the unsigned cast, so the bound check is sound.
    if (!frames || frameIndex < 0 || (unsigned int)frameIndex >= frames->count()) {
        CCLOG("CCSprite: no frame %d in animation \"%s\"", frameIndex, animationName ? animationName : "");
        return;
    }
    // Elements of the animation's frame array are taken to be CCAnimationFrame.
    CCAnimationFrame* frame = static_cast<CCAnimationFrame*>(frames->objectAtIndex((unsigned int)frameIndex));
    setDisplayFrame(frame->getSpriteFrame());
}

// ------------------------------------------------------------------------------------------------
// flips

void CCSprite::setFlipX(bool bFlipX) {
    if (m_bFlipX != bFlipX) {
        m_bFlipX = bFlipX;
        // Re-runs setTextureRect with the current rect and size, so the texture coordinates and
        // offset are mirrored.
        setTextureRect(m_obRect, m_bRectRotated, getContentSize());
    }
}

void CCSprite::setFlipY(bool bFlipY) {
    if (m_bFlipY != bFlipY) {
        m_bFlipY = bFlipY;
        setTextureRect(m_obRect, m_bRectRotated, getContentSize());
    }
}

// ------------------------------------------------------------------------------------------------
// draw

void CCSprite::draw(void) {
    CCRenderDevice* device = CCRenderDevice::current();
    // A sprite made without an image has a zero rect and draws nothing.
    if (!device || !m_pobTexture || m_obRect.size.width == 0 || m_obRect.size.height == 0) {
        return;
    }
    // Vertex colour = displayed colour; premultiplied textures also scale RGB by
    // the opacity.
    const ccColor3B& color = getDisplayedColor();
    GLubyte opacity = getDisplayedOpacity();
    ccColor4B color4 = {color.r, color.g, color.b, opacity};
    if (m_bOpacityModifyRGB) {
        // The arithmetic is done in int, so it cannot overflow. For example, colour 200 at opacity
        // 128 gives 200*128/255 = 100.
        color4.r = (GLubyte)(color.r * opacity / 255);
        color4.g = (GLubyte)(color.g * opacity / 255);
        color4.b = (GLubyte)(color.b * opacity / 255);
    }
    // The colours are written back, so getQuad shows the last draw's colours.
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = color4;

    const CCAffineTransform& t = ccCurrentModelTransform();
    // The corners are copied, so m_sQuad stays in node space.
    ccV2F_C4B_T2F corners[4] = {m_sQuad.bl, m_sQuad.br, m_sQuad.tl, m_sQuad.tr};
    for (ccV2F_C4B_T2F& corner : corners) {
        float x = corner.vertices.x, y = corner.vertices.y;
        // Affine map: x' = a·x + c·y + tx and y' = b·x + d·y + ty.
        corner.vertices.x = t.a * x + t.c * y + t.tx;
        corner.vertices.y = t.b * x + t.d * y + t.ty;
    }
    // NOTE: the white texture of an image-less sprite is plain colour; no texture
    // lookup is needed.
    static CCTexture2D* const s_white = whiteTexture();
    CCTexture2D* texture = m_pobTexture == s_white ? NULL : m_pobTexture;
    // Four corners and six indices make the two triangles of s_quadIndices.
    device->drawTriangles(texture, corners, 4, s_quadIndices, 6, m_sBlendFunc);
}

NS_CC_END
