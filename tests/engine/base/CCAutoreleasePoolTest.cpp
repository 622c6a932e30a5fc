/*
 * Checks the autorelease pool stack: a drain releases each autorelease entry once, an inner pool
 * drains only its own objects, objects autoreleased during a drain wait for the next one, and
 * popping never removes the bottom pool. TrackedObject reports its destruction through a
 * caller-owned flag, so each case can see exactly when a drain freed it.
 */
#include <gtest/gtest.h>

#include "BaseTestSupport.h"
#include "base/CCObject.h"

USING_NS_CC;
using base_test::drainPool;

namespace {

// Sets *deleted when destroyed.
class TrackedObject : public CCObject {
public:
    // The constructor clears the flag so a reused bool starts false. The destructor is the only
    // place that sets it to true.
    explicit TrackedObject(bool* deleted) : m_pDeleted(deleted) { *m_pDeleted = false; }
    ~TrackedObject() override { *m_pDeleted = true; }

private:
    bool* m_pDeleted;
};

struct PoolCase {
    const char* name;
    int extraRetains;     // retains after new
    int autoreleases;     // autorelease calls
    bool aliveAfterDrain; // survives one drain
    unsigned int countAfterDrain;
};

// A new object starts at count 1, each extra retain adds 1, and each autorelease queues one
// release for the drain. For example, row four has 1 + 2 = 3 references, and two drained releases
// leave 1, so the object survives with countAfterDrain 1.
const PoolCase kPoolCases[] = {
    {"created and autoreleased dies at the drain", 0, 1, false, 0},
    {"retained by someone survives the drain", 1, 1, true, 1},
    {"two autoreleases give two releases", 1, 2, false, 0},
    {"two autoreleases with two extra retains leave one", 2, 2, true, 1},
    {"never autoreleased is untouched", 0, 0, true, 1},
};

} // namespace

TEST(CCAutoreleasePoolTest, DrainReleasesEachEntryOnce) {
    for (const PoolCase& c : kPoolCases) {
        SCOPED_TRACE(c.name);
        bool deleted = false;
        TrackedObject* object = new TrackedObject(&deleted);
        for (int i = 0; i < c.extraRetains; ++i) {
            object->retain();
        }
        for (int i = 0; i < c.autoreleases; ++i) {
            object->autorelease();
        }
        EXPECT_FALSE(deleted) << "nothing is released before the drain";
        drainPool();
        EXPECT_EQ(c.aliveAfterDrain, !deleted);
        // Survivors are released until their destructor fires, so no object leaks into the next
        // case.
        if (!deleted) {
            EXPECT_EQ(c.countAfterDrain, object->retainCount());
            while (!deleted) {
                object->release();
            }
        }
    }
}

TEST(CCAutoreleasePoolTest, InnerPoolDrainsOnlyItsOwnObjects) {
    bool outerDeleted = false;
    bool innerDeleted = false;
    (new TrackedObject(&outerDeleted))->autorelease();
    // push opens an inner pool. The first object stays in the outer pool, so pop frees only the
    // second object.
    CCPoolManager::sharedPoolManager()->push();
    (new TrackedObject(&innerDeleted))->autorelease();
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_TRUE(innerDeleted);
    EXPECT_FALSE(outerDeleted);
    drainPool();
    EXPECT_TRUE(outerDeleted);
}

TEST(CCAutoreleasePoolTest, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    // A destructor that autoreleases a fresh object during the drain must not invalidate the drain.
    class Spawner : public CCObject {
    public:
        explicit Spawner(bool* childDeleted) : m_pChildDeleted(childDeleted) {}
        ~Spawner() override { (new TrackedObject(m_pChildDeleted))->autorelease(); }

    private:
        bool* m_pChildDeleted;
    };
    // The flag starts true, so the false seen after the first drain proves the child was
    // constructed and not yet freed.
    bool childDeleted = true;
    (new Spawner(&childDeleted))->autorelease();
    drainPool();
    EXPECT_FALSE(childDeleted);
    drainPool();
    EXPECT_TRUE(childDeleted);
}

TEST(CCAutoreleasePoolTest, BottomPoolSurvivesPop) {
    CCPoolManager* manager = CCPoolManager::sharedPoolManager();
    // Two pops from the base level must still leave a pool in place. The third pop drains that
    // pool and frees the object autoreleased into it.
    manager->pop();
    manager->pop();
    bool deleted = false;
    (new TrackedObject(&deleted))->autorelease();
    manager->pop();
    EXPECT_TRUE(deleted);
}
