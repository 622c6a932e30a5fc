// Actions that turn a node (degrees, positive = clockwise).
#ifndef ONETAP_ENGINE_ACTIONS_CCACTIONROTATE_H
#define ONETAP_ENGINE_ACTIONS_CCACTIONROTATE_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

/**
 * Turns the node to an angle the shortest way. The start angle is the current rotation reduced with
 * fmod to (-360, 360), keeping its sign; the turn is (angle - start) brought into [-180, 180]. The
 * end value is start + turn, which can differ from the angle asked for by 360.
 */
class CCRotateTo : public CCActionInterval {
public:
    static CCRotateTo* create(float duration, float fDeltaAngle);
    static CCRotateTo* create(float duration, float fDeltaAngleX, float fDeltaAngleY);
    bool initWithDuration(float duration, float fDeltaAngleX, float fDeltaAngleY);

    virtual void startWithTarget(CCNode* pTarget) override;
    virtual void update(float time) override;

protected:
    float m_fDstAngleX;   //!< angle asked for, X component
    float m_fStartAngleX; //!< reduced start, X component
    float m_fDiffAngleX;  //!< shortest turn, X component
    float m_fDstAngleY;   //!< angle asked for, Y component
    float m_fStartAngleY; //!< reduced start, Y component
    float m_fDiffAngleY;  //!< shortest turn, Y component
};

/** Turns the node by an angle: rotation = start + angle x t, with no wrapping. */
class CCRotateBy : public CCActionInterval {
public:
    static CCRotateBy* create(float duration, float fDeltaAngle);
    static CCRotateBy* create(float duration, float fDeltaAngleX, float fDeltaAngleY);
    bool initWithDuration(float duration, float fDeltaAngleX, float fDeltaAngleY);

    virtual void startWithTarget(CCNode* pTarget) override;
    virtual void update(float time) override;
    virtual CCActionInterval* reverse() override;

protected:
    float m_fAngleX;      //!< turn, X component
    float m_fStartAngleX; //!< rotation at start, X component
    float m_fAngleY;      //!< turn, Y component
    float m_fStartAngleY; //!< rotation at start, Y component
};

NS_CC_END

#endif
