// The main-thread queue: tasks from other threads run at the main loop's drain, in order; timers
// run once due.
#include "platform/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// One worker posts 100 tasks and is joined before any check, so every post is complete; drain
// returns how many tasks ran, and each ran on the draining thread in index order 0 to 99.
TEST(MainThreadQueue, TasksFromOtherThreadsRunAtTheDrainInPostingOrder) {
    MainThreadQueue queue;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    bool allOnMainThread = true;
    std::thread worker([&]() {
        for (int i = 0; i < 100; ++i) {
            queue.post([&, i]() {
                ran.push_back(i);
                allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
            });
        }
    });
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the drain";

    EXPECT_EQ(100, queue.drain());
    ASSERT_EQ(100u, ran.size());
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(i, ran[i]);
    EXPECT_TRUE(allOnMainThread);
    // A second drain with nothing queued runs nothing.
    EXPECT_EQ(0, queue.drain());
}

TEST(MainThreadQueue, ATaskPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int runs = 0;
    queue.post([&]() {
        ++runs;
        queue.post([&]() { ++runs; });
    });
    // The nested post lands while the outer task runs, so each drain reports exactly one task.
    EXPECT_EQ(1, queue.drain());
    EXPECT_EQ(1, runs);
    EXPECT_EQ(1, queue.drain());
    EXPECT_EQ(2, runs);
}

TEST(MainThreadQueue, TimersRunOnceDueEarliestFirst) {
    MainThreadQueue queue;
    double now = 100;
    // The clock starts at 100, so the timers are due at 102, 101 and 101.
    queue.setClock([&now]() { return now; });
    std::vector<std::string> ran;
    queue.postAfter(2.0, [&]() { ran.push_back("late"); });
    queue.postAfter(1.0, [&]() { ran.push_back("early"); });
    queue.postAfter(1.0, [&]() { ran.push_back("early, posted second"); });
    queue.post([&]() { ran.push_back("task"); });

    // Only the plain task runs now; at 100.999 nothing is due yet.
    EXPECT_EQ(1, queue.drain());
    now = 100.999;
    EXPECT_EQ(0, queue.drain());
    now = 102.5;
    // At 102.5 all three timers are due and run earliest first, with the two due at 101 in posting
    // order.
    EXPECT_EQ(3, queue.drain());
    EXPECT_EQ((std::vector<std::string>{"task", "early", "early, posted second", "late"}), ran);
    EXPECT_EQ(0u, queue.pendingCount());
}

} // namespace
