/*
 * Implements a growable array of retained CCObject pointers on a heap-allocated ccArray block:
 * each insert retains, and removals release unless told not to. Slots from num up to max are kept
 * NULL so CCARRAY_FOREACH stops on them. The static create functions go through the constructors
 * and init methods and then autorelease; the file-based ones go through CCFileUtils. Growth goes
 * through ensureCapacity, which doubles max, and removeAllObjects empties the array before
 * releasing, so destructors that reach back into it see it empty.
 */
#include "base/CCArray.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "base/CCFileUtils.h"

NS_CC_BEGIN

CCArray::CCArray() : data(NULL) {
    // data must be NULL before init so initWithCapacity finds no old storage to tear down.
    init();
}

CCArray::CCArray(unsigned int capacity) : data(NULL) {
    initWithCapacity(capacity);
}

CCArray::~CCArray() {
    // Elements are released before the slot block and the ccArray are freed.
    if (data) {
        removeAllObjects();
        free(data->arr);
        delete data;
    }
}

void CCArray::ensureCapacity(unsigned int extra) {
    if (data->num + extra <= data->max) {
        return;
    }
    // Doubles from the current max (or from 1 when max is 0) until num+extra fits; with max 4, num
    // 4 and extra 3, max grows from 4 to 8.
    unsigned int newMax = data->max ? data->max : 1;
    while (newMax < data->num + extra) {
        newMax *= 2;
    }
    CCObject** grown = (CCObject**)realloc(data->arr, newMax * sizeof(CCObject*));
    // Only the slots past the old max are set to NULL, which keeps the NULL tail that
    // CCARRAY_FOREACH relies on.
    for (unsigned int i = data->max; i < newMax; ++i) {
        grown[i] = NULL;
    }
    data->arr = grown;
    data->max = newMax;
}

// ----------------------------------------------------------------------------------------------
// creation

CCArray* CCArray::create() {
    CCArray* pArray = new CCArray();
    // The current autorelease pool holds the only reference, so the caller must retain the array
    // to keep it past the next drain.
    pArray->autorelease();
    return pArray;
}

CCArray* CCArray::create(CCObject* pObject, ...) {
    CCArray* pArray = CCArray::create();
    va_list args;
    va_start(args, pObject);
    // The variadic list must end with NULL; addObjectsFromList stops at the first NULL, so a NULL
    // in the middle drops every item after it.
    pArray->addObjectsFromList(pObject, args);
    va_end(args);
    return pArray;
}

CCArray* CCArray::createWithObject(CCObject* pObject) {
    // The NULL ends the variadic list, so a NULL pObject gives an empty array.
    return CCArray::create(pObject, NULL);
}

CCArray* CCArray::createWithCapacity(unsigned int capacity) {
    CCArray* pArray = new CCArray(capacity);
    pArray->autorelease();
    return pArray;
}

CCArray* CCArray::createWithArray(CCArray* otherArray) {
    CCArray* pArray = CCArray::create();
    pArray->addObjectsFromArray(otherArray);
    return pArray;
}

CCArray* CCArray::createWithContentsOfFile(const char* pFileName) {
    // The thread-safe variant returns an array that is not autoreleased; autoreleasing here
    // matches the other create functions, and a NULL from a failed load is passed through.
    CCArray* pArray = createWithContentsOfFileThreadSafe(pFileName);
    if (pArray) {
        pArray->autorelease();
    }
    return pArray;
}

CCArray* CCArray::createWithContentsOfFileThreadSafe(const char* pFileName) {
    // A NULL name is replaced by an empty string before it reaches CCFileUtils.
    return CCFileUtils::sharedFileUtils()->createCCArrayWithContentsOfFile(pFileName ? pFileName : "");
}

void CCArray::addObjectsFromList(CCObject* first, va_list rest) {
    for (CCObject* item = first; item != NULL; item = va_arg(rest, CCObject*)) {
        addObject(item);
    }
}

bool CCArray::init() {
    return initWithCapacity(1);
}

bool CCArray::initWithObject(CCObject* pObject) {
    init();
    addObject(pObject);
    return true;
}

bool CCArray::initWithObjects(CCObject* pObject, ...) {
    init();
    va_list args;
    va_start(args, pObject);
    addObjectsFromList(pObject, args);
    va_end(args);
    return true;
}

bool CCArray::initWithCapacity(unsigned int capacity) {
    // Re-initialising releases the current elements and frees the old block first.
    if (data) {
        removeAllObjects();
        free(data->arr);
        delete data;
    }
    data = new ccArray();
    data->num = 0;
    data->max = 0;
    data->arr = NULL;
    // A zero capacity is raised to 1, so arr is allocated after every init.
    ensureCapacity(capacity ? capacity : 1);
    return true;
}

