// Deferred releases: autorelease() adds an entry, draining releases each entry once.
#ifndef ONETAP_ENGINE_BASE_CCAUTORELEASEPOOL_H
#define ONETAP_ENGINE_BASE_CCAUTORELEASEPOOL_H

#include <vector>

#include "base/CCObject.h"

NS_CC_BEGIN

class CC_DLL CCAutoreleasePool : public CCObject {
public:
    CCAutoreleasePool();
    ~CCAutoreleasePool();

    /** One pending release of pObject (adding twice gives two releases). */
    void addObject(CCObject* pObject);
    /** Drops one pending entry of pObject without releasing it. */
    void removeObject(CCObject* pObject);
    /** Releases every entry once; objects nobody retained die here. */
    void clear();

private:
    std::vector<CCObject*> m_managedObjects; // one entry per autorelease call
};

/**
 * Stack of pools; autorelease() goes to the top one. The director calls pop() once per frame at the
 * end of the main loop: it drains the top pool (the bottom pool stays, so the stack never empties).
 */
class CC_DLL CCPoolManager {
public:
    CCPoolManager();
    ~CCPoolManager();

    static CCPoolManager* sharedPoolManager();
    /** Drains every pool and deletes the manager; the next sharedPoolManager() makes a fresh one. */
    static void purgePoolManager();

    /** Drains every pool (top first). */
    void finalize();
    /** Starts a new top pool. */
    void push();
    /** Drains the top pool, and removes it unless it is the last one. */
    void pop();

    void removeObject(CCObject* pObject);
    void addObject(CCObject* pObject);

    CCAutoreleasePool* getCurReleasePool();

private:
    std::vector<CCAutoreleasePool*> m_pools; // bottom first
};

NS_CC_END

#endif
