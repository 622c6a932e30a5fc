/*
 * Reference-counted set of CCObject pointers kept in a heap-allocated std::set. Adding or removing
 * a member retains or releases it once, and copying and destruction keep those counts balanced.
 */
#include "base/CCSet.h"

NS_CC_BEGIN

CCSet::CCSet() {
    m_pSet = new std::set<CCObject*>;
}

CCSet::CCSet(const CCSet& rSetObject) : CCObject() {
    m_pSet = new std::set<CCObject*>(*rSetObject.m_pSet);
    // The copy shares the members, so each gains one more retain to match the release this copy
    // will later give it.
    for (CCSetIterator it = m_pSet->begin(); it != m_pSet->end(); ++it) {
        (*it)->retain();
    }
}

CCSet::~CCSet() {
    removeAllObjects();
    delete m_pSet;
}

CCSet* CCSet::create() {
    CCSet* pRet = new CCSet();
    pRet->autorelease();
    return pRet;
}

CCSet* CCSet::copy() {
    return new CCSet(*this);
}

CCSet* CCSet::mutableCopy() {
    return copy();
}

int CCSet::count() {
    return (int)m_pSet->size();
}

void CCSet::addObject(CCObject* pObject) {
    if (pObject == NULL) {
        return;
    }
    // insert reports whether the pointer was new, so a duplicate add does not retain twice.
    if (m_pSet->insert(pObject).second) {
        pObject->retain();
    }
}

void CCSet::removeObject(CCObject* pObject) {
    // erase returns the number removed; an absent object is not released.
    if (m_pSet->erase(pObject) > 0) {
        pObject->release();
    }
}

void CCSet::removeAllObjects() {
    // NOTE: empty the set before releasing, so destructors that look at it see a
    // consistent set.
    std::set<CCObject*> members;
    members.swap(*m_pSet);
    for (CCSetIterator it = members.begin(); it != members.end(); ++it) {
        (*it)->release();
    }
}

bool CCSet::containsObject(CCObject* pObject) {
    return m_pSet->find(pObject) != m_pSet->end();
}

CCSetIterator CCSet::begin() {
    return m_pSet->begin();
}

CCSetIterator CCSet::end() {
    return m_pSet->end();
}

CCObject* CCSet::anyObject() {
    return m_pSet->empty() ? NULL : *m_pSet->begin();
}

NS_CC_END
