// A parent for many sprites of one texture. Its children are drawn in normal
// node order; the device batches consecutive sprites of one texture and blend
// into a single draw call anyway.
#ifndef ONETAP_ENGINE_RENDER_CCSPRITEBATCHNODE_H
#define ONETAP_ENGINE_RENDER_CCSPRITEBATCHNODE_H

#include "nodes/CCNode.h"
#include "render/CCTextureProtocol.h"

NS_CC_BEGIN

class CCTexture2D;

/** Capacity of a batch node made without one. */
#define kDefaultSpriteBatchCapacity 29

class CC_DLL CCSpriteBatchNode : public CCNode, public CCTextureProtocol {
public:
    CCSpriteBatchNode();
    virtual ~CCSpriteBatchNode();

    /** NULL for a NULL texture. */
    static CCSpriteBatchNode* createWithTexture(CCTexture2D* tex,
                                                unsigned int capacity = kDefaultSpriteBatchCapacity);
    /** NULL (logged) if the image cannot be loaded. */
    static CCSpriteBatchNode* create(const char* fileImage,
                                     unsigned int capacity = kDefaultSpriteBatchCapacity);

    bool initWithTexture(CCTexture2D* tex, unsigned int capacity);
    bool initWithFile(const char* fileImage, unsigned int capacity);
    /** An empty batch node without texture; it accepts no sprite until
     * setTexture. */
    virtual bool init();

    /**
     * Accepts only CCSprite children using this batch node's texture (others are
     * refused with a log line). When the children fill the capacity, it grows to
     * (capacity + 1) * 4 / 3.
     */
    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    using CCNode::removeChild;
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /** Removes the child at that index of the children array (if any). */
    void removeChildAtIndex(unsigned int index, bool doCleanup);

    /** How many sprites fit before the batch grows. */
    unsigned int getCapacity() const { return m_uCapacity; }
    /** Grows the capacity to (capacity + 1) * 4 / 3. */
    void increaseAtlasCapacity();

    virtual CCTexture2D* getTexture(void) { return m_pobTexture; }
    virtual void setTexture(CCTexture2D* texture);
    virtual void setBlendFunc(ccBlendFunc blendFunc) { m_blendFunc = blendFunc; }
    virtual ccBlendFunc getBlendFunc(void) { return m_blendFunc; }

private:
    void updateBlendFunc();

    CCTexture2D* m_pobTexture; // retained
    ccBlendFunc m_blendFunc;
    unsigned int m_uCapacity; // sprites that fit before growing
};

NS_CC_END

#endif
