// Ordered, retaining array of objects.
#ifndef ONETAP_ENGINE_BASE_CCARRAY_H
#define ONETAP_ENGINE_BASE_CCARRAY_H

#include <cstdarg>

#include "base/CCObject.h"

NS_CC_BEGIN

/** Storage of a CCArray: num used slots of max; slots from num on are NULL. */
struct ccArray {
    unsigned int num;
    unsigned int max;
    CCObject** arr;
};

/**
 * Walks pArray as it was when the loop started (its count is read once) and stops at the first NULL
 * slot. pObject must be a CCObject* variable. Adding to or removing from the array inside the loop is
 * unsafe; removed tail slots read as NULL, so a removal ends the walk early rather than touching freed
 * memory, but an addition that grows the array invalidates it.
 */
#define CCARRAY_FOREACH(pArray, pObject)                                                                     \
    if ((pArray) && (pArray)->data->num > 0)                                                                 \
        for (::cocos2d::CCObject** ccArrIt_ = (pArray)->data->arr,                                           \
                                   ** ccArrEnd_ = (pArray)->data->arr + (pArray)->data->num - 1;             \
             ccArrIt_ <= ccArrEnd_ && (((pObject) = *ccArrIt_) != NULL); ccArrIt_++)

/** Same walk from the last element to the first. */
#define CCARRAY_FOREACH_REVERSE(pArray, pObject)                                                             \
    if ((pArray) && (pArray)->data->num > 0)                                                                 \
        for (::cocos2d::CCObject** ccArrIt_ = (pArray)->data->arr + (pArray)->data->num - 1,                 \
                                   ** ccArrBegin_ = (pArray)->data->arr;                                     \
             ccArrIt_ >= ccArrBegin_ && (((pObject) = *ccArrIt_) != NULL); ccArrIt_--)

#define CC_INVALID_INDEX 0xffffffff

class CC_DLL CCArray : public CCObject {
public:
    CCArray();
    CCArray(unsigned int capacity);
    ~CCArray();

    /** Autoreleased empty array. */
    static CCArray* create();
    /** Autoreleased array of the given objects; the list ends with NULL. */
    static CCArray* create(CCObject* pObject, ...);
    static CCArray* createWithObject(CCObject* pObject);
    static CCArray* createWithCapacity(unsigned int capacity);
    /** Autoreleased shallow copy (elements retained again). */
    static CCArray* createWithArray(CCArray* otherArray);
    /** Autoreleased array read from an XML property list; NULL when missing or malformed. */
    static CCArray* createWithContentsOfFile(const char* pFileName);
    /** Same, but not autoreleased (count 1). */
    static CCArray* createWithContentsOfFileThreadSafe(const char* pFileName);

    bool init();
    bool initWithObject(CCObject* pObject);
    bool initWithObjects(CCObject* pObject, ...);
    bool initWithCapacity(unsigned int capacity);
    bool initWithArray(CCArray* otherArray);

    unsigned int count() const;
    unsigned int capacity() const;
    /** Index of the first element equal by pointer, or CC_INVALID_INDEX. */
    unsigned int indexOfObject(CCObject* object) const;
    /** The element at index; out of range logs and returns NULL. */
    CCObject* objectAtIndex(unsigned int index);
    /** NULL when empty. */
    CCObject* lastObject();
    /** A rand()-chosen element, NULL when empty. */
    CCObject* randomObject();
    bool containsObject(CCObject* object) const;
    bool isEqualToArray(CCArray* pOtherArray);

    /** Appends and retains; NULL is ignored with a log line. */
    void addObject(CCObject* object);
    void addObjectsFromArray(CCArray* otherArray);
    /** Inserts at index (0..count) and retains. */
    void insertObject(CCObject* object, unsigned int index);

    /** Removes the last element; bReleaseObj false skips the release. */
    void removeLastObject(bool bReleaseObj = true);
    /** Removes the first element equal by pointer, if any. */
    void removeObject(CCObject* object, bool bReleaseObj = true);
    void removeObjectAtIndex(unsigned int index, bool bReleaseObj = true);
    void removeObjectsInArray(CCArray* otherArray);
    void removeAllObjects();
    /** Removes by moving the last element into the hole (order not kept). */
    void fastRemoveObject(CCObject* object);
    void fastRemoveObjectAtIndex(unsigned int index);

    void exchangeObject(CCObject* object1, CCObject* object2);
    void exchangeObjectAtIndex(unsigned int index1, unsigned int index2);
    /** Puts pObject at uIndex, releasing what was there. */
    void replaceObjectAtIndex(unsigned int uIndex, CCObject* pObject, bool bReleaseObject = true);
    void reverseObjects();
    /** Frees spare capacity. */
    void reduceMemoryFootprint();

    virtual CCObject* copyWithZone(CCZone* pZone);

public:
    ccArray* data; // the storage; CCARRAY_FOREACH reads it

private:
    void ensureCapacity(unsigned int extra);
    /** Adds first and the va_list items up to the NULL that ends the list. */
    void addObjectsFromList(CCObject* first, va_list rest);
};

NS_CC_END

#endif
