/*
 * Opacity actions that turn the normalised time t into an opacity and write it through
 * setOpacityOf, which skips nodes without CCRGBAProtocol. Fade in and fade out reverse into each
 * other with the same duration. Fade-to reads its start opacity when started, not when created.
 */
#include "actions/CCActionFade.h"

#include "actions/CCActionCreate.h"
#include "nodes/CCNode.h"
#include "nodes/CCProtocols.h"

NS_CC_BEGIN

namespace {

void setOpacityOf(CCNode* target, float opacity) {
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(target)) {
        // The cast truncates: t = 0.5 gives 127.5, so the opacity becomes 127.
        rgba->setOpacity(static_cast<GLubyte>(opacity));
    }
}

} // namespace

// ---------------------------------------------------------------- CCFadeIn

CCFadeIn* CCFadeIn::create(float d) {
    return ccCreateAction<CCFadeIn>([=](CCFadeIn* a) { return a->initWithDuration(d); });
}

void CCFadeIn::update(float t) {
    setOpacityOf(m_pTarget, 255 * t);
}

CCActionInterval* CCFadeIn::reverse() {
    return CCFadeOut::create(m_fDuration);
}

// ---------------------------------------------------------------- CCFadeOut

CCFadeOut* CCFadeOut::create(float d) {
    return ccCreateAction<CCFadeOut>([=](CCFadeOut* a) { return a->initWithDuration(d); });
}

void CCFadeOut::update(float t) {
    setOpacityOf(m_pTarget, 255 * (1 - t));
}

CCActionInterval* CCFadeOut::reverse() {
    return CCFadeIn::create(m_fDuration);
}

// ---------------------------------------------------------------- CCFadeTo

CCFadeTo* CCFadeTo::create(float duration, GLubyte opacity) {
    return ccCreateAction<CCFadeTo>([=](CCFadeTo* a) { return a->initWithDuration(duration, opacity); });
}

bool CCFadeTo::initWithDuration(float duration, GLubyte opacity) {
    CCActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    // 255 is only the start used on a target without opacity, because startWithTarget replaces it
    // for any CCRGBAProtocol node.
    m_fromOpacity = 255;
    return true;
}

void CCFadeTo::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(pTarget)) {
        m_fromOpacity = rgba->getOpacity();
    }
}

void CCFadeTo::update(float t) {
    // The GLubyte values are promoted to int, so fading down works: from 200 to 50 at t = 0.4
    // gives 200 + (-150 x 0.4) = 140.
    setOpacityOf(m_pTarget, m_fromOpacity + (m_toOpacity - m_fromOpacity) * t);
}

NS_CC_END
