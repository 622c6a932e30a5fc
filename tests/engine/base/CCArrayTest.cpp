/*
 * Checks the reference-counted object array: forward and reverse walks, editing calls and how they
 * retain and release, copying, and seeded random picks. Each case fills arrays with one-letter
 * strings and flattens them with joined, so the element order can be compared as a single string.
 */
#include <gtest/gtest.h>

#include <string>

#include "BaseTestSupport.h"
#include "base/CCArray.h"
#include "base/CCString.h"

USING_NS_CC;

namespace {

// Concatenates the C string of every element in walk order, so an array of "a", "b", "c" gives
// "abc". The cast is unchecked, so every element must be a CCString.
std::string joined(CCArray* array) {
    std::string text;
    CCObject* item = NULL;
    CCARRAY_FOREACH(array, item) {
        text += static_cast<CCString*>(item)->getCString();
    }
    return text;
}

class CCArrayTest : public base_test::BaseFixture {};

} // namespace

TEST_F(CCArrayTest, ForeachWalksInOrderBothWays) {
    // The variadic create takes elements up to the trailing NULL, which ends the argument list.
    CCArray* array =
        CCArray::create(CCString::create("a"), CCString::create("b"), CCString::create("c"), NULL);
    EXPECT_EQ("abc", joined(array));
    std::string reversed;
    CCObject* item = NULL;
    CCARRAY_FOREACH_REVERSE(array, item) {
        reversed += static_cast<CCString*>(item)->getCString();
    }
    EXPECT_EQ("cba", reversed);

    // visits counts loop bodies run for an empty array and for a NULL array pointer. Both walks
    // must skip the body, so the total stays 0.
    int visits = 0;
    CCArray* empty = CCArray::create();
    CCARRAY_FOREACH(empty, item) {
        ++visits;
    }
    CCArray* none = NULL;
    CCARRAY_FOREACH(none, item) {
        ++visits;
    }
    EXPECT_EQ(0, visits);
}

TEST_F(CCArrayTest, ForeachStopsWhenTheTailIsRemovedDuringTheWalk) {
    // The walk covers the array as it was at the start; a removal leaves a NULL tail slot,
    // which ends the walk instead of reading a released object.
    CCArray* array =
        CCArray::create(CCString::create("a"), CCString::create("b"), CCString::create("c"), NULL);
    std::string seen;
    CCObject* item = NULL;
    // Removing index 0 after the first visit shifts "b" to slot 0 and "c" to slot 1. The walk's
    // next index is 1, so it sees "c", and the old third slot then ends the walk, giving "ac".
    CCARRAY_FOREACH(array, item) {
        seen += static_cast<CCString*>(item)->getCString();
        if (seen == "a") {
            array->removeObjectAtIndex(0);
        }
    }
    EXPECT_EQ("ac", seen);
}

TEST_F(CCArrayTest, EditingOperations) {
    CCString* a = CCString::create("a");
    CCString* b = CCString::create("b");
    CCString* c = CCString::create("c");
    // Capacity 1 is exceeded by the second and third elements, so these adds also exercise growth.
    CCArray* array = CCArray::createWithCapacity(1);
    array->addObject(a);
    array->addObject(c);
    array->insertObject(b, 1);
    EXPECT_EQ("abc", joined(array));
    // a was created autoreleased with a count of 1, and the array's retain raises it to 2.
    EXPECT_EQ(2u, a->retainCount()) << "the array retains";
    EXPECT_EQ(1u, array->indexOfObject(b));
    EXPECT_TRUE(array->containsObject(c));
    EXPECT_EQ(c, array->lastObject());
    // Index 3 is one past the last element of a three-element array.
    EXPECT_EQ(NULL, array->objectAtIndex(3)) << "out of range logs and gives NULL";

    array->exchangeObjectAtIndex(0, 2);
    EXPECT_EQ("cba", joined(array));
    array->reverseObjects();
    EXPECT_EQ("abc", joined(array));

    // After this add the contents are a, b, c, a. removeObject then drops only the first a,
    // leaving b, c, a.
    array->addObject(a);
    array->removeObject(a); // first match only
    EXPECT_EQ("bca", joined(array));
    // fastRemoveObject moves the last element into the freed slot instead of shifting. Removing b
    // from b, c, a therefore gives a, c rather than c, a.
    array->fastRemoveObject(b);
    EXPECT_EQ("ac", joined(array));
    array->removeLastObject();
    EXPECT_EQ("a", joined(array));
    // c is now held only by its pending autorelease, so its count is back to 1.
    EXPECT_EQ(1u, c->retainCount()) << "removal releases";

    // The copy holds its own references, so clearing the source still leaves "a" in the copy.
    CCArray* copy = CCArray::createWithArray(array);
    array->removeAllObjects();
    EXPECT_EQ(0u, array->count());
    EXPECT_EQ(NULL, array->lastObject());
    EXPECT_EQ(NULL, array->randomObject());
    EXPECT_EQ("a", joined(copy));
}

TEST_F(CCArrayTest, RandomObjectFollowsSrand) {
    CCArray* array =
        CCArray::create(CCString::create("a"), CCString::create("b"), CCString::create("c"), NULL);
    // Reseeding with the same value makes rand repeat its sequence, so the same element must be
    // picked again.
    srand(42);
    CCObject* first = array->randomObject();
    srand(42);
    EXPECT_EQ(first, array->randomObject());
    EXPECT_TRUE(array->containsObject(first));
}
