/*
 * Implements timed actions and the combinators that nest them. CCActionInterval::step turns
 * elapsed time into a clamped fraction and passes it to update. CCSequence and CCSpawn hold
 * exactly two children, so longer lists are folded into nested pairs by foldVariableList and
 * foldArray, and a lone action is paired with an empty CCExtraAction. Composites pass
 * startWithTarget, update and stop on to their children and retain them until destroyed. CCRepeat
 * drives its inner action through update only, while CCRepeatForever calls the inner step and
 * restarts it.
 */
#include "actions/CCActionInterval.h"

#include "actions/CCActionCreate.h"
#include "actions/CCActionInstant.h"
#include "base/CCArray.h"

#include <algorithm>
#include <cfloat>

NS_CC_BEGIN

namespace {

// The empty partner that pairs with a lone action in a sequence or spawn.
class CCExtraAction : public CCActionInstant {
public:
    static CCExtraAction* create() {
        // No init step can fail here, so it is built and autoreleased directly rather than through
        // ccCreateAction.
        CCExtraAction* action = new CCExtraAction();
        action->autorelease();
        return action;
    }
    virtual CCFiniteTimeAction* reverse() override { return create(); }
};

// Folds the actions of a NULL-terminated list into nested pairs made by makePair.
template <typename Pair, typename MakePair>
Pair* foldVariableList(CCFiniteTimeAction* pAction1, va_list args, MakePair makePair) {
    // A NULL first action gives NULL without reading any further argument.
    if (!pAction1) {
        return NULL;
    }
    CCFiniteTimeAction* prev = pAction1;
    bool alone = true;
    while (CCFiniteTimeAction* next = va_arg(args, CCFiniteTimeAction*)) {
        // Each new action becomes the right child of a pair whose left child holds all earlier
        // actions, so the first action ends up deepest.
        prev = makePair(prev, next);
        alone = false;
        // A failed pair ends the fold with NULL; pairs already built were autoreleased by
        // ccCreateAction and are not leaked.
        if (!prev) {
            return NULL;
        }
    }
    if (alone) {
        // Only a single action is padded with an empty instant, so the result is always a real
        // Pair, never a bare action cast to one.
        prev = makePair(prev, CCExtraAction::create());
    }
    return static_cast<Pair*>(prev);
}

// Same as foldVariableList for the actions of an array.
template <typename Pair, typename MakePair> Pair* foldArray(CCArray* actions, MakePair makePair) {
    if (!actions || actions->count() == 0) {
        return NULL;
    }
    CCFiniteTimeAction* prev = static_cast<CCFiniteTimeAction*>(actions->objectAtIndex(0));
    if (actions->count() == 1) {
        // The same padding as the variadic fold, for a one-element array.
        return makePair(prev, CCExtraAction::create());
    }
    // The loop stops once a pair fails, and that NULL is returned.
    for (unsigned int i = 1; i < actions->count() && prev; ++i) {
        prev = makePair(prev, static_cast<CCFiniteTimeAction*>(actions->objectAtIndex(i)));
    }
    return static_cast<Pair*>(prev);
}

} // namespace

// ---------------------------------------------------------------- CCActionInterval

CCActionInterval* CCActionInterval::create(float d) {
    return ccCreateAction<CCActionInterval>([d](CCActionInterval* a) { return a->initWithDuration(d); });
}

bool CCActionInterval::initWithDuration(float d) {
    // NOTE: a zero length would divide by zero in step(); the tiny epsilon makes the action take
    // one frame to start and one more to end, like any other.
    m_fDuration = d == 0 ? FLT_EPSILON : d;
    m_elapsed = 0;
    m_bFirstTick = true;
    return true;
}

bool CCActionInterval::isDone() {
    // With the epsilon from initWithDuration, a zero-length action becomes done on the first later
    // step whose dt reaches FLT_EPSILON.
    return m_elapsed >= m_fDuration;
}

