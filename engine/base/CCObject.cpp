#include "base/CCObject.h"

#include "base/CCAutoreleasePool.h"

#include <atomic>

NS_CC_BEGIN

CCObject* CCCopying::copyWithZone(CCZone* pZone) {
    CC_UNUSED_PARAM(pZone);
    CCLOG("copyWithZone: this class cannot be copied");
    return NULL;
}

// NOTE: atomic, since worker threads make images (a picked photo is decoded off the main thread).
static std::atomic<unsigned int> s_nextObjectID{0};

CCObject::CCObject() : m_nLuaID(0), m_uReference(1), m_uAutoReleaseCount(0) {
    m_uID = ++s_nextObjectID;
}

CCObject::~CCObject() {
    // NOTE: an object deleted directly while still in a pool must not be released
    // again at the drain.
    if (m_uAutoReleaseCount > 0) {
        CCPoolManager::sharedPoolManager()->removeObject(this);
    }
}

void CCObject::release() {
    CCAssert(m_uReference > 0, "reference count should be greater than 0");
    if (m_uReference == 0) {
        return;
    }
    --m_uReference;
    if (m_uReference == 0) {
        delete this;
    }
}

void CCObject::retain() {
    CCAssert(m_uReference > 0, "reference count should be greater than 0");
    ++m_uReference;
}

CCObject* CCObject::autorelease() {
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

CCObject* CCObject::copy() {
    return copyWithZone(NULL);
}

bool CCObject::isSingleReference() const {
    return m_uReference == 1;
}

unsigned int CCObject::retainCount() const {
    return m_uReference;
}

bool CCObject::isEqual(const CCObject* pObject) {
    return this == pObject;
}

NS_CC_END
