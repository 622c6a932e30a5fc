// Actions that move a node: straight moves and jumps, by an offset or to a point.
#ifndef ONETAP_ENGINE_ACTIONS_CCACTIONMOVE_H
#define ONETAP_ENGINE_ACTIONS_CCACTIONMOVE_H

#include "actions/CCActionInterval.h"
#include "base/CCGeometry.h"

NS_CC_BEGIN

/**
 * Moves the node by an offset: position = start + delta x t. Moves stack: before each update the
 * action takes into its start whatever moved the node since it last placed it (a setPosition,
 * another move or jump), so two moves on one node add up instead of overwriting each other.
 */
class CCMoveBy : public CCActionInterval {
public:
    static CCMoveBy* create(float duration, const CCPoint& deltaPosition);
    bool initWithDuration(float duration, const CCPoint& deltaPosition);

    virtual void startWithTarget(CCNode* pTarget) override;
    virtual void update(float time) override;
    virtual CCActionInterval* reverse() override;

protected:
    CCPoint m_positionDelta;    //!< offset over the whole action
    CCPoint m_startPosition;    //!< start, plus every outside move seen so far
    CCPoint m_previousPosition; //!< where this action last put the node
};

/**
 * Moves the node to a point: a move-by of (point - position at start). Being stackable, it ends on
 * the point only if nothing else moved the node meanwhile.
 */
class CCMoveTo : public CCMoveBy {
public:
    static CCMoveTo* create(float duration, const CCPoint& position);
    bool initWithDuration(float duration, const CCPoint& position);

    virtual void startWithTarget(CCNode* pTarget) override;
    virtual CCActionInterval* reverse() override;

protected:
    CCPoint m_endPosition; //!< the point aimed at
};

/**
 * Moves the node by an offset while hopping `jumps` times `height` points high:
 * offset(t) = (delta.x t, delta.y t + 4 height f (1 - f)) with f = frac(t jumps). Stacks like a move.
 */
class CCJumpBy : public CCActionInterval {
public:
    static CCJumpBy* create(float duration, const CCPoint& position, float height, unsigned int jumps);
    bool initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps);

    virtual void startWithTarget(CCNode* pTarget) override;
    virtual void update(float time) override;
    virtual CCActionInterval* reverse() override;

protected:
    CCPoint m_delta;            //!< offset over the whole action
    float m_height;             //!< height of each hop
    unsigned int m_nJumps;      //!< number of hops
    CCPoint m_startPosition;    //!< start, plus every outside move seen so far
    CCPoint m_previousPosition; //!< where this action last put the node
};

/** Jumps to a point: a jump-by of (point - position at start). */
class CCJumpTo : public CCJumpBy {
public:
    static CCJumpTo* create(float duration, const CCPoint& position, float height, unsigned int jumps);

    virtual void startWithTarget(CCNode* pTarget) override;
    virtual CCActionInterval* reverse() override;

protected:
    CCPoint m_endPosition; //!< the point aimed at
};

NS_CC_END

#endif