void CCActionInterval::step(float dt) {
    if (m_bFirstTick) {
        m_bFirstTick = false;
        // The first step discards dt, so the action begins exactly at update(0) even after a long
        // frame.
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    // Clamped to [0, 1]: duration 2 and elapsed 2.5 give 1.25, which becomes 1. The inner max
    // keeps the division defined whatever duration is set.
    update(std::max(0.0f, std::min(1.0f, m_elapsed / std::max(m_fDuration, FLT_EPSILON))));
}

CCActionInterval* CCActionInterval::reverse() {
    // There is no generic reverse; subclasses that can play backwards override this.
    return NULL;
}

void CCActionInterval::startWithTarget(CCNode* pTarget) {
    CCFiniteTimeAction::startWithTarget(pTarget);
    // Resetting here lets the same action run again from the beginning, as a repeat does at each
    // loop.
    m_elapsed = 0;
    m_bFirstTick = true;
}

// ---------------------------------------------------------------- CCDelayTime

CCDelayTime* CCDelayTime::create(float d) {
    return ccCreateAction<CCDelayTime>([d](CCDelayTime* a) { return a->initWithDuration(d); });
}

// Nothing to apply; only the duration matters.
void CCDelayTime::update(float time) {
    (void)time;
}

CCActionInterval* CCDelayTime::reverse() {
    // A pause is the same backwards, so the reverse is a new delay of equal length.
    return create(m_fDuration);
}

// ---------------------------------------------------------------- CCSequence

CCSequence::CCSequence() : m_split(0), m_last(-1) {
    m_pActions[0] = m_pActions[1] = NULL;
}

CCSequence::~CCSequence() {
    // Releases the retains taken in initWithTwoActions.
    CC_SAFE_RELEASE(m_pActions[0]);
    CC_SAFE_RELEASE(m_pActions[1]);
}

CCSequence* CCSequence::create(CCFiniteTimeAction* pAction1, ...) {
    va_list args;
    va_start(args, pAction1);
    CCSequence* sequence = createWithVariableList(pAction1, args);
    va_end(args);
    return sequence;
}

CCSequence* CCSequence::createWithVariableList(CCFiniteTimeAction* pAction1, va_list args) {
    return foldVariableList<CCSequence>(pAction1, args, createWithTwoActions);
}

CCSequence* CCSequence::create(CCArray* arrayOfActions) {
    return foldArray<CCSequence>(arrayOfActions, createWithTwoActions);
}

CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo) {
    return ccCreateAction<CCSequence>(
        [=](CCSequence* a) { return a->initWithTwoActions(pActionOne, pActionTwo); });
}

bool CCSequence::initWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo) {
    // Returning false makes ccCreateAction delete the sequence, so createWithTwoActions returns
    // NULL and a fold stops.
    if (!pActionOne || !pActionTwo) {
        CCLOG("CCSequence: a child action is NULL");
        return false;
    }
    // Sum of the children: 1 s and 3 s give 4 s. Two zero-length children give 0, which the base
    // turns into FLT_EPSILON.
    initWithDuration(pActionOne->getDuration() + pActionTwo->getDuration());
    m_pActions[0] = pActionOne;
    m_pActions[1] = pActionTwo;
    pActionOne->retain();
    pActionTwo->retain();
    return true;
}

void CCSequence::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    // Computed at start from the stored duration: 1 s then 3 s gives a split of 0.25. A
    // zero-length first child gives 0, so the second child runs from the first update.
    m_split = m_pActions[0]->getDuration() / m_fDuration;
    // Reset so a restarted sequence starts its children again.
    m_last = -1;
}

void CCSequence::stop() {
    if (m_last != -1) {
        // Only the current child is stopped; a finished first child was already stopped when the
        // second began.
        m_pActions[m_last]->stop();
    }
    CCActionInterval::stop();
}

void CCSequence::update(float t) {
    int found;
    float childTime;
    if (t < m_split) {
        found = 0;
        // With split 0.25 and t = 0.1, the first child gets 0.1 / 0.25 = 0.4.
        childTime = m_split != 0 ? t / m_split : 1;
    } else {
        found = 1;
        // With split 0.25 and t = 0.625, the second child gets 0.375 / 0.75 = 0.5. A split of 1
        // (zero-length second child) gives 1 directly instead of dividing by zero.
        childTime = m_split == 1 ? 1 : (t - m_split) / (1 - m_split);
    }

    if (found == 1) {
        // Both -1 and 0 finish the first child before the second starts; -1 also needs
        // startWithTarget because that child never ran.
        if (m_last == -1) {
            // The first child was jumped over: it still runs, whole, before the second.
            m_pActions[0]->startWithTarget(m_pTarget);
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        } else if (m_last == 0) {
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        }
    } else if (m_last == 1) {
        // Time went backwards (a reversed timeline): undo the second child.
        m_pActions[1]->update(0);
        m_pActions[1]->stop();
    }

    // NOTE: an instant child reports done as soon as it ran; this keeps it from running twice.
    if (found == m_last && m_pActions[found]->isDone()) {
        return;
    }
    if (found != m_last) {
        // A child is started only when it becomes current, so it reads the target's state as the
        // previous child left it.
        m_pActions[found]->startWithTarget(m_pTarget);
    }
    m_last = found;
    m_pActions[found]->update(childTime);
}

