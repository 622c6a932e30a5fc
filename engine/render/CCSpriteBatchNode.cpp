/*
 * Implements a node that parents sprites sharing one texture. The create functions build a node,
 * run initWithTexture or initWithFile, and return an autoreleased object or NULL. setTexture
 * retains the texture and picks the blend function from whether the texture has premultiplied
 * alpha. Every addChild overload funnels into the three-argument one, which admits only parentless
 * CCSprite children on the batch node's texture, bumps the capacity counter when full, and links
 * the sprite back via setBatchNode. The removal methods unlink sprites before handing off to
 * CCNode.
 */
#include "render/CCSpriteBatchNode.h"

#include "render/CCSprite.h"
#include "render/CCTexture2D.h"
#include "render/CCTextureCache.h"

NS_CC_BEGIN

CCSpriteBatchNode::CCSpriteBatchNode() : m_pobTexture(NULL), m_uCapacity(0) {
    // Default blend pair until a texture is set; from then on updateBlendFunc recomputes it.
    m_blendFunc.src = CC_BLEND_SRC;
    m_blendFunc.dst = CC_BLEND_DST;
}

CCSpriteBatchNode::~CCSpriteBatchNode() {
    CC_SAFE_RELEASE(m_pobTexture);
}

CCSpriteBatchNode* CCSpriteBatchNode::createWithTexture(CCTexture2D* tex, unsigned int capacity) {
    CCSpriteBatchNode* batch = new CCSpriteBatchNode();
    if (batch->initWithTexture(tex, capacity)) {
        batch->autorelease();
        return batch;
    }
    // A failed object was never autoreleased, so it is deleted directly instead of released.
    delete batch;
    return NULL;
}

CCSpriteBatchNode* CCSpriteBatchNode::create(const char* fileImage, unsigned int capacity) {
    CCSpriteBatchNode* batch = new CCSpriteBatchNode();
    if (batch->initWithFile(fileImage, capacity)) {
        batch->autorelease();
        return batch;
    }
    delete batch;
    return NULL;
}

bool CCSpriteBatchNode::initWithTexture(CCTexture2D* tex, unsigned int capacity) {
    if (!tex) {
        CCLOG("CCSpriteBatchNode: no texture");
        return false;
    }
    if (!CCNode::init()) {
        return false;
    }
    setTexture(tex);
    // A capacity of 0 is replaced by kDefaultSpriteBatchCapacity (29).
    m_uCapacity = capacity == 0 ? kDefaultSpriteBatchCapacity : capacity;
    return true;
}

bool CCSpriteBatchNode::initWithFile(const char* fileImage, unsigned int capacity) {
    // A NULL file name skips the texture cache and fails below, logging an empty name.
    CCTexture2D* texture = fileImage ? CCTextureCache::sharedTextureCache()->addImage(fileImage) : NULL;
    if (!texture) {
        CCLOG("CCSpriteBatchNode: cannot load \"%s\"", fileImage ? fileImage : "");
        return false;
    }
    return initWithTexture(texture, capacity);
}

bool CCSpriteBatchNode::init() {
    if (!CCNode::init()) {
        return false;
    }
    m_uCapacity = kDefaultSpriteBatchCapacity;
    return true;
}

void CCSpriteBatchNode::setTexture(CCTexture2D* texture) {
    // Skipped when the texture is unchanged, so a blend function set through setBlendFunc survives
    // re-setting the same texture. Otherwise the new texture is retained before the old is
    // released, and the blend function is recomputed, overwriting any custom one.
    if (texture != m_pobTexture) {
        CC_SAFE_RETAIN(texture);
        CC_SAFE_RELEASE(m_pobTexture);
        m_pobTexture = texture;
        updateBlendFunc();
    }
}

void CCSpriteBatchNode::updateBlendFunc() {
    // Non-premultiplied textures blend with source alpha; premultiplied ones, and a NULL texture,
    // use the default pair.
    if (m_pobTexture && !m_pobTexture->hasPremultipliedAlpha()) {
        m_blendFunc.src = GL_SRC_ALPHA;
        m_blendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    } else {
        m_blendFunc.src = CC_BLEND_SRC;
        m_blendFunc.dst = CC_BLEND_DST;
    }
}

void CCSpriteBatchNode::increaseAtlasCapacity() {
    // Grows by about a third with integer division: from 29, (29 + 1) * 4 / 3 = 40; from 0 it
    // becomes 1. Only the counter changes here.
    unsigned int quantity = (m_uCapacity + 1) * 4 / 3;
    CCLOG("CCSpriteBatchNode: resizing from %u to %u", m_uCapacity, quantity);
    m_uCapacity = quantity;
}

void CCSpriteBatchNode::addChild(CCNode* child) {
    if (child) {
        // Passes the child's own z order and tag, so every add goes through the checks of the
        // three-argument overload.
        addChild(child, child->getZOrder(), child->getTag());
    }
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder) {
    if (child) {
        addChild(child, zOrder, child->getTag());
    }
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag) {
    // The cast turns both non-sprite nodes and NULL into NULL, so both are refused here.
    CCSprite* sprite = dynamic_cast<CCSprite*>(child);
    if (!sprite) {
        CCLOG("CCSpriteBatchNode: only sprites can be added");
        return;
    }
    // A batch node made by init has no texture and accepts nothing until setTexture.
    if (!m_pobTexture || sprite->getTexture() != m_pobTexture) {
        CCLOG("CCSpriteBatchNode: the sprite does not use the batch node's texture");
        return;
    }
    if (sprite->getParent()) {
        CCLOG("CCSpriteBatchNode: the sprite already has a parent");
        return;
    }
    // Growth happens before the add once the count reaches capacity: with capacity 29 and 29
    // children, adding the 30th raises it to 40.
    if (getChildrenCount() >= m_uCapacity) {
        increaseAtlasCapacity();
    }
    CCNode::addChild(sprite, zOrder, tag);
    // Set after CCNode::addChild, so the sprite already has this node as parent when it learns its
    // batch node.
    sprite->setBatchNode(this);
}

void CCSpriteBatchNode::removeChild(CCNode* child, bool cleanup) {
    CCSprite* sprite = dynamic_cast<CCSprite*>(child);
    // Only sprites that are children of this node are unlinked; CCNode still receives every call.
    if (sprite && sprite->getParent() == this) {
        sprite->setBatchNode(NULL);
    }
    CCNode::removeChild(child, cleanup);
}

void CCSpriteBatchNode::removeChildAtIndex(unsigned int index, bool doCleanup) {
    CCArray* children = getChildren();
    // A NULL children array or an index past the end does nothing.
    if (children && index < children->count()) {
        removeChild(static_cast<CCNode*>(children->objectAtIndex(index)), doCleanup);
    }
}

void CCSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    CCArray* children = getChildren();
    CCObject* object = NULL;
    // Each sprite child is unlinked before the base class removes them all; non-sprite children
    // are passed over.
    CCARRAY_FOREACH(children, object) {
        CCSprite* sprite = dynamic_cast<CCSprite*>(object);
        if (sprite) {
            sprite->setBatchNode(NULL);
        }
    }
    CCNode::removeAllChildrenWithCleanup(cleanup);
}

NS_CC_END
