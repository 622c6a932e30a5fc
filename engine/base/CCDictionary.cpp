/*
 * Implements a dictionary that takes either string or integer keys; the first accepted setObject
 * fixes which kind, and keys of the other kind are then logged and ignored. Each entry is a
 * CCDictElement in a doubly linked list that keeps insertion order for iteration, allKeys,
 * randomObject and copying, while one unordered_map per key kind indexes the same elements for
 * lookup. Values are retained on insert and released when their element is unlinked, replaced or
 * cleared.
 */
#include "base/CCDictionary.h"

#include "base/CCFileUtils.h"
#include "base/CCInteger.h"

NS_CC_BEGIN

CCDictElement::CCDictElement(const std::string& key, CCObject* pObject)
    : m_sKey(key), m_iKey(0), m_pObject(pObject), m_pPrev(NULL), m_pNext(NULL) {}

// m_sKey stays empty for integer keys.
CCDictElement::CCDictElement(intptr_t key, CCObject* pObject)
    : m_iKey(key), m_pObject(pObject), m_pPrev(NULL), m_pNext(NULL) {}

// ---------------------------------------------------------------------------------------------------

CCDictionary::CCDictionary() : m_eDictType(kCCDictUnknown), m_pFirst(NULL), m_pLast(NULL) {}

CCDictionary::~CCDictionary() {
    removeAllObjects();
}

unsigned int CCDictionary::count() {
    // Only the index for the dictionary's kind holds entries; an unknown-kind dictionary reports
    // the empty string index, so 0.
    return (unsigned int)(m_eDictType == kCCDictInt ? m_intIndex.size() : m_strIndex.size());
}

CCArray* CCDictionary::allKeys() {
    CCArray* keys = CCArray::createWithCapacity(count());
    for (CCDictElement* element = m_pFirst; element; element = element->m_pNext) {
        if (m_eDictType == kCCDictInt) {
            // Keys come back as CCInteger or CCString objects in insertion order.
            keys->addObject(CCInteger::create((int)element->m_iKey));
        } else {
            keys->addObject(CCString::create(element->m_sKey));
        }
    }
    return keys;
}

CCArray* CCDictionary::allKeysForObject(CCObject* object) {
    CCArray* keys = CCArray::create();
    for (CCDictElement* element = m_pFirst; element; element = element->m_pNext) {
        // Matches by pointer, not isEqual, so a value stored under several keys yields all of
        // them.
        if (element->m_pObject != object) {
            continue;
        }
        if (m_eDictType == kCCDictInt) {
            keys->addObject(CCInteger::create((int)element->m_iKey));
        } else {
            keys->addObject(CCString::create(element->m_sKey));
        }
    }
    return keys;
}

CCObject* CCDictionary::objectForKey(const std::string& key) {
    // A dictionary that never had a key set has no kind yet, so lookups find nothing without a log
    // line.
    if (m_eDictType == kCCDictUnknown) {
        return NULL;
    }
    if (m_eDictType != kCCDictStr) {
        CCLOG("CCDictionary: string key \"%s\" used on an integer-keyed dictionary", key.c_str());
        return NULL;
    }
    std::unordered_map<std::string, CCDictElement*>::iterator it = m_strIndex.find(key);
    return it == m_strIndex.end() ? NULL : it->second->m_pObject;
}

CCObject* CCDictionary::objectForKey(intptr_t key) {
    if (m_eDictType == kCCDictUnknown) {
        return NULL;
    }
    if (m_eDictType != kCCDictInt) {
        CCLOG("CCDictionary: integer key %ld used on a string-keyed dictionary", (long)key);
        return NULL;
    }
    std::unordered_map<intptr_t, CCDictElement*>::iterator it = m_intIndex.find(key);
    return it == m_intIndex.end() ? NULL : it->second->m_pObject;
}

static const CCString* stringOrEmpty(CCObject* pObject) {
    CCString* str = dynamic_cast<CCString*>(pObject);
    // Missing or non-string values give a new empty CCString instead of NULL.
    return str ? str : CCString::create("");
}

const CCString* CCDictionary::valueForKey(const std::string& key) {
    return stringOrEmpty(objectForKey(key));
}

