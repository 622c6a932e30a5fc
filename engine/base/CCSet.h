// Retaining set of objects, iterated in pointer order (not insertion order).
#ifndef ONETAP_ENGINE_BASE_CCSET_H
#define ONETAP_ENGINE_BASE_CCSET_H

#include <set>

#include "base/CCObject.h"

NS_CC_BEGIN

typedef std::set<CCObject*>::iterator CCSetIterator;

class CC_DLL CCSet : public CCObject {
public:
    CCSet();
    CCSet(const CCSet& rSetObject);
    virtual ~CCSet();

    /** Autoreleased empty set. */
    static CCSet* create();

    /** New set (count 1) holding the same members, each retained again. */
    CCSet* copy();
    CCSet* mutableCopy();
    int count();
    /** Adds and retains pObject; already present or NULL does nothing. */
    void addObject(CCObject* pObject);
    /** Removes and releases pObject if present. */
    void removeObject(CCObject* pObject);
    void removeAllObjects();
    bool containsObject(CCObject* pObject);
    CCSetIterator begin();
    CCSetIterator end();
    /** The member with the lowest address, NULL when empty. */
    CCObject* anyObject();

private:
    CCSet& operator=(const CCSet&);

    std::set<CCObject*>* m_pSet; // members, pointer-ordered
};

NS_CC_END

#endif
