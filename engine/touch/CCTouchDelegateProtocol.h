// Interfaces of objects that receive touches from the touch dispatcher.
#ifndef ONETAP_ENGINE_TOUCH_CCTOUCHDELEGATEPROTOCOL_H
#define ONETAP_ENGINE_TOUCH_CCTOUCHDELEGATEPROTOCOL_H

#include "base/CCObject.h"

NS_CC_BEGIN

class CCTouch;
class CCEvent;
class CCSet;

/**
 * Every touch callback, with do-nothing defaults. A delegate registered as targeted gets the
 * single-touch callbacks (ccTouchBegan returns whether it claims the touch; the default claims nothing);
 * one registered as standard gets the set callbacks. Delegates must also be CCObjects: the handler
 * retains them while they are registered.
 */
class CC_DLL CCTouchDelegate {
public:
    CCTouchDelegate() {}
    virtual ~CCTouchDelegate() {}

    virtual bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) {
        CC_UNUSED_PARAM(pTouch);
        CC_UNUSED_PARAM(pEvent);
        return false;
    }
    virtual void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) {
        CC_UNUSED_PARAM(pTouch);
        CC_UNUSED_PARAM(pEvent);
    }
    virtual void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) {
        CC_UNUSED_PARAM(pTouch);
        CC_UNUSED_PARAM(pEvent);
    }
    virtual void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) {
        CC_UNUSED_PARAM(pTouch);
        CC_UNUSED_PARAM(pEvent);
    }

    virtual void ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent) {
        CC_UNUSED_PARAM(pTouches);
        CC_UNUSED_PARAM(pEvent);
    }
    virtual void ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent) {
        CC_UNUSED_PARAM(pTouches);
        CC_UNUSED_PARAM(pEvent);
    }
    virtual void ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent) {
        CC_UNUSED_PARAM(pTouches);
        CC_UNUSED_PARAM(pEvent);
    }
    virtual void ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent) {
        CC_UNUSED_PARAM(pTouches);
        CC_UNUSED_PARAM(pEvent);
    }
};

/** A delegate meant for addTargetedDelegate: one touch per call, may claim and swallow. */
class CC_DLL CCTargetedTouchDelegate : public CCTouchDelegate {};

/** A delegate meant for addStandardDelegate: one call per event with the unswallowed touches. */
class CC_DLL CCStandardTouchDelegate : public CCTouchDelegate {};

NS_CC_END

#endif
