// Blinking: a node switched off and on a number of times.
#ifndef ONETAP_ENGINE_ACTIONS_CCACTIONBLINK_H
#define ONETAP_ENGINE_ACTIONS_CCACTIONBLINK_H

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

/**
 * Blinks `blinks` times in `duration` seconds. Each slice of 1/blinks of the time starts with the
 * node hidden and ends with it shown: visible = fmod(t, slice) > slice / 2. The visibility at start
 * is restored when the blink ends normally (stop()); it is not restored by stopAction or
 * stopAllActions, nor under CCRepeatForever, which restarts the blink without stopping it.
 */
class CCBlink : public CCActionInterval {
public:
    static CCBlink* create(float duration, unsigned int uBlinks);
    bool initWithDuration(float duration, unsigned int uBlinks);

    virtual void startWithTarget(CCNode* pTarget) override;
    virtual void stop() override;
    virtual void update(float time) override;
    virtual CCActionInterval* reverse() override;

protected:
    unsigned int m_nTimes; //!< number of blinks
    bool m_bOriginalState; //!< visibility at start
};

NS_CC_END

#endif