CCActionInterval* CCSequence::reverse() {
    // Children are reversed and swapped: (a, b) backwards is (b reversed, a reversed).
    CCFiniteTimeAction* two = m_pActions[1]->reverse();
    CCFiniteTimeAction* one = m_pActions[0]->reverse();
    // If either child has no reverse, the sequence has none.
    return one && two ? createWithTwoActions(two, one) : NULL;
}

// ---------------------------------------------------------------- CCSpawn

CCSpawn::CCSpawn() : m_pOne(NULL), m_pTwo(NULL) {}

CCSpawn::~CCSpawn() {
    CC_SAFE_RELEASE(m_pOne);
    CC_SAFE_RELEASE(m_pTwo);
}

CCSpawn* CCSpawn::create(CCFiniteTimeAction* pAction1, ...) {
    va_list args;
    va_start(args, pAction1);
    CCSpawn* spawn = createWithVariableList(pAction1, args);
    va_end(args);
    return spawn;
}

CCSpawn* CCSpawn::createWithVariableList(CCFiniteTimeAction* pAction1, va_list args) {
    return foldVariableList<CCSpawn>(pAction1, args, createWithTwoActions);
}

CCSpawn* CCSpawn::create(CCArray* arrayOfActions) {
    return foldArray<CCSpawn>(arrayOfActions, createWithTwoActions);
}

CCSpawn* CCSpawn::createWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2) {
    return ccCreateAction<CCSpawn>([=](CCSpawn* a) { return a->initWithTwoActions(pAction1, pAction2); });
}

bool CCSpawn::initWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2) {
    if (!pAction1 || !pAction2) {
        CCLOG("CCSpawn: a child action is NULL");
        return false;
    }
    float d1 = pAction1->getDuration();
    float d2 = pAction2->getDuration();
    initWithDuration(std::max(d1, d2));

    m_pOne = pAction1;
    m_pTwo = pAction2;
    // Padding makes both children last the spawn's full duration so that one t drives both. With 2
    // s and 0.5 s, the second child gets a 1.5 s delay, and at t = 0.5 it has already ended and is
    // waiting.
    if (d1 > d2) {
        m_pTwo = CCSequence::createWithTwoActions(pAction2, CCDelayTime::create(d1 - d2));
    } else if (d1 < d2) {
        m_pOne = CCSequence::createWithTwoActions(pAction1, CCDelayTime::create(d2 - d1));
    }
    // The padded sequence is autoreleased and is kept alive by this retain; the original child it
    // wraps is retained by that sequence.
    m_pOne->retain();
    m_pTwo->retain();
    return true;
}

void CCSpawn::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    // Both children start in the same call, first child first.
    m_pOne->startWithTarget(pTarget);
    m_pTwo->startWithTarget(pTarget);
}

void CCSpawn::stop() {
    m_pOne->stop();
    m_pTwo->stop();
    CCActionInterval::stop();
}

void CCSpawn::update(float t) {
    // No remapping of t is needed because padding equalised the durations.
    m_pOne->update(t);
    m_pTwo->update(t);
}

CCActionInterval* CCSpawn::reverse() {
    CCFiniteTimeAction* one = m_pOne->reverse();
    CCFiniteTimeAction* two = m_pTwo->reverse();
    // Reversing a padded child reverses its sequence, so the delay comes first and both reversed
    // children end together.
    return one && two ? createWithTwoActions(one, two) : NULL;
}

// ---------------------------------------------------------------- CCRepeat

CCRepeat::CCRepeat() : m_uTimes(0), m_uTotal(0), m_pInnerAction(NULL) {}

