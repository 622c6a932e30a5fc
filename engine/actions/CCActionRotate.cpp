/*
 * Turns a node's X and Y rotation, in degrees, over an interval. The rotate-to variant picks the
 * shortest turn to the angle when it starts, using shortestTurn. The rotate-by variant adds a
 * fixed turn to the rotation at start. Both set the rotation to start + turn × t on each update.
 */
#include "actions/CCActionRotate.h"

#include "actions/CCActionCreate.h"
#include "nodes/CCNode.h"

#include <cmath>

NS_CC_BEGIN

namespace {

// The start angle reduced to (-360, 360) with its sign kept, and the shortest turn from it to dst.
void shortestTurn(float current, float dst, float& start, float& diff) {
    // Example: a current angle of 370 becomes start 10, and a turn to 0 is -10. For -30 turning to
    // 200, the raw difference 230 exceeds 180, so the turn becomes -130 and the node ends at -160.
    start = current > 0 ? fmodf(current, 360.0f) : fmodf(current, -360.0f);
    diff = dst - start;
    if (diff > 180) {
        diff -= 360;
    }
    if (diff < -180) {
        diff += 360;
    }
}

} // namespace

// ---------------------------------------------------------------- CCRotateTo

CCRotateTo* CCRotateTo::create(float duration, float fDeltaAngle) {
    // The one-angle form uses the same target angle for X and Y.
    return create(duration, fDeltaAngle, fDeltaAngle);
}

CCRotateTo* CCRotateTo::create(float duration, float fDeltaAngleX, float fDeltaAngleY) {
    return ccCreateAction<CCRotateTo>(
        [=](CCRotateTo* a) { return a->initWithDuration(duration, fDeltaAngleX, fDeltaAngleY); });
}

bool CCRotateTo::initWithDuration(float duration, float fDeltaAngleX, float fDeltaAngleY) {
    CCActionInterval::initWithDuration(duration);
    m_fDstAngleX = fDeltaAngleX;
    m_fDstAngleY = fDeltaAngleY;
    return true;
}

void CCRotateTo::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    shortestTurn(pTarget->getRotationX(), m_fDstAngleX, m_fStartAngleX, m_fDiffAngleX);
    shortestTurn(pTarget->getRotationY(), m_fDstAngleY, m_fStartAngleY, m_fDiffAngleY);
}

void CCRotateTo::update(float t) {
    if (m_pTarget) {
        // The end rotation is start + diff, which can differ from the angle asked for by 360.
        m_pTarget->setRotationX(m_fStartAngleX + m_fDiffAngleX * t);
        m_pTarget->setRotationY(m_fStartAngleY + m_fDiffAngleY * t);
    }
}

// ---------------------------------------------------------------- CCRotateBy

CCRotateBy* CCRotateBy::create(float duration, float fDeltaAngle) {
    return create(duration, fDeltaAngle, fDeltaAngle);
}

CCRotateBy* CCRotateBy::create(float duration, float fDeltaAngleX, float fDeltaAngleY) {
    return ccCreateAction<CCRotateBy>(
        [=](CCRotateBy* a) { return a->initWithDuration(duration, fDeltaAngleX, fDeltaAngleY); });
}

bool CCRotateBy::initWithDuration(float duration, float fDeltaAngleX, float fDeltaAngleY) {
    CCActionInterval::initWithDuration(duration);
    m_fAngleX = fDeltaAngleX;
    m_fAngleY = fDeltaAngleY;
    return true;
}

void CCRotateBy::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_fStartAngleX = pTarget->getRotationX();
    m_fStartAngleY = pTarget->getRotationY();
}

void CCRotateBy::update(float t) {
    if (m_pTarget) {
        // No reduction is done, so a turn of 720 really spins the node twice.
        m_pTarget->setRotationX(m_fStartAngleX + m_fAngleX * t);
        m_pTarget->setRotationY(m_fStartAngleY + m_fAngleY * t);
    }
}

CCActionInterval* CCRotateBy::reverse() {
    // The reverse turns back by the same amount over the same duration.
    return create(m_fDuration, -m_fAngleX, -m_fAngleY);
}

NS_CC_END