const CCString* CCDictionary::valueForKey(intptr_t key) {
    return stringOrEmpty(objectForKey(key));
}

void CCDictionary::insertElement(CCDictElement* pElement) {
    // The element takes a reference on its value; unlinkAndDelete and removeAllObjects give it
    // back.
    pElement->m_pObject->retain();
    pElement->m_pPrev = m_pLast;
    if (m_pLast) {
        m_pLast->m_pNext = pElement;
    } else {
        m_pFirst = pElement;
    }
    m_pLast = pElement;
}

// Replaces in place: the key keeps its position in the iteration order.
void CCDictionary::replaceValue(CCDictElement* pElement, CCObject* pObject) {
    CCObject* old = pElement->m_pObject;
    // Setting the same object again changes nothing; otherwise the new value is retained before
    // the old one is released.
    if (old != pObject) {
        pObject->retain();
        pElement->m_pObject = pObject;
        old->release();
    }
}

void CCDictionary::unlinkAndDelete(CCDictElement* pElement) {
    if (pElement->m_pPrev) {
        pElement->m_pPrev->m_pNext = pElement->m_pNext;
    } else {
        m_pFirst = pElement->m_pNext;
    }
    if (pElement->m_pNext) {
        pElement->m_pNext->m_pPrev = pElement->m_pPrev;
    } else {
        m_pLast = pElement->m_pPrev;
    }
    CCObject* pObject = pElement->m_pObject;
    delete pElement;
    // The value is released only after the element is unlinked and freed, so a destructor that
    // reaches this dictionary no longer finds the entry.
    pObject->release();
}

void CCDictionary::setObject(CCObject* pObject, const std::string& key) {
    if (pObject == NULL) {
        CCLOG("CCDictionary::setObject: NULL object for key \"%s\" ignored", key.c_str());
        return;
    }
    // A NULL object is rejected before this point, so it never fixes the kind.
    if (m_eDictType == kCCDictUnknown) {
        m_eDictType = kCCDictStr;
    }
    if (m_eDictType != kCCDictStr) {
        CCLOG("CCDictionary: string key \"%s\" used on an integer-keyed dictionary", key.c_str());
        return;
    }
    std::unordered_map<std::string, CCDictElement*>::iterator it = m_strIndex.find(key);
    if (it != m_strIndex.end()) {
        replaceValue(it->second, pObject);
        return;
    }
    CCDictElement* element = new CCDictElement(key, pObject);
    // The map entry and the list node share one element, so both must be added and removed
    // together.
    m_strIndex[key] = element;
    insertElement(element);
}

void CCDictionary::setObject(CCObject* pObject, intptr_t key) {
    if (pObject == NULL) {
        CCLOG("CCDictionary::setObject: NULL object for key %ld ignored", (long)key);
        return;
    }
    if (m_eDictType == kCCDictUnknown) {
        m_eDictType = kCCDictInt;
    }
    if (m_eDictType != kCCDictInt) {
        CCLOG("CCDictionary: integer key %ld used on a string-keyed dictionary", (long)key);
        return;
    }
    std::unordered_map<intptr_t, CCDictElement*>::iterator it = m_intIndex.find(key);
    if (it != m_intIndex.end()) {
        replaceValue(it->second, pObject);
        return;
    }
    CCDictElement* element = new CCDictElement(key, pObject);
    m_intIndex[key] = element;
    insertElement(element);
}

void CCDictionary::removeObjectForKey(const std::string& key) {
    if (m_eDictType != kCCDictStr) {
        return;
    }
    std::unordered_map<std::string, CCDictElement*>::iterator it = m_strIndex.find(key);
    if (it == m_strIndex.end()) {
        return;
    }
    CCDictElement* element = it->second;
    // Erased from the map before unlinking, so the release inside unlinkAndDelete cannot find the
    // key again.
    m_strIndex.erase(it);
    unlinkAndDelete(element);
}

void CCDictionary::removeObjectForKey(intptr_t key) {
    if (m_eDictType != kCCDictInt) {
        return;
    }
    std::unordered_map<intptr_t, CCDictElement*>::iterator it = m_intIndex.find(key);
    if (it == m_intIndex.end()) {
        return;
    }
    CCDictElement* element = it->second;
    m_intIndex.erase(it);
    unlinkAndDelete(element);
}

