/*
 * Implements deferred release. A pool records one entry per autorelease, and clear() releases each
 * entry once. CCPoolManager keeps a stack of pools behind a single shared instance and routes new
 * entries to the top pool. Each object's m_uAutoReleaseCount counts its pending entries across all
 * pools, and removeObject uses it to know when to stop searching.
 */
#include "base/CCAutoreleasePool.h"

#include <algorithm>

NS_CC_BEGIN

CCAutoreleasePool::CCAutoreleasePool() {}

CCAutoreleasePool::~CCAutoreleasePool() {
    clear();
}

void CCAutoreleasePool::addObject(CCObject* pObject) {
    m_managedObjects.push_back(pObject);
    ++pObject->m_uAutoReleaseCount;
}

void CCAutoreleasePool::removeObject(CCObject* pObject) {
    std::vector<CCObject*>::iterator it =
        std::find(m_managedObjects.begin(), m_managedObjects.end(), pObject);
    if (it != m_managedObjects.end()) {
        m_managedObjects.erase(it);
        --pObject->m_uAutoReleaseCount;
    }
}

void CCAutoreleasePool::clear() {
    // NOTE: releasing may delete objects whose destructors autorelease more
    // objects; those land in the fresh list and wait for the next drain, as the
    // objects made during this frame did.
    std::vector<CCObject*> draining;
    draining.swap(m_managedObjects);
    for (size_t i = 0; i < draining.size(); ++i) {
        CCObject* pObject = draining[i];
        // The counter is lowered before release, so a destructor run by that release sees no
        // pending entry for the object.
        --pObject->m_uAutoReleaseCount;
        pObject->release();
    }
}

// ---------------------------------------------------------------------------------------------

static CCPoolManager* s_pPoolManager = NULL;

CCPoolManager* CCPoolManager::sharedPoolManager() {
    if (s_pPoolManager == NULL) {
        s_pPoolManager = new CCPoolManager();
    }
    return s_pPoolManager;
}

void CCPoolManager::purgePoolManager() {
    CCPoolManager* manager = s_pPoolManager;
    if (manager) {
        // Pools are drained while the manager is still registered, so objects autoreleased during
        // the drain still reach it.
        manager->finalize();
        s_pPoolManager = NULL;
        delete manager;
    }
}

CCPoolManager::CCPoolManager() {
    push();
}

CCPoolManager::~CCPoolManager() {
    finalize();
    for (size_t i = 0; i < m_pools.size(); ++i) {
        delete m_pools[i];
    }
}

void CCPoolManager::finalize() {
    // Drains from the top pool down, indexing with i-1 so the unsigned counter never wraps.
    for (size_t i = m_pools.size(); i > 0; --i) {
        m_pools[i - 1]->clear();
    }
}

void CCPoolManager::push() {
    m_pools.push_back(new CCAutoreleasePool());
}

void CCPoolManager::pop() {
    if (m_pools.empty()) {
        return;
    }
    CCAutoreleasePool* top = m_pools.back();
    top->clear();
    // The bottom pool is drained but kept, so getCurReleasePool still has a pool after any pop.
    if (m_pools.size() > 1) {
        m_pools.pop_back();
        delete top;
    }
}

void CCPoolManager::removeObject(CCObject* pObject) {
    // Walks the pools from the top down and removes one entry per pass, repeating on a pool while
    // each pass lowers the count; it moves on when a pool has no more entries and stops once the
    // count reaches zero.
    for (size_t i = m_pools.size(); i > 0 && pObject->m_uAutoReleaseCount > 0; --i) {
        unsigned int before;
        do {
            before = pObject->m_uAutoReleaseCount;
            m_pools[i - 1]->removeObject(pObject);
        } while (pObject->m_uAutoReleaseCount > 0 && pObject->m_uAutoReleaseCount < before);
    }
}

void CCPoolManager::addObject(CCObject* pObject) {
    getCurReleasePool()->addObject(pObject);
}

CCAutoreleasePool* CCPoolManager::getCurReleasePool() {
    if (m_pools.empty()) {
        push();
    }
    return m_pools.back();
}

NS_CC_END
