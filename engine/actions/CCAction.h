// The root of every action: something a node runs through the action manager, one step per frame.
#ifndef ONETAP_ENGINE_ACTIONS_CCACTION_H
#define ONETAP_ENGINE_ACTIONS_CCACTION_H

#include "base/CCObject.h"
#include "base/ccTypes.h"

NS_CC_BEGIN

class CCNode;

/**
 * An action changes its target node over time. The action manager calls startWithTarget() when the
 * node runs it, step(dt) once per frame, and stop() once isDone() reports true.
 */
class CCAction : public CCObject {
public:
    CCAction();
    virtual ~CCAction();

    /** An action that does nothing and is done at once (mostly for tests). */
    static CCAction* create();

    /** True when the action has finished; the manager then stops and removes it. */
    virtual bool isDone();
    /** Binds the action to the node; start values (position, angle, ...) are read here. */
    virtual void startWithTarget(CCNode* pTarget);
    /** Ends the action: the target is forgotten. Not called by stopAction/stopAllActions. */
    virtual void stop();
    /** One frame of dt seconds. */
    virtual void step(float dt);
    /** Applies the state at time t in [0, 1]. */
    virtual void update(float time) override;

    CCNode* getTarget() { return m_pTarget; }
    void setTarget(CCNode* pTarget) { m_pTarget = pTarget; }
    /** The node the action was started on; unlike the target, it stays set after stop(). */
    CCNode* getOriginalTarget() { return m_pOriginalTarget; }
    void setOriginalTarget(CCNode* pOriginalTarget) { m_pOriginalTarget = pOriginalTarget; }
    int getTag() { return m_nTag; }
    void setTag(int nTag) { m_nTag = nTag; }

protected:
    CCNode* m_pOriginalTarget; //!< node given to startWithTarget, kept after stop
    CCNode* m_pTarget;         //!< node being changed; NULL once stopped
    int m_nTag;                //!< user tag, kCCActionTagInvalid by default
};

/** An action with a length in seconds. */
class CCFiniteTimeAction : public CCAction {
public:
    CCFiniteTimeAction() : m_fDuration(0) {}

    float getDuration() { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }

    /** The same motion played backwards, autoreleased; NULL where the action has no reverse. */
    virtual CCFiniteTimeAction* reverse();

protected:
    float m_fDuration; //!< seconds
};

NS_CC_END

#endif
