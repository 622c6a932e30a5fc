/*
 * Scales a node's X and Y over an interval, setting each axis to start + delta × t. The scale-to
 * variant's start step records the current scale and the delta toward the end value. The scale-by
 * variant reuses that code, treats the stored end value as a factor, and replaces the delta
 * afterwards.
 */
#include "actions/CCActionScale.h"

#include "actions/CCActionCreate.h"
#include "nodes/CCNode.h"

NS_CC_BEGIN

// ---------------------------------------------------------------- CCScaleTo

CCScaleTo* CCScaleTo::create(float duration, float s) {
    return create(duration, s, s);
}

CCScaleTo* CCScaleTo::create(float duration, float sx, float sy) {
    return ccCreateAction<CCScaleTo>([=](CCScaleTo* a) { return a->initWithDuration(duration, sx, sy); });
}

bool CCScaleTo::initWithDuration(float duration, float sx, float sy) {
    CCActionInterval::initWithDuration(duration);
    m_fEndScaleX = sx;
    m_fEndScaleY = sy;
    return true;
}

void CCScaleTo::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_fStartScaleX = pTarget->getScaleX();
    m_fStartScaleY = pTarget->getScaleY();
    // The delta is fixed when the action starts, so changes to the scale made from outside during
    // the action are overwritten on each update.
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void CCScaleTo::update(float t) {
    if (m_pTarget) {
        m_pTarget->setScaleX(m_fStartScaleX + m_fDeltaX * t);
        m_pTarget->setScaleY(m_fStartScaleY + m_fDeltaY * t);
    }
}

// ---------------------------------------------------------------- CCScaleBy

CCScaleBy* CCScaleBy::create(float duration, float s) {
    return create(duration, s, s);
}

CCScaleBy* CCScaleBy::create(float duration, float sx, float sy) {
    return ccCreateAction<CCScaleBy>([=](CCScaleBy* a) { return a->initWithDuration(duration, sx, sy); });
}

void CCScaleBy::startWithTarget(CCNode* pTarget) {
    // This runs the scale-to start step first to record the start scale; its delta is then
    // replaced below.
    CCScaleTo::startWithTarget(pTarget);
    // NOTE: the end scale holds the factor; the delta turns it into start x factor.
    m_fDeltaX = m_fStartScaleX * m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fStartScaleY * m_fEndScaleY - m_fStartScaleY;
}

CCActionInterval* CCScaleBy::reverse() {
    // The reverse scales by the inverse factor. Example: a factor of 1.5 reverses with 1/1.5 ≈
    // 0.667.
    return create(m_fDuration, 1 / m_fEndScaleX, 1 / m_fEndScaleY);
}

NS_CC_END
