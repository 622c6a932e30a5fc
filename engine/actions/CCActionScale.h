// Actions that scale a node.
#ifndef ONETAP_ENGINE_ACTIONS_CCACTIONSCALE_H
#define ONETAP_ENGINE_ACTIONS_CCACTIONSCALE_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

/** Scales the node to a value: each axis = start + (end - start) x t, from the scale at start. */
class CCScaleTo : public CCActionInterval {
public:
    static CCScaleTo* create(float duration, float s);
    static CCScaleTo* create(float duration, float sx, float sy);
    bool initWithDuration(float duration, float sx, float sy);

    virtual void startWithTarget(CCNode* pTarget) override;
    virtual void update(float time) override;

protected:
    float m_fStartScaleX; //!< scale at start, X
    float m_fStartScaleY; //!< scale at start, Y
    float m_fEndScaleX;   //!< scale at the end, X
    float m_fEndScaleY;   //!< scale at the end, Y
    float m_fDeltaX;      //!< end - start, X
    float m_fDeltaY;      //!< end - start, Y
};

/** Scales the node by a factor: the end is the scale at start times the factor. */
class CCScaleBy : public CCScaleTo {
public:
    static CCScaleBy* create(float duration, float s);
    static CCScaleBy* create(float duration, float sx, float sy);

    virtual void startWithTarget(CCNode* pTarget) override;
    virtual CCActionInterval* reverse() override;
};

NS_CC_END

#endif
