// Actions that happen at once: the first step applies update(1) and the action is done. Run alone
// on a node, one therefore acts at the next action step, not inside runAction.
#ifndef ONETAP_ENGINE_ACTIONS_CCACTIONINSTANT_H
#define ONETAP_ENGINE_ACTIONS_CCACTIONINSTANT_H

#include "actions/CCAction.h"
#include "base/CCGeometry.h"

NS_CC_BEGIN

/** The base of instant actions: zero duration, done from the start. */
class CCActionInstant : public CCFiniteTimeAction {
public:
    virtual bool isDone() override;
    virtual void step(float dt) override;
    virtual void update(float time) override;
};

/** Makes the node visible. */
class CCShow : public CCActionInstant {
public:
    static CCShow* create();

    virtual void update(float time) override;
    virtual CCFiniteTimeAction* reverse() override;
};

/** Hides the node. */
class CCHide : public CCActionInstant {
public:
    static CCHide* create();

    virtual void update(float time) override;
    virtual CCFiniteTimeAction* reverse() override;
};

/** Flips the node's visibility. */
class CCToggleVisibility : public CCActionInstant {
public:
    static CCToggleVisibility* create();

    virtual void update(float time) override;
    virtual CCFiniteTimeAction* reverse() override;
};

/** Puts the node at a position. */
class CCPlace : public CCActionInstant {
public:
    static CCPlace* create(const CCPoint& pos);
    bool initWithPosition(const CCPoint& pos);

    virtual void update(float time) override;

protected:
    CCPoint m_tPosition; //!< where the node goes
};

/** Removes the node from its parent, with cleanup (actions and timers stopped) unless told otherwise. */
class CCRemoveSelf : public CCActionInstant {
public:
    static CCRemoveSelf* create(bool isNeedCleanUp = true);
    bool init(bool isNeedCleanUp);

    virtual void update(float time) override;

protected:
    bool m_bIsNeedCleanUp; //!< cleanup the node while removing it
};

NS_CC_END

#endif
