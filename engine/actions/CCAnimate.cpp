/*
 * Plays an animation's frames on a sprite over the length of an interval action. initWithAnimation
 * turns each frame's delay units into a start point within one loop. startWithTarget saves the
 * sprite's current frame when restoreOriginalFrame is set and resets the frame cursor and loop
 * count. Each update maps the action's progress to a loop and a position in it, then shows every
 * frame whose start has passed. stop puts the saved frame back, and startWithTarget must run
 * before the first update so the shared cursor starts at 0.
 */
#include "actions/CCAnimate.h"

#include "actions/CCActionCreate.h"
#include "base/CCArray.h"
#include "render/CCAnimation.h"
#include "render/CCSprite.h"
#include "render/CCSpriteFrame.h"

#include <cmath>

NS_CC_BEGIN

CCAnimate::CCAnimate() : m_nNextFrame(0), m_pOrigFrame(NULL), m_uExecutedLoops(0), m_pAnimation(NULL) {}

CCAnimate::~CCAnimate() {
    CC_SAFE_RELEASE(m_pAnimation);
    CC_SAFE_RELEASE(m_pOrigFrame);
}

CCAnimate* CCAnimate::create(CCAnimation* pAnimation) {
    return ccCreateAction<CCAnimate>([=](CCAnimate* a) { return a->initWithAnimation(pAnimation); });
}

bool CCAnimate::initWithAnimation(CCAnimation* pAnimation) {
    if (!pAnimation) {
        CCLOG("CCAnimate: no animation");
        return false;
    }
    float singleDuration = pAnimation->getDuration();
    // The whole action lasts every loop back to back: a 0.5 s loop played 3 times gives 1.5 s.
    if (!CCActionInterval::initWithDuration(singleDuration * pAnimation->getLoops())) {
        return false;
    }
    m_nNextFrame = 0;
    setAnimation(pAnimation);
    // A frame saved by an earlier run is released here, so a re-initialised action keeps no stale
    // frame.
    CC_SAFE_RELEASE_NULL(m_pOrigFrame);
    m_uExecutedLoops = 0;

    CCArray* frames = pAnimation->getFrames();
    unsigned int count = frames ? frames->count() : 0;
    m_splitTimes.assign(count, 0.0f);
    float accumulatedUnits = 0;
    // Turns delay units into a fraction of one loop. With delayPerUnit 0.1 and a loop of 0.4 s,
    // the factor is 0.25, so frames of 1, 1 and 2 units start at 0, 0.25 and 0.5. A loop of zero
    // or negative length puts every frame at 0.
    float unitsToFraction = singleDuration <= 0 ? 0 : pAnimation->getDelayPerUnit() / singleDuration;
    for (unsigned int i = 0; i < count; ++i) {
        CCAnimationFrame* frame = static_cast<CCAnimationFrame*>(frames->objectAtIndex(i));
        m_splitTimes[i] = accumulatedUnits * unitsToFraction;
        accumulatedUnits += frame->getDelayUnits();
    }
    return true;
}

void CCAnimate::setAnimation(CCAnimation* pAnimation) {
    CC_SAFE_RETAIN(pAnimation);
    CC_SAFE_RELEASE(m_pAnimation);
    m_pAnimation = pAnimation;
}

void CCAnimate::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    CCSprite* sprite = dynamic_cast<CCSprite*>(pTarget);
    // Any frame kept from an earlier run is released before another is saved, so repeated runs do
    // not leak it.
    CC_SAFE_RELEASE_NULL(m_pOrigFrame);
    if (sprite && m_pAnimation->getRestoreOriginalFrame()) {
        m_pOrigFrame = sprite->displayFrame();
        m_pOrigFrame->retain();
    }
    m_nNextFrame = 0;
    m_uExecutedLoops = 0;
}

void CCAnimate::stop() {
    CCSprite* sprite = dynamic_cast<CCSprite*>(m_pTarget);
    // The frame is restored only if one was saved at start, so a target that was not a sprite then
    // is left as it is.
    if (sprite && m_pOrigFrame && m_pAnimation->getRestoreOriginalFrame()) {
        sprite->setDisplayFrame(m_pOrigFrame);
    }
    CCActionInterval::stop();
}

void CCAnimate::update(float t) {
    CCSprite* sprite = dynamic_cast<CCSprite*>(m_pTarget);
    if (!sprite) {
        return;
    }
    // Within a loop: which loop t falls in, and how far into it.
    if (t < 1.0f) {
        t *= m_pAnimation->getLoops();
        unsigned int loopNumber = (unsigned int)t;
        if (loopNumber > m_uExecutedLoops) {
            m_nNextFrame = 0;
            m_uExecutedLoops++;
        }
        t = fmodf(t, 1.0f);
    }
    CCArray* frames = m_pAnimation->getFrames();
    int count = (int)m_splitTimes.size();
    // The split times come from the frames as they were at init. If the array now holds fewer
    // frames, nothing is shown rather than indexing past its end.
    if (!frames || (int)frames->count() < count) {
        return;
    }
    // Several frames may start within one step (a long dt); the last one reached
    // is shown.
    for (int i = m_nNextFrame; i < count; ++i) {
        // The split times only rise, so the first frame still in the future ends the scan.
        if (m_splitTimes[i] > t) {
            break;
        }
        CCAnimationFrame* frame = static_cast<CCAnimationFrame*>(frames->objectAtIndex((unsigned int)i));
        sprite->setDisplayFrame(frame->getSpriteFrame());
        m_nNextFrame = i + 1;
    }
}

CCActionInterval* CCAnimate::reverse() {
    CCArray* frames = m_pAnimation->getFrames();
    CCArray* reversed = CCArray::createWithCapacity(frames ? frames->count() : 0);
    if (frames) {
        for (int i = (int)frames->count() - 1; i >= 0; --i) {
            CCAnimationFrame* frame = static_cast<CCAnimationFrame*>(frames->objectAtIndex((unsigned int)i));
            // The array takes its own reference to the copy, so the reference from copy() is
            // released once the copy is added.
            CCAnimationFrame* copy = static_cast<CCAnimationFrame*>(frame->copy());
            reversed->addObject(copy);
            copy->release();
        }
    }
    // The reversed frames keep their delay units, so each one keeps its length and only the order
    // changes.
    CCAnimation* animation =
        CCAnimation::create(reversed, m_pAnimation->getDelayPerUnit(), m_pAnimation->getLoops());
    animation->setRestoreOriginalFrame(m_pAnimation->getRestoreOriginalFrame());
    return create(animation);
}

NS_CC_END