CCRepeat::~CCRepeat() {
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCRepeat* CCRepeat::create(CCFiniteTimeAction* pAction, unsigned int times) {
    return ccCreateAction<CCRepeat>([=](CCRepeat* a) { return a->initWithAction(pAction, times); });
}

bool CCRepeat::initWithAction(CCFiniteTimeAction* pAction, unsigned int times) {
    if (!pAction) {
        CCLOG("CCRepeat: the inner action is NULL");
        return false;
    }
    // 0.5 s and 3 times give 1.5 s; zero times gives 0, which becomes FLT_EPSILON.
    initWithDuration(pAction->getDuration() * times);
    m_uTimes = times;
    m_uTotal = 0;
    m_pInnerAction = pAction;
    pAction->retain();
    return true;
}

bool CCRepeat::isDone() {
    // Both checks are needed: an instant inner action reaches the loop count in the first step
    // while the repeat's own time is still short of its end.
    return m_uTotal >= m_uTimes && CCActionInterval::isDone();
}

void CCRepeat::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_uTotal = 0;
    // With zero loops the inner action is never started, and update returns at once.
    if (m_uTimes > 0) {
        m_pInnerAction->startWithTarget(pTarget);
    }
}

void CCRepeat::stop() {
    // The inner action is already stopped once every loop has completed.
    if (m_uTotal < m_uTimes) {
        m_pInnerAction->stop();
    }
    CCActionInterval::stop();
}

void CCRepeat::update(float t) {
    // Once every loop is counted, later updates, including the final update(1), leave the inner
    // action alone.
    if (m_uTotal >= m_uTimes) {
        return;
    }
    // A zero-length inner action has all its loop boundaries at the start.
    const bool instant = m_pInnerAction->getDuration() == 0;
    // loops is how many inner runs have passed by t: 3 times at t = 0.5 gives 1.5, meaning one
    // full loop and the second loop at half way.
    const float loops = instant ? m_uTimes : t * m_uTimes;
    // Every boundary crossed in this update gets update(1) and stop, even several at once after a
    // large dt, so no loop is skipped.
    while (m_uTotal < m_uTimes && loops >= m_uTotal + 1) {
        m_pInnerAction->update(1.0f);
        m_pInnerAction->stop();
        ++m_uTotal;
        // The last loop is not restarted, which is why stop() checks m_uTotal.
        if (m_uTotal < m_uTimes) {
            m_pInnerAction->startWithTarget(m_pTarget);
        }
    }
    if (m_uTotal < m_uTimes) {
        // The current loop gets the fractional part: 1.5 - 1 = 0.5.
        m_pInnerAction->update(std::min(1.0f, loops - m_uTotal));
    }
}

CCActionInterval* CCRepeat::reverse() {
    CCFiniteTimeAction* inner = m_pInnerAction->reverse();
    // The reversed inner action repeats the same number of times; no inner reverse gives NULL.
    return inner ? create(inner, m_uTimes) : NULL;
}

// ---------------------------------------------------------------- CCRepeatForever

CCRepeatForever::CCRepeatForever() : m_pInnerAction(NULL) {}

CCRepeatForever::~CCRepeatForever() {
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCRepeatForever* CCRepeatForever::create(CCActionInterval* pAction) {
    return ccCreateAction<CCRepeatForever>([=](CCRepeatForever* a) { return a->initWithAction(pAction); });
}

bool CCRepeatForever::initWithAction(CCActionInterval* pAction) {
    if (!pAction) {
        CCLOG("CCRepeatForever: the inner action is NULL");
        return false;
    }
    m_pInnerAction = pAction;
    pAction->retain();
    return true;
}

bool CCRepeatForever::isDone() {
    // Never done, so it runs until something stops it.
    return false;
}

void CCRepeatForever::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    // The repeater's own elapsed time never advances, because step is overridden and does not call
    // the base step.
    m_pInnerAction->startWithTarget(pTarget);
}

void CCRepeatForever::step(float dt) {
    // Calls the inner step, not update, so the inner action keeps its own first-tick and elapsed
    // bookkeeping.
    m_pInnerAction->step(dt);
    if (m_pInnerAction->isDone()) {
        // Measured before the restart resets elapsed: a 1 s inner action that reaches 1.2 carries
        // 0.2 s into the next loop.
        const float overshoot = m_pInnerAction->getElapsed() - m_pInnerAction->getDuration();
        // NOTE: restarted without stop(), so an inner blink never restores the visibility.
        m_pInnerAction->startWithTarget(m_pTarget);
        // The zero step uses up the first tick, which would otherwise discard dt, so the next step
        // applies the overshoot: with 0.2 s on a 1 s inner action, it resumes at t = 0.2.
        m_pInnerAction->step(0.0f);
        m_pInnerAction->step(overshoot);
    }
}

CCActionInterval* CCRepeatForever::reverse() {
    CCActionInterval* inner = m_pInnerAction->reverse();
    // Checked first, though create would also return NULL because initWithAction rejects a NULL
    // action.
    return inner ? create(inner) : NULL;
}

NS_CC_END
