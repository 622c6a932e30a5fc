// Reference-counted root of every engine object, plus the selector types that call back into it.
#ifndef ONETAP_ENGINE_BASE_CCOBJECT_H
#define ONETAP_ENGINE_BASE_CCOBJECT_H

#include "base/ccMacros.h"

NS_CC_BEGIN

class CCZone;
class CCObject;
class CCNode;
class CCEvent;

/** Objects that can be copied with copy() implement copyWithZone. */
class CC_DLL CCCopying {
public:
    virtual ~CCCopying() {}
    /** Returns a new copy (count 1). The default logs and returns NULL. */
    virtual CCObject* copyWithZone(CCZone* pZone);
};

/**
 * `new` gives a count of 1; retain adds one; release removes one and deletes at zero.
 * autorelease hands one reference to the current pool, released when the pool drains
 * (once per frame, at the end of the main loop). Each autorelease call is one later release.
 */
class CC_DLL CCObject : public CCCopying {
public:
    unsigned int m_uID; // unique per object, increasing
    int m_nLuaID;       // unused; kept for API shape

protected:
    unsigned int m_uReference;        // reference count
    unsigned int m_uAutoReleaseCount; // pending pool releases

public:
    CCObject();
    virtual ~CCObject();

    void release();
    void retain();
    /** Schedules one release at the next drain of the current pool; returns this. */
    CCObject* autorelease();
    /** copyWithZone(NULL): a new object with count 1. */
    CCObject* copy();
    bool isSingleReference() const;
    unsigned int retainCount() const;
    /** Identity by default. */
    virtual bool isEqual(const CCObject* pObject);

    virtual void update(float dt) { CC_UNUSED_PARAM(dt); }

    friend class CCAutoreleasePool;
    friend class CCPoolManager;
};

// Selectors are pointers to members of CCObject. The macros cast `&Class::method` with a C-style
// cast, which is a static_cast here, so calling `(target->*sel)(...)` through the target's CCObject*
// applies the right this-adjustment even for classes with several bases.
typedef void (CCObject::*SEL_SCHEDULE)(float);
typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);
typedef void (CCObject::*SEL_CallFuncND)(CCNode*, void*);
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);
typedef void (CCObject::*SEL_MenuHandler)(CCObject*);
typedef void (CCObject::*SEL_EventHandler)(CCEvent*);
typedef int (CCObject::*SEL_Compare)(CCObject*);

#define schedule_selector(_SELECTOR) (::cocos2d::SEL_SCHEDULE)(&_SELECTOR)
#define callfunc_selector(_SELECTOR) (::cocos2d::SEL_CallFunc)(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) (::cocos2d::SEL_CallFuncN)(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) (::cocos2d::SEL_CallFuncND)(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) (::cocos2d::SEL_CallFuncO)(&_SELECTOR)
#define menu_selector(_SELECTOR) (::cocos2d::SEL_MenuHandler)(&_SELECTOR)
#define event_selector(_SELECTOR) (::cocos2d::SEL_EventHandler)(&_SELECTOR)
#define compare_selector(_SELECTOR) (::cocos2d::SEL_Compare)(&_SELECTOR)

NS_CC_END

#endif
