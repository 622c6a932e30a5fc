/*
 * Blinks a node by switching its visibility on from the elapsed fraction. create builds the action
 * through ccCreateAction and initWithDuration. startWithTarget records the visibility at start,
 * update sets it for each frame, and stop puts the recorded visibility back before unbinding the
 * target.
 */
#include "actions/CCActionBlink.h"

#include "actions/CCActionCreate.h"
#include "nodes/CCNode.h"

#include <cmath>

NS_CC_BEGIN

CCBlink* CCBlink::create(float duration, unsigned int uBlinks) {
    return ccCreateAction<CCBlink>([=](CCBlink* a) { return a->initWithDuration(duration, uBlinks); });
}

bool CCBlink::initWithDuration(float duration, unsigned int uBlinks) {
    CCActionInterval::initWithDuration(duration);
    m_nTimes = uBlinks;
    m_bOriginalState = true;
    return true;
}

void CCBlink::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_bOriginalState = pTarget->isVisible();
}

void CCBlink::stop() {
    // NOTE: a stopped blink has no target; stopping it again (e.g. from an enclosing action) is harmless.
    if (m_pTarget) {
        m_pTarget->setVisible(m_bOriginalState);
    }
    CCActionInterval::stop();
}

void CCBlink::update(float t) {
    // A blink count of zero is skipped here, which also keeps 1 / m_nTimes from dividing by zero.
    if (m_pTarget && !isDone() && m_nTimes > 0) {
        // With 4 blinks the slice is 0.25. At t = 0.1, fmod gives 0.1, which is not above 0.125,
        // so the node is hidden; at t = 0.2 it gives 0.2, so the node is shown.
        const float slice = 1.0f / m_nTimes;
        m_pTarget->setVisible(fmodf(t, slice) > slice / 2);
    }
}

CCActionInterval* CCBlink::reverse() {
    // Blinking looks the same forwards and backwards, so the reverse is just a new blink with the
    // same duration and count.
    return create(m_fDuration, m_nTimes);
}

NS_CC_END
