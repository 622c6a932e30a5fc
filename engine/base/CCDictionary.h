// Keyed, retaining container (string or integer keys), iterated in insertion order.
#ifndef ONETAP_ENGINE_BASE_CCDICTIONARY_H
#define ONETAP_ENGINE_BASE_CCDICTIONARY_H

#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/CCArray.h"
#include "base/CCString.h"

NS_CC_BEGIN

class CCDictionary;

/** One entry: its key (string or integer, as the dictionary uses) and its retained object. */
class CC_DLL CCDictElement {
public:
    const char* getStrKey() const { return m_sKey.c_str(); }
    intptr_t getIntKey() const { return m_iKey; }
    CCObject* getObject() const { return m_pObject; }

private:
    CCDictElement(const std::string& key, CCObject* pObject);
    CCDictElement(intptr_t key, CCObject* pObject);

    std::string m_sKey;     // key of a string-keyed dictionary
    intptr_t m_iKey;        // key of an integer-keyed dictionary
    CCObject* m_pObject;    // the value (retained by the dictionary)
    CCDictElement* m_pPrev; // insertion order
    CCDictElement* m_pNext; // insertion order; CCDICT_FOREACH reads it

public:
    /** The next element in insertion order, NULL at the end. */
    CCDictElement* nextElement() const { return m_pNext; }

    friend class CCDictionary;
};

/**
 * Walks pDict in insertion order; pElement must be a CCDictElement* variable. Removing the current
 * element inside the loop is safe (the next one is fetched first); other changes are not.
 */
#define CCDICT_FOREACH(pDict, pElement)                                                                      \
    for (::cocos2d::CCDictElement* ccDictNext_##pElement = ((pDict) ? (pDict)->firstElement() : NULL);       \
         ((pElement) = ccDictNext_##pElement) != NULL &&                                                     \
         ((ccDictNext_##pElement = (pElement)->nextElement()), true);)

class CC_DLL CCDictionary : public CCObject {
public:
    CCDictionary();
    ~CCDictionary();

    unsigned int count();
    /** Autoreleased array of the keys in insertion order (CCString or CCInteger). */
    CCArray* allKeys();
    /** Autoreleased array of the keys whose value is object (pointer match). */
    CCArray* allKeysForObject(CCObject* object);

    /** The object stored at key, or NULL (also NULL for a dictionary that never had an element). */
    CCObject* objectForKey(const std::string& key);
    CCObject* objectForKey(intptr_t key);
    /**
     * The CCString stored at key. Never NULL: a missing key or a non-string value gives a new
     * autoreleased empty CCString, valid until the pool drains.
     */
    const CCString* valueForKey(const std::string& key);
    const CCString* valueForKey(intptr_t key);

    /** Stores and retains pObject; an existing value at key is replaced and released. */
    void setObject(CCObject* pObject, const std::string& key);
    void setObject(CCObject* pObject, intptr_t key);

    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(intptr_t key);
    void removeObjectsForKeys(CCArray* pKeyArray);
    void removeObjectForElememt(CCDictElement* pElement);
    void removeAllObjects();

    /** A rand()-chosen value, NULL when empty. */
    CCObject* randomObject();
    /** First element in insertion order (for CCDICT_FOREACH). */
    CCDictElement* firstElement() const { return m_pFirst; }

    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCDictionary* create();
    /** Autoreleased shallow copy. */
    static CCDictionary* createWithDictionary(CCDictionary* srcDict);
    /** Autoreleased dictionary read from an XML property list; NULL when missing or malformed. */
    static CCDictionary* createWithContentsOfFile(const char* pFileName);
    /** Same, but not autoreleased (count 1). */
    static CCDictionary* createWithContentsOfFileThreadSafe(const char* pFileName);
    /** Writes the dictionary as an XML property list; false on failure. */
    bool writeToFile(const char* fullPath);

    enum CCDictType { kCCDictUnknown = 0, kCCDictStr, kCCDictInt };
    CCDictType m_eDictType; // key kind, fixed by the first insertion

private:
    void insertElement(CCDictElement* pElement);
    void replaceValue(CCDictElement* pElement, CCObject* pObject);
    void unlinkAndDelete(CCDictElement* pElement);

    CCDictElement* m_pFirst;                                    // insertion order head
    CCDictElement* m_pLast;                                     // insertion order tail
    std::unordered_map<std::string, CCDictElement*> m_strIndex; // string key lookup
    std::unordered_map<intptr_t, CCDictElement*> m_intIndex;    // integer key lookup
};

NS_CC_END

#endif
