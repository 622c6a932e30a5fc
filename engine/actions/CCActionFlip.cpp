/*
 * Instant actions that set a sprite's horizontal or vertical mirroring to a stored flag. Each
 * reverse builds a new action with the opposite flag, not one that restores the sprite's earlier
 * state.
 */
#include "actions/CCActionFlip.h"

#include "actions/CCActionCreate.h"
#include "render/CCSprite.h"

NS_CC_BEGIN

CCFlipX* CCFlipX::create(bool x) {
    return ccCreateAction<CCFlipX>([=](CCFlipX* a) { return a->initWithFlipX(x); });
}

bool CCFlipX::initWithFlipX(bool x) {
    m_bFlipX = x;
    return true;
}

void CCFlipX::update(float time) {
    (void)time;
    // The dynamic_cast skips any target that is not a CCSprite.
    if (CCSprite* sprite = dynamic_cast<CCSprite*>(m_pTarget)) {
        sprite->setFlipX(m_bFlipX);
    }
}

CCFiniteTimeAction* CCFlipX::reverse() {
    return create(!m_bFlipX);
}

CCFlipY* CCFlipY::create(bool y) {
    return ccCreateAction<CCFlipY>([=](CCFlipY* a) { return a->initWithFlipY(y); });
}

bool CCFlipY::initWithFlipY(bool y) {
    m_bFlipY = y;
    return true;
}

void CCFlipY::update(float time) {
    (void)time;
    if (CCSprite* sprite = dynamic_cast<CCSprite*>(m_pTarget)) {
        sprite->setFlipY(m_bFlipY);
    }
}

CCFiniteTimeAction* CCFlipY::reverse() {
    return create(!m_bFlipY);
}

NS_CC_END
