/*
 * Checks CCSet as this test uses it. An object is retained once however often it is added,
 * iteration runs in ascending pointer order, and anyObject returns the first element. A copy holds
 * its own retains, so removing an object from the original leaves the copy's hold in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BaseTestSupport.h"
#include "base/CCSet.h"

USING_NS_CC;

TEST(CCSetTest, IteratesInPointerOrderAndRetains) {
    std::vector<CCObject*> objects;
    for (int i = 0; i < 5; ++i) {
        objects.push_back(new CCObject());
    }
    CCSet* set = new CCSet();
    // Insert in a scrambled order; iteration must still be by address.
    int order[] = {3, 0, 4, 1, 2};
    for (int index : order) {
        set->addObject(objects[index]);
    }
    // Each object starts at retain count 1 from new and the set adds one, so a count of 2 shows
    // that adding it a second time took no extra retain.
    set->addObject(objects[0]); // already present: no second retain
    EXPECT_EQ(5, set->count());
    EXPECT_EQ(2u, objects[0]->retainCount());

    CCObject* previous = NULL;
    for (CCSetIterator it = set->begin(); it != set->end(); ++it) {
        if (previous) {
            EXPECT_LT(previous, *it);
        }
        previous = *it;
    }
    EXPECT_EQ(*set->begin(), set->anyObject());

    CCSet* copy = set->copy();
    set->removeObject(objects[1]);
    EXPECT_FALSE(set->containsObject(objects[1]));
    EXPECT_TRUE(copy->containsObject(objects[1]));
    EXPECT_EQ(2u, objects[1]->retainCount()) << "held by the copy only";

    // Releasing both sets must drop every object back to its own single reference before the
    // objects themselves are released.
    set->release();
    copy->release();
    for (CCObject* object : objects) {
        EXPECT_EQ(1u, object->retainCount());
        object->release();
    }
}
