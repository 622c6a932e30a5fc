// Plays a CCAnimation on a sprite: each frame is shown from its share of the
// loop on.
#ifndef ONETAP_ENGINE_ACTIONS_CCANIMATE_H
#define ONETAP_ENGINE_ACTIONS_CCANIMATE_H

#include "actions/CCActionInterval.h"

#include <vector>

NS_CC_BEGIN

class CCAnimation;
class CCSpriteFrame;

/**
 * Lasts one loop's duration x loops. Frame i shows from (units before i) /
 * (total units) of each loop; each update applies every frame whose start has
 * passed, so frame 0 is set at the first step (t = 0) and t = 1 applies the
 * rest, ending on the last frame. stop() puts back the frame shown at start
 * only when the animation's restoreOriginalFrame is set. On a node that is not
 * a sprite it changes nothing.
 */
class CCAnimate : public CCActionInterval {
public:
    CCAnimate();
    virtual ~CCAnimate();

    /** NULL (logged) for a NULL animation. */
    static CCAnimate* create(CCAnimation* pAnimation);
    bool initWithAnimation(CCAnimation* pAnimation);

    CCAnimation* getAnimation() { return m_pAnimation; }
    void setAnimation(CCAnimation* pAnimation);

    virtual void startWithTarget(CCNode* pTarget) override;
    virtual void stop() override;
    virtual void update(float t) override;
    /** The frames in reverse order, same delays and loops. */
    virtual CCActionInterval* reverse() override;

protected:
    std::vector<float> m_splitTimes; //!< start of each frame as a fraction of one loop
    int m_nNextFrame;                //!< first frame not applied yet in this loop
    CCSpriteFrame* m_pOrigFrame;     //!< frame at start, retained (restoreOriginalFrame only)
    unsigned int m_uExecutedLoops;   //!< loops begun after the first
    CCAnimation* m_pAnimation;       //!< retained
};

NS_CC_END

#endif
