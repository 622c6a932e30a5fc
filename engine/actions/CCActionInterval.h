// Actions that last a while: the timed base class, the pause, and the ways to combine actions
// (one after another, side by side, a number of times, for ever).
#ifndef ONETAP_ENGINE_ACTIONS_CCACTIONINTERVAL_H
#define ONETAP_ENGINE_ACTIONS_CCACTIONINTERVAL_H

#include "actions/CCAction.h"

#include <cstdarg>

NS_CC_BEGIN

class CCArray;

/**
 * An action spread over getDuration() seconds. Its first step applies update(0) whatever dt is;
 * later steps add dt to the elapsed time and apply update(min(1, elapsed / duration)). It is done
 * once elapsed >= duration, so the last update is always update(1). A zero duration counts as
 * FLT_EPSILON: such an action starts in one frame and ends in the next.
 */
class CCActionInterval : public CCFiniteTimeAction {
public:
    CCActionInterval() : m_elapsed(0), m_bFirstTick(true) {}

    static CCActionInterval* create(float d);
    bool initWithDuration(float d);

    /** Seconds accumulated since the start (0 after the first step). */
    float getElapsed() { return m_elapsed; }

    virtual bool isDone() override;
    virtual void step(float dt) override;
    virtual void startWithTarget(CCNode* pTarget) override;
    /** Played backwards, autoreleased; NULL where the action has no reverse. */
    virtual CCActionInterval* reverse() override;

protected:
    float m_elapsed;   //!< seconds since the first step
    bool m_bFirstTick; //!< the next step is the first one
};

/** Does nothing for d seconds; the usual pause inside a sequence. */
class CCDelayTime : public CCActionInterval {
public:
    static CCDelayTime* create(float d);

    virtual void update(float time) override;
    virtual CCActionInterval* reverse() override;
};

/**
 * Runs actions one after another. create(a, b, c, NULL) nests pairs: ((a, b), c). A child starts
 * (reads its start values) only when it is first reached; a child a large dt jumps over is still
 * started, finished with update(1) and stopped, so every child completes in order and an instant
 * child runs exactly once. An instant child at the end runs in the same step in which the action
 * before it reaches its end.
 */
class CCSequence : public CCActionInterval {
public:
    CCSequence();
    virtual ~CCSequence();

    /** Actions terminated by NULL; one action alone is paired with an empty instant action. */
    static CCSequence* create(CCFiniteTimeAction* pAction1, ...);
    static CCSequence* createWithVariableList(CCFiniteTimeAction* pAction1, va_list args);
    /** The actions of the array in order; NULL for an empty or NULL array. */
    static CCSequence* create(CCArray* arrayOfActions);
    static CCSequence* createWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo);
    bool initWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo);

    virtual void startWithTarget(CCNode* pTarget) override;
    virtual void stop() override;
    virtual void update(float t) override;
    virtual CCActionInterval* reverse() override;

private:
    CCFiniteTimeAction* m_pActions[2]; //!< first and second child, retained
    float m_split;                     //!< fraction of the time spent in the first child
    int m_last;                        //!< child running now, -1 before any
};

/**
 * Runs actions together: all start at once and get the same time. The duration is that of the
 * longest child; a shorter one is padded with a delay so that it ends early and then waits.
 */
class CCSpawn : public CCActionInterval {
public:
    CCSpawn();
    virtual ~CCSpawn();

    /** Actions terminated by NULL. */
    static CCSpawn* create(CCFiniteTimeAction* pAction1, ...);
    static CCSpawn* createWithVariableList(CCFiniteTimeAction* pAction1, va_list args);
    /** The actions of the array; NULL for an empty or NULL array. */
    static CCSpawn* create(CCArray* arrayOfActions);
    static CCSpawn* createWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2);
    bool initWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2);

    virtual void startWithTarget(CCNode* pTarget) override;
    virtual void stop() override;
    virtual void update(float t) override;
    virtual CCActionInterval* reverse() override;

private:
    CCFiniteTimeAction* m_pOne; //!< first child (padded when shorter), retained
    CCFiniteTimeAction* m_pTwo; //!< second child (padded when shorter), retained
};

/**
 * Runs an action `times` times; the duration is times x its duration. At each loop boundary the
 * inner action gets update(1), stop() and a fresh startWithTarget, so a move-to re-reads its start.
 * An instant inner action runs `times` times, all in the first step.
 */
class CCRepeat : public CCActionInterval {
public:
    CCRepeat();
    virtual ~CCRepeat();

    static CCRepeat* create(CCFiniteTimeAction* pAction, unsigned int times);
    bool initWithAction(CCFiniteTimeAction* pAction, unsigned int times);

    CCFiniteTimeAction* getInnerAction() { return m_pInnerAction; }

    virtual bool isDone() override;
    virtual void startWithTarget(CCNode* pTarget) override;
    virtual void stop() override;
    virtual void update(float t) override;
    virtual CCActionInterval* reverse() override;

private:
    unsigned int m_uTimes;              //!< loops asked for
    unsigned int m_uTotal;              //!< loops completed
    CCFiniteTimeAction* m_pInnerAction; //!< retained
};

/**
 * Runs an action for ever; never done. When the inner action is done it is started again without
 * stop() (a blink never restores its visibility here), given its first step and then the time it
 * overshot its end, so no time is lost between loops.
 */
class CCRepeatForever : public CCActionInterval {
public:
    CCRepeatForever();
    virtual ~CCRepeatForever();

    static CCRepeatForever* create(CCActionInterval* pAction);
    bool initWithAction(CCActionInterval* pAction);

    CCActionInterval* getInnerAction() { return m_pInnerAction; }

    virtual bool isDone() override;
    virtual void startWithTarget(CCNode* pTarget) override;
    virtual void step(float dt) override;
    virtual CCActionInterval* reverse() override;

private:
    CCActionInterval* m_pInnerAction; //!< retained
};

NS_CC_END

#endif