bool CCArray::initWithArray(CCArray* otherArray) {
    // A NULL source yields an empty array with capacity 1.
    initWithCapacity(otherArray ? otherArray->count() : 1);
    addObjectsFromArray(otherArray);
    return true;
}

// ----------------------------------------------------------------------------------------------
// queries

unsigned int CCArray::count() const {
    return data->num;
}

unsigned int CCArray::capacity() const {
    return data->max;
}

unsigned int CCArray::indexOfObject(CCObject* object) const {
    for (unsigned int i = 0; i < data->num; ++i) {
        if (data->arr[i] == object) {
            return i;
        }
    }
    return CC_INVALID_INDEX;
}

CCObject* CCArray::objectAtIndex(unsigned int index) {
    if (index >= data->num) {
        CCLOG("CCArray::objectAtIndex: index %u out of range (count %u)", index, data->num);
        return NULL;
    }
    return data->arr[index];
}

CCObject* CCArray::lastObject() {
    return data->num > 0 ? data->arr[data->num - 1] : NULL;
}

CCObject* CCArray::randomObject() {
    if (data->num == 0) {
        return NULL;
    }
    float r = CCRANDOM_0_1();
    if (r >= 1.f) {
        r = 0.f; // rand() may return RAND_MAX
    }
    // After the clamp r is in [0,1), so num*r truncates to 0..num-1; with num 5 and r 0.99 the
    // index is 4.
    return data->arr[(unsigned int)(data->num * r)];
}

bool CCArray::containsObject(CCObject* object) const {
    return indexOfObject(object) != CC_INVALID_INDEX;
}

bool CCArray::isEqualToArray(CCArray* pOtherArray) {
    if (pOtherArray == NULL || pOtherArray->count() != count()) {
        return false;
    }
    for (unsigned int i = 0; i < count(); ++i) {
        // Elements are compared pairwise in order with isEqual, not by pointer.
        if (!data->arr[i]->isEqual(pOtherArray->data->arr[i])) {
            return false;
        }
    }
    return true;
}

// ----------------------------------------------------------------------------------------------
// changes

void CCArray::addObject(CCObject* object) {
    insertObject(object, data->num);
}

void CCArray::addObjectsFromArray(CCArray* otherArray) {
    // Appending an array to itself goes through an autoreleased copy, so the loop reads a fixed
    // snapshot instead of the array it is extending.
    if (otherArray == NULL || otherArray == this) {
        if (otherArray == this) {
            CCArray* copy = CCArray::createWithArray(otherArray);
            addObjectsFromArray(copy);
        }
        return;
    }
    // Reserving once up front avoids repeated doubling inside the loop.
    ensureCapacity(otherArray->count());
    for (unsigned int i = 0; i < otherArray->count(); ++i) {
        addObject(otherArray->data->arr[i]);
    }
}

void CCArray::insertObject(CCObject* object, unsigned int index) {
    if (object == NULL) {
        CCLOG("CCArray: cannot add a NULL object");
        return;
    }
    if (index > data->num) {
        CCLOG("CCArray::insertObject: index %u out of range (count %u)", index, data->num);
        return;
    }
    ensureCapacity(1);
    // Shifts the num-index pointers from index on up one slot; ensureCapacity above guarantees
    // slot num exists. When index equals num, nothing moves.
    memmove(&data->arr[index + 1], &data->arr[index], (data->num - index) * sizeof(CCObject*));
    // The retain comes after the checks, so a rejected NULL or out-of-range insert leaves
    // reference counts unchanged.
    object->retain();
    data->arr[index] = object;
    data->num++;
}

void CCArray::removeLastObject(bool bReleaseObj) {
    if (data->num == 0) {
        return;
    }
    removeObjectAtIndex(data->num - 1, bReleaseObj);
}

void CCArray::removeObject(CCObject* object, bool bReleaseObj) {
    unsigned int index = indexOfObject(object);
    if (index != CC_INVALID_INDEX) {
        removeObjectAtIndex(index, bReleaseObj);
    }
}

void CCArray::removeObjectAtIndex(unsigned int index, bool bReleaseObj) {
    if (index >= data->num) {
        CCLOG("CCArray::removeObjectAtIndex: index %u out of range (count %u)", index, data->num);
        return;
    }
    CCObject* removed = data->arr[index];
    data->num--;
    // num was lowered first, so num-index is the number of elements after the hole, and each moves
    // down one slot.
    memmove(&data->arr[index], &data->arr[index + 1], (data->num - index) * sizeof(CCObject*));
    data->arr[data->num] = NULL; // a walk in progress stops here instead of reading a stale slot
    if (bReleaseObj) {
        // With bReleaseObj false, the caller takes over the reference the array held.
        removed->release();
    }
}

