// The desktop's keyboard and wheel input for what is in front of the game: the mouse wheel, the keys a
// player uses to move through a list (page keys, arrows, Home/End), and the keys that answer it (Escape,
// Enter), for whatever on the screen takes them. Touches stay with the touch dispatcher; the phone API has
// no such input, so cocos2d.h leaves this header out and no game sees it.
#ifndef ONETAP_ENGINE_TOUCH_CCNAVIGATIONDISPATCHER_H
#define ONETAP_ENGINE_TOUCH_CCNAVIGATIONDISPATCHER_H

#include "base/ccMacros.h"

NS_CC_BEGIN

/** The keys that move through a list, then the two that answer what is in front. */
enum CCNavigationKey {
    kCCNavigationKeyPageUp,
    kCCNavigationKeyPageDown,
    kCCNavigationKeyUp,
    kCCNavigationKeyDown,
    kCCNavigationKeyLeft,
    kCCNavigationKeyRight,
    kCCNavigationKeyHome,
    kCCNavigationKeyEnd,
    kCCNavigationKeyCancel,  // Escape: as the cancel button
    kCCNavigationKeyConfirm, // Return or keypad Enter: as the default button
};

/** What takes this input. */
class CC_DLL CCNavigationDelegate {
public:
    virtual ~CCNavigationDelegate() {}
    virtual void navigationKeyPressed(CCNavigationKey key) = 0;
    /** steps > 0: the wheel turned away from the player (towards the top of a list); < 0 towards. */
    virtual void wheelScrolled(float steps) = 0;
};

/**
 * One delegate at a time (the last set); with none, the input is dropped. The delegate is not
 * retained: whoever sets it clears it before it goes.
 */
class CC_DLL CCNavigationDispatcher {
public:
    static CCNavigationDispatcher* sharedDispatcher();

    void setDelegate(CCNavigationDelegate* delegate) { m_delegate = delegate; }
    CCNavigationDelegate* getDelegate() const { return m_delegate; }

    void dispatchKey(CCNavigationKey key);
    /** A wheel turn of zero steps is dropped. */
    void dispatchWheel(float steps);

private:
    CCNavigationDelegate* m_delegate = NULL; // not retained
};

NS_CC_END

#endif
