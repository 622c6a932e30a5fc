/*
 * Moves and jumps a node, either by an offset or to a point, with each update setting the position
 * for progress t. placeStacked is shared by the by-variants. Before placing the node, it adds any
 * outside change since this action's last placement into the start, so several movers on one node
 * add up. The to-variants reuse the by-variants: at start they turn the target point into an
 * offset from the node's current position.
 */
#include "actions/CCActionMove.h"

#include "actions/CCActionCreate.h"
#include "base/CCPointExtension.h"
#include "nodes/CCNode.h"

#include <cmath>

NS_CC_BEGIN

namespace {

// Puts the node at start + offset. What moved the node since `previous` (the last place this action
// set) is first folded into `start`, which is what makes moves and jumps stack.
void placeStacked(CCNode* target, CCPoint& start, CCPoint& previous, const CCPoint& offset) {
    const CCPoint& current = target->getPosition();
    // Example: start (0,0), delta (100,0). At t=0.5 the node is placed at (50,0). If something
    // then sets it to (60,10), the next update at t=1 shifts start to (10,10) and places the node
    // at (110,10).
    start = ccpAdd(start, ccpSub(current, previous));
    const CCPoint placed = ccpAdd(start, offset);
    target->setPosition(placed);
    previous = placed;
}

} // namespace

// ---------------------------------------------------------------- CCMoveBy

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& deltaPosition) {
    return ccCreateAction<CCMoveBy>(
        [&](CCMoveBy* a) { return a->initWithDuration(duration, deltaPosition); });
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& deltaPosition) {
    CCActionInterval::initWithDuration(duration);
    m_positionDelta = deltaPosition;
    return true;
}

void CCMoveBy::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    // Both positions begin at the node's current position, so the first update folds in no outside
    // motion.
    m_previousPosition = m_startPosition = pTarget->getPosition();
}

void CCMoveBy::update(float t) {
    if (m_pTarget) {
        placeStacked(m_pTarget, m_startPosition, m_previousPosition, ccpMult(m_positionDelta, t));
    }
}

CCActionInterval* CCMoveBy::reverse() {
    return create(m_fDuration, ccpNeg(m_positionDelta));
}

// ---------------------------------------------------------------- CCMoveTo

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position) {
    return ccCreateAction<CCMoveTo>([&](CCMoveTo* a) { return a->initWithDuration(duration, position); });
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position) {
    CCActionInterval::initWithDuration(duration);
    m_endPosition = position;
    return true;
}

void CCMoveTo::startWithTarget(CCNode* pTarget) {
    CCMoveBy::startWithTarget(pTarget);
    // The offset is fixed when the action starts. Example: a node at (10,20) moving to (100,20)
    // gets the delta (90,0).
    m_positionDelta = ccpSub(m_endPosition, pTarget->getPosition());
}

CCActionInterval* CCMoveTo::reverse() {
    return NULL;
}

// ---------------------------------------------------------------- CCJumpBy

CCJumpBy* CCJumpBy::create(float duration, const CCPoint& position, float height, unsigned int jumps) {
    return ccCreateAction<CCJumpBy>(
        [&](CCJumpBy* a) { return a->initWithDuration(duration, position, height, jumps); });
}

bool CCJumpBy::initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps) {
    CCActionInterval::initWithDuration(duration);
    m_delta = position;
    m_height = height;
    m_nJumps = jumps;
    return true;
}

void CCJumpBy::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_previousPosition = m_startPosition = pTarget->getPosition();
}

void CCJumpBy::update(float t) {
    if (m_pTarget) {
        // f goes from 0 to 1 once per hop, so 4·height·f(1-f) rises to `height` at f=0.5 and falls
        // back to 0. Example: jumps=2, height=50. At t=0.25, f=0.5 and the hop is 50; at t=0.5 and
        // at t=1, f is 0 and the hop is 0.
        const float f = fmodf(t * m_nJumps, 1.0f);
        const float hop = m_height * 4 * f * (1 - f);
        placeStacked(m_pTarget, m_startPosition, m_previousPosition, ccp(m_delta.x * t, m_delta.y * t + hop));
    }
}

CCActionInterval* CCJumpBy::reverse() {
    return create(m_fDuration, ccpNeg(m_delta), m_height, m_nJumps);
}

// ---------------------------------------------------------------- CCJumpTo

CCJumpTo* CCJumpTo::create(float duration, const CCPoint& position, float height, unsigned int jumps) {
    return ccCreateAction<CCJumpTo>([&](CCJumpTo* a) {
        // The end point is stored before init; init puts the point into m_delta, and
        // startWithTarget overwrites that with the real offset.
        a->m_endPosition = position;
        return a->initWithDuration(duration, position, height, jumps);
    });
}

void CCJumpTo::startWithTarget(CCNode* pTarget) {
    CCJumpBy::startWithTarget(pTarget);
    m_delta = ccpSub(m_endPosition, pTarget->getPosition());
}

CCActionInterval* CCJumpTo::reverse() {
    return NULL;
}

NS_CC_END
