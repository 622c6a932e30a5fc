/*
 * Implements a sprite frame that holds either a retained texture or only a file name, whose
 * texture is fetched from the texture cache on the first getTexture call. The create functions run
 * the matching init and return an autoreleased frame or NULL. The short overloads pass no
 * rotation, a zero offset and the rect's own size as the original size. The rect and offset
 * setters write the point and pixel copies together, so those pairs stay equal.
 */
#include "render/CCSpriteFrame.h"

#include "render/CCTexture2D.h"
#include "render/CCTextureCache.h"

NS_CC_BEGIN

CCSpriteFrame::CCSpriteFrame() : m_bRotated(false), m_pobTexture(NULL) {}

CCSpriteFrame::~CCSpriteFrame() {
    CC_SAFE_RELEASE(m_pobTexture);
}

CCSpriteFrame* CCSpriteFrame::create(const char* filename, const CCRect& rect) {
    return create(filename, rect, false, CCPointZero, rect.size);
}

CCSpriteFrame* CCSpriteFrame::create(const char* filename, const CCRect& rect, bool rotated,
                                     const CCPoint& offset, const CCSize& originalSize) {
    CCSpriteFrame* frame = new CCSpriteFrame();
    if (!frame->initWithTextureFilename(filename, rect, rotated, offset, originalSize)) {
        delete frame;
        return NULL;
    }
    frame->autorelease();
    return frame;
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* pobTexture, const CCRect& rect) {
    return createWithTexture(pobTexture, rect, false, CCPointZero, rect.size);
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* pobTexture, const CCRect& rect, bool rotated,
                                                const CCPoint& offset, const CCSize& originalSize) {
    CCSpriteFrame* frame = new CCSpriteFrame();
    if (!frame->initWithTexture(pobTexture, rect, rotated, offset, originalSize)) {
        delete frame;
        return NULL;
    }
    frame->autorelease();
    return frame;
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* pobTexture, const CCRect& rect) {
    return initWithTexture(pobTexture, rect, false, CCPointZero, rect.size);
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* pobTexture, const CCRect& rect, bool rotated,
                                    const CCPoint& offset, const CCSize& originalSize) {
    if (!pobTexture) {
        CCLOG("CCSpriteFrame: no texture");
        return false;
    }
    setTexture(pobTexture);
    // Clearing the file name keeps getTexture from loading a file in place of this texture after a
    // later setTexture(NULL).
    m_strTextureFilename.clear();
    // Points and pixels are the same unit here, so both copies take the same rect.
    m_obRect = m_obRectInPixels = rect;
    m_obOffset = m_obOffsetInPixels = offset;
    m_obOriginalSize = m_obOriginalSizeInPixels = originalSize;
    m_bRotated = rotated;
    return true;
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rect) {
    return initWithTextureFilename(filename, rect, false, CCPointZero, rect.size);
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize) {
    // An empty name is refused as well as NULL, because getTexture treats an empty name as having
    // no file to load.
    if (!filename || !*filename) {
        CCLOG("CCSpriteFrame: no texture file name");
        return false;
    }
    // Drops any earlier texture, so the named file is loaded on the first getTexture call.
    setTexture(NULL);
    m_strTextureFilename = filename;
    m_obRect = m_obRectInPixels = rect;
    m_obOffset = m_obOffsetInPixels = offset;
    m_obOriginalSize = m_obOriginalSizeInPixels = originalSize;
    m_bRotated = rotated;
    return true;
}

void CCSpriteFrame::setRect(const CCRect& rect) {
    m_obRect = m_obRectInPixels = rect;
}

void CCSpriteFrame::setRectInPixels(const CCRect& rectInPixels) {
    // Writes both copies like setRect, so a pixel rect is also taken as the point rect.
    m_obRect = m_obRectInPixels = rectInPixels;
}

void CCSpriteFrame::setOffset(const CCPoint& offsets) {
    m_obOffset = m_obOffsetInPixels = offsets;
}

void CCSpriteFrame::setOffsetInPixels(const CCPoint& offsetInPixels) {
    m_obOffset = m_obOffsetInPixels = offsetInPixels;
}

CCTexture2D* CCSpriteFrame::getTexture() {
    // Loads only when no texture is held and a file name exists. A failed load leaves NULL, so the
    // next call tries again.
    if (!m_pobTexture && !m_strTextureFilename.empty()) {
        setTexture(CCTextureCache::sharedTextureCache()->addImage(m_strTextureFilename.c_str()));
    }
    return m_pobTexture;
}

void CCSpriteFrame::setTexture(CCTexture2D* pobTexture) {
    // The new texture is retained before the old one is released; the same pointer is skipped.
    if (m_pobTexture != pobTexture) {
        CC_SAFE_RETAIN(pobTexture);
        CC_SAFE_RELEASE(m_pobTexture);
        m_pobTexture = pobTexture;
    }
}

CCObject* CCSpriteFrame::copyWithZone(CCZone* /*pZone*/) {
    // The copy shares the texture with one more retain instead of copying pixels. It is returned
    // with one reference and is not autoreleased.
    CCSpriteFrame* copy = new CCSpriteFrame();
    copy->m_strTextureFilename = m_strTextureFilename;
    copy->setTexture(m_pobTexture);
    copy->m_obRect = m_obRect;
    copy->m_obRectInPixels = m_obRectInPixels;
    copy->m_bRotated = m_bRotated;
    copy->m_obOffset = m_obOffset;
    copy->m_obOffsetInPixels = m_obOffsetInPixels;
    copy->m_obOriginalSize = m_obOriginalSize;
    copy->m_obOriginalSizeInPixels = m_obOriginalSizeInPixels;
    return copy;
}

NS_CC_END
