// A registration in the touch dispatcher: delegate, priority and, for targeted ones, the claimed touches.
#ifndef ONETAP_ENGINE_TOUCH_CCTOUCHHANDLER_H
#define ONETAP_ENGINE_TOUCH_CCTOUCHHANDLER_H

#include "base/CCSet.h"
#include "touch/CCTouchDelegateProtocol.h"

NS_CC_BEGIN

/** Retains its delegate (through the delegate's CCObject side) for as long as it lives. */
class CC_DLL CCTouchHandler : public CCObject {
public:
    CCTouchHandler();
    virtual ~CCTouchHandler();

    /** Autoreleased handler; NULL for a NULL delegate. */
    static CCTouchHandler* handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority);
    virtual bool initWithDelegate(CCTouchDelegate* pDelegate, int nPriority);

    CCTouchDelegate* getDelegate() const { return m_pDelegate; }
    /** Swaps the delegate: the new one is retained, the old one released. */
    void setDelegate(CCTouchDelegate* pDelegate);
    int getPriority() const { return m_nPriority; }
    void setPriority(int nPriority) { m_nPriority = nPriority; }

protected:
    CCTouchDelegate* m_pDelegate; // retained through its CCObject side
    int m_nPriority;              // lower is served first
};

/** Handler of the standard list. */
class CC_DLL CCStandardTouchHandler : public CCTouchHandler {
public:
    static CCStandardTouchHandler* handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority);
};

/** Handler of the targeted list: remembers which touches its delegate claimed. */
class CC_DLL CCTargetedTouchHandler : public CCTouchHandler {
public:
    CCTargetedTouchHandler();
    virtual ~CCTargetedTouchHandler();

    static CCTargetedTouchHandler* handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority,
                                                       bool bSwallow);
    bool initWithDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallow);

    bool isSwallowsTouches() const { return m_bSwallowsTouches; }
    void setSwallowsTouches(bool bSwallowsTouches) { m_bSwallowsTouches = bSwallowsTouches; }
    /** Touches claimed in began and not yet ended or cancelled. */
    CCSet* getClaimedTouches() const { return m_pClaimedTouches; }

private:
    bool m_bSwallowsTouches;  // a claimed touch goes no further
    CCSet* m_pClaimedTouches; // retained members
};

NS_CC_END

#endif