void CCDictionary::removeObjectsForKeys(CCArray* pKeyArray) {
    CCObject* pKey = NULL;
    CCARRAY_FOREACH(pKeyArray, pKey) {
        // Keys of other types are skipped, and a key of the wrong kind is dropped by the
        // removeObjectForKey guard.
        if (CCString* str = dynamic_cast<CCString*>(pKey)) {
            removeObjectForKey(str->m_sString);
        } else if (CCInteger* integer = dynamic_cast<CCInteger*>(pKey)) {
            removeObjectForKey((intptr_t)integer->getValue());
        }
    }
}

void CCDictionary::removeObjectForElememt(CCDictElement* pElement) {
    if (pElement == NULL) {
        return;
    }
    if (m_eDictType == kCCDictStr) {
        // Goes through the key lookup, so the element removed is whichever one this dictionary
        // holds under pElement's key.
        removeObjectForKey(pElement->m_sKey);
    } else if (m_eDictType == kCCDictInt) {
        removeObjectForKey(pElement->m_iKey);
    }
}

void CCDictionary::removeAllObjects() {
    // NOTE: detach everything first; releasing may run destructors that look at
    // this dictionary.
    CCDictElement* element = m_pFirst;
    m_pFirst = NULL;
    m_pLast = NULL;
    m_strIndex.clear();
    m_intIndex.clear();
    while (element) {
        CCDictElement* next = element->m_pNext;
        CCObject* pObject = element->m_pObject;
        // Each node is freed before its value is released, in the same order as unlinkAndDelete.
        delete element;
        pObject->release();
        element = next;
    }
}

CCObject* CCDictionary::randomObject() {
    unsigned int n = count();
    if (n == 0) {
        return NULL;
    }
    // rand() modulo n, then a walk of that many links from the head; with n 3 and rand() 7 the
    // index is 1, the second inserted entry.
    unsigned int index = (unsigned int)rand() % n;
    CCDictElement* element = m_pFirst;
    while (index-- > 0) {
        element = element->m_pNext;
    }
    return element->m_pObject;
}

CCObject* CCDictionary::copyWithZone(CCZone* pZone) {
    CC_UNUSED_PARAM(pZone);
    // Deep copy, like CCArray: values that cannot be copied are left out.
    CCDictionary* pNewDict = new CCDictionary();
    for (CCDictElement* element = m_pFirst; element; element = element->m_pNext) {
        // copy() yields a new reference and setObject retains it, so the release below leaves the
        // new dictionary as the owner; the new dictionary's kind follows from the first copied
        // key.
        CCObject* valueCopy = element->m_pObject->copy();
        if (!valueCopy) {
            continue;
        }
        if (m_eDictType == kCCDictInt) {
            pNewDict->setObject(valueCopy, element->m_iKey);
        } else {
            pNewDict->setObject(valueCopy, element->m_sKey);
        }
        valueCopy->release();
    }
    return pNewDict;
}

CCDictionary* CCDictionary::create() {
    CCDictionary* pRet = new CCDictionary();
    pRet->autorelease();
    return pRet;
}

CCDictionary* CCDictionary::createWithDictionary(CCDictionary* srcDict) {
    if (srcDict == NULL) {
        return NULL;
    }
    // Copies through copy() and then autoreleases the result like the other create functions.
    CCDictionary* pNewDict = (CCDictionary*)srcDict->copy();
    pNewDict->autorelease();
    return pNewDict;
}

CCDictionary* CCDictionary::createWithContentsOfFileThreadSafe(const char* pFileName) {
    // A NULL name is replaced by an empty string before it reaches CCFileUtils.
    return CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile(pFileName ? pFileName : "");
}

CCDictionary* CCDictionary::createWithContentsOfFile(const char* pFileName) {
    CCDictionary* pRet = createWithContentsOfFileThreadSafe(pFileName);
    if (pRet) {
        pRet->autorelease();
    }
    return pRet;
}

bool CCDictionary::writeToFile(const char* fullPath) {
    // A NULL path is passed on as an empty string.
    return CCFileUtils::sharedFileUtils()->writeToFile(this, fullPath ? fullPath : "");
}

NS_CC_END
