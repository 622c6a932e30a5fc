// Routes touch events from the GL view to the registered delegates.
#ifndef ONETAP_ENGINE_TOUCH_CCTOUCHDISPATCHER_H
#define ONETAP_ENGINE_TOUCH_CCTOUCHDISPATCHER_H

#include <vector>

#include "base/CCObject.h"
#include "touch/CCTouchDelegateProtocol.h"

NS_CC_BEGIN

class CCSet;
class CCEvent;
class CCTouchHandler;
class CCTargetedTouchHandler;

enum {
    CCTOUCHBEGAN,
    CCTOUCHMOVED,
    CCTOUCHENDED,
    CCTOUCHCANCELLED,
    ccTouchMax,
};

/** What the GL view feeds touch events to. */
class CC_DLL EGLTouchDelegate {
public:
    virtual ~EGLTouchDelegate() {}
    virtual void touchesBegan(CCSet* touches, CCEvent* pEvent) = 0;
    virtual void touchesMoved(CCSet* touches, CCEvent* pEvent) = 0;
    virtual void touchesEnded(CCSet* touches, CCEvent* pEvent) = 0;
    virtual void touchesCancelled(CCSet* touches, CCEvent* pEvent) = 0;
};

/**
 * Two ordered lists of handlers, targeted and standard; lower priority values are served first and, at
 * equal priority, the most recently added handler first. For each event the targeted handlers see every
 * touch of the set (in set order): began may claim, later phases go only to the claimer, and a swallowing
 * claimer stops the touch. The standard handlers then get one call each with the touches nobody
 * swallowed. Adds and removes made during an event are applied after it (removals, then additions, then
 * a removeAllDelegates); a handler removed during an event still receives the rest of it.
 */
class CC_DLL CCTouchDispatcher : public CCObject, public EGLTouchDelegate {
public:
    CCTouchDispatcher();
    virtual ~CCTouchDispatcher();

    bool init();

    /** Whether events are dispatched at all (true by default). */
    bool isDispatchEvents() const { return m_bDispatchEvents; }
    void setDispatchEvents(bool bDispatchEvents) { m_bDispatchEvents = bDispatchEvents; }

    /** Standard registration; a delegate already in the standard list is ignored. */
    void addStandardDelegate(CCTouchDelegate* pDelegate, int nPriority);
    /** Targeted registration; a delegate already in the targeted list is ignored. */
    void addTargetedDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallowsTouches);
    /** Removes the delegate from both lists; NULL or an unknown delegate is ignored. */
    void removeDelegate(CCTouchDelegate* pDelegate);
    /** Removes every handler of every object. */
    void removeAllDelegates();
    /** Changes the delegate's priority in both lists and re-sorts them. */
    void setPriority(int nPriority, CCTouchDelegate* pDelegate);

    /** Dispatches one event of kind uIndex (CCTOUCHBEGAN...). */
    void touches(CCSet* pTouches, CCEvent* pEvent, unsigned int uIndex);

    virtual void touchesBegan(CCSet* touches, CCEvent* pEvent);
    virtual void touchesMoved(CCSet* touches, CCEvent* pEvent);
    virtual void touchesEnded(CCSet* touches, CCEvent* pEvent);
    virtual void touchesCancelled(CCSet* touches, CCEvent* pEvent);

    /** The handler of the delegate (targeted list first), or NULL. */
    CCTouchHandler* findHandler(CCTouchDelegate* pDelegate);

    /** Handlers in service order (for inspection). */
    const std::vector<CCTouchHandler*>& getTargetedHandlers() const { return m_targetedHandlers; }
    const std::vector<CCTouchHandler*>& getStandardHandlers() const { return m_standardHandlers; }

private:
    struct PendingAdd {
        CCTouchHandler* handler; // retained
        bool targeted;           // which list it goes to
    };

    void forceAddHandler(CCTouchHandler* pHandler, std::vector<CCTouchHandler*>& handlers);
    void forceRemoveDelegate(CCTouchDelegate* pDelegate);
    void forceRemoveAllDelegates();
    void addHandler(CCTouchHandler* pHandler, bool targeted);

    std::vector<CCTouchHandler*> m_targetedHandlers;  // retained, service order
    std::vector<CCTouchHandler*> m_standardHandlers;  // retained, service order
    bool m_bLocked;                                   // inside an event: changes are deferred
    std::vector<PendingAdd> m_handlersToAdd;          // additions requested while locked
    std::vector<CCTouchDelegate*> m_handlersToRemove; // removals requested while locked
    bool m_bToQuit;                                   // removeAllDelegates requested while locked
    bool m_bDispatchEvents;                           // events are dispatched
};

NS_CC_END

#endif