void CCArray::removeObjectsInArray(CCArray* otherArray) {
    if (otherArray == NULL) {
        return;
    }
    if (otherArray == this) {
        // Removing an array's contents from itself would shrink the list while reading it;
        // clearing everything gives the same result.
        removeAllObjects();
        return;
    }
    for (unsigned int i = 0; i < otherArray->count(); ++i) {
        // removeObject drops only the first pointer-equal match for each entry of otherArray.
        removeObject(otherArray->data->arr[i]);
    }
}

void CCArray::removeAllObjects() {
    // NOTE: releasing may run destructors that look at this array, so empty it
    // first.
    unsigned int n = data->num;
    // Snapshot of the pointers so they can be released after the array is already empty; at least
    // one slot is requested, so malloc never gets zero.
    CCObject** old = (CCObject**)malloc((n ? n : 1) * sizeof(CCObject*));
    memcpy(old, data->arr, n * sizeof(CCObject*));
    for (unsigned int i = 0; i < n; ++i) {
        data->arr[i] = NULL;
    }
    data->num = 0;
    for (unsigned int i = 0; i < n; ++i) {
        old[i]->release();
    }
    free(old);
}

void CCArray::fastRemoveObject(CCObject* object) {
    unsigned int index = indexOfObject(object);
    if (index != CC_INVALID_INDEX) {
        fastRemoveObjectAtIndex(index);
    }
}

void CCArray::fastRemoveObjectAtIndex(unsigned int index) {
    if (index >= data->num) {
        CCLOG("CCArray::fastRemoveObjectAtIndex: index %u out of range (count %u)", index, data->num);
        return;
    }
    CCObject* removed = data->arr[index];
    data->num--;
    // The last element fills the hole, so order changes: removing index 0 from [A,B,C,D] gives
    // [D,B,C].
    data->arr[index] = data->arr[data->num];
    data->arr[data->num] = NULL;
    // Unlike removeObjectAtIndex, this releases the removed element unconditionally.
    removed->release();
}

void CCArray::exchangeObject(CCObject* object1, CCObject* object2) {
    unsigned int index1 = indexOfObject(object1);
    unsigned int index2 = indexOfObject(object2);
    if (index1 == CC_INVALID_INDEX || index2 == CC_INVALID_INDEX) {
        return;
    }
    exchangeObjectAtIndex(index1, index2);
}

void CCArray::exchangeObjectAtIndex(unsigned int index1, unsigned int index2) {
    if (index1 >= data->num || index2 >= data->num) {
        CCLOG("CCArray::exchangeObjectAtIndex: index out of range (count %u)", data->num);
        return;
    }
    CC_SWAP(data->arr[index1], data->arr[index2], CCObject*);
}

void CCArray::replaceObjectAtIndex(unsigned int uIndex, CCObject* pObject, bool bReleaseObject) {
    if (pObject == NULL || uIndex >= data->num) {
        CCLOG("CCArray::replaceObjectAtIndex: bad index %u or NULL object", uIndex);
        return;
    }
    CCObject* old = data->arr[uIndex];
    // Retain comes before release, so replacing an object with itself never lets its count reach
    // zero in between.
    pObject->retain();
    data->arr[uIndex] = pObject;
    if (bReleaseObject) {
        old->release();
    }
}

void CCArray::reverseObjects() {
    if (data->num < 2) {
        return;
    }
    // Swaps mirrored pairs until the indices meet; the num<2 guard above keeps num-1 from wrapping
    // when num is 0.
    for (unsigned int i = 0, j = data->num - 1; i < j; ++i, --j) {
        CC_SWAP(data->arr[i], data->arr[j], CCObject*);
    }
}

void CCArray::reduceMemoryFootprint() {
    // Shrinks the block to exactly num slots, at least 1; with num 0 the one remaining slot is set
    // to NULL to keep the end marker.
    unsigned int newMax = data->num ? data->num : 1;
    if (newMax < data->max) {
        data->arr = (CCObject**)realloc(data->arr, newMax * sizeof(CCObject*));
        data->max = newMax;
        if (data->num == 0) {
            data->arr[0] = NULL;
        }
    }
}

CCObject* CCArray::copyWithZone(CCZone* pZone) {
    CC_UNUSED_PARAM(pZone);
    // Deep copy: each element is copied (elements that cannot be copied are left
    // out, with a log line).
    CCArray* pArray = new CCArray(count());
    for (unsigned int i = 0; i < count(); ++i) {
        // copy() yields a new reference and addObject retains it, so the release below leaves the
        // new array as the sole owner; the returned array itself is not autoreleased.
        CCObject* elementCopy = data->arr[i]->copy();
        if (elementCopy) {
            pArray->addObject(elementCopy);
            elementCopy->release();
        }
    }
    return pArray;
}

NS_CC_END
