// Scheduler: step order, first-tick rule, timer timing, unscheduling from callbacks, paused targets.
#include <string>
#include <vector>

#include "tests/support/HeadlessFixture.h"

USING_NS_CC;
using onetap_test::HeadlessFixture;

namespace {

std::vector<std::string> g_log;

// A node that logs its update, its timers and the dt / elapsed values they get.
class Probe : public CCNode {
public:
    static Probe* create(const std::string& name) {
        Probe* probe = new Probe();
        probe->m_name = name;
        probe->autorelease();
        return probe;
    }
    void update(float dt) override {
        g_log.push_back(m_name + ".update");
        updateDts.push_back(dt);
        if (onUpdate) {
            onUpdate(this);
        }
    }
    void tick(float elapsed) {
        g_log.push_back(m_name + ".tick");
        tickArgs.push_back(elapsed);
        tickFrames.push_back(CCDirector::sharedDirector()->getTotalFrames() + 1);
        if (onTick) {
            onTick(this);
        }
    }
    void other(float) { g_log.push_back(m_name + ".other"); }

    std::string m_name;
    std::vector<float> updateDts;
    std::vector<float> tickArgs;
    std::vector<unsigned int> tickFrames; // 1-based frame numbers of the calls
    std::function<void(Probe*)> onUpdate;
    std::function<void(Probe*)> onTick;
};

// An action that never ends and logs every step.
class StepLogger : public CCAction {
public:
    static StepLogger* create() {
        StepLogger* action = new StepLogger();
        action->autorelease();
        return action;
    }
    void step(float) override { g_log.push_back("action"); }
    bool isDone() override { return false; }
};

class SchedulerTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        g_log.clear();
        scene = CCScene::create();
        director()->runWithScene(scene);
        stepFrames(1); // the scene enters
        g_log.clear();
    }
    Probe* addProbe(const std::string& name) {
        Probe* probe = Probe::create(name);
        scene->addChild(probe);
        return probe;
    }
    CCScene* scene = NULL;
};

TEST_F(SchedulerTest, ActionsThenUpdatesByPriorityThenTimers) {
    Probe* positive = addProbe("pos");
    Probe* zeroA = addProbe("zeroA");
    Probe* negative = addProbe("neg");
    Probe* zeroB = addProbe("zeroB");
    Probe* negLow = addProbe("negLow");
    Probe* timer = addProbe("timer");
    timer->schedule(schedule_selector(Probe::tick));
    positive->scheduleUpdateWithPriority(1);
    zeroA->scheduleUpdate();
    negative->scheduleUpdateWithPriority(-1);
    zeroB->scheduleUpdate();
    negLow->scheduleUpdateWithPriority(-5);
    zeroA->runAction(StepLogger::create());

    stepFrames(1);
    // First frame: the timer only initialises; updates already run with the full dt.
    EXPECT_EQ((std::vector<std::string>{"action", "negLow.update", "neg.update", "zeroA.update",
                                        "zeroB.update", "pos.update"}),
              g_log);
    EXPECT_FLOAT_EQ(1.0f / 60, zeroA->updateDts.at(0));

    g_log.clear();
    stepFrames(1);
    EXPECT_EQ((std::vector<std::string>{"action", "negLow.update", "neg.update", "zeroA.update",
                                        "zeroB.update", "pos.update", "timer.tick"}),
              g_log);
}

struct OnceCase {
    float delay;
    float dt;
    unsigned int expectedFrame; // 1-based frame of the call, counting from the first frame after scheduling
    float expectedArg;
};

TEST_F(SchedulerTest, ScheduleOnceFiresOnTheFirstVisitAfterTheDelay) {
    const OnceCase cases[] = {
        {0.0f, 0.25f, 2, 0.25f},  // d = 0: the visit after the initialising one
        {0.25f, 0.25f, 2, 0.25f}, // exactly one frame
        {0.3f, 0.25f, 3, 0.5f},   // the argument is the accumulated time
        {1.0f, 0.25f, 5, 1.0f},
        {0.5f, 1.0f / 60, 31, 0.5f}, // F0 + ceil(d/dt); float accumulation reaches 0.5 on time here
    };
    for (const OnceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " dt " << c.dt);
        Probe* probe = addProbe("once");
        unsigned int start = director()->getTotalFrames();
        probe->scheduleOnce(schedule_selector(Probe::tick), c.delay);
        stepFrames(40, c.dt);
        ASSERT_EQ(1u, probe->tickFrames.size());
        EXPECT_EQ(c.expectedFrame, probe->tickFrames[0] - start);
        EXPECT_NEAR(c.expectedArg, probe->tickArgs[0], 1e-5);
        EXPECT_FALSE(probe->isScheduled(schedule_selector(Probe::tick)));
        probe->removeFromParent();
    }
}

TEST_F(SchedulerTest, ScheduleOnceFromAnUpdateCountsFromThatFrame) {
    Probe* probe = addProbe("p");
    probe->scheduleUpdate();
    probe->onUpdate = [](Probe* self) {
        self->unscheduleUpdate();
        self->scheduleOnce(schedule_selector(Probe::tick), 0.5f);
    };
    unsigned int start = director()->getTotalFrames();
    stepFrames(5, 0.25f);
    // Scheduled in frame 1, first visited in frame 1 (timers run after updates), fires in frame 1 + 2.
    ASSERT_EQ(1u, probe->tickFrames.size());
    EXPECT_EQ(3u, probe->tickFrames[0] - start);
}

TEST_F(SchedulerTest, RepeatAndDelayMakeRepeatPlusOneCalls) {
    Probe* probe = addProbe("p");
    unsigned int start = director()->getTotalFrames();
    probe->schedule(schedule_selector(Probe::tick), 0.25f, 2, 0.5f);
    stepFrames(10, 0.25f);
    ASSERT_EQ(3u, probe->tickFrames.size());
    EXPECT_EQ((std::vector<unsigned int>{start + 3, start + 4, start + 5}), probe->tickFrames);
}

TEST_F(SchedulerTest, ForeverTimerDropsTheExcess) {
    Probe* probe = addProbe("p");
    probe->schedule(schedule_selector(Probe::tick), 0.3f);
    stepFrames(7, 0.25f); // visits: init, .25, .5 (fire, reset), .25, .5 (fire), .25, .5 (fire)
    EXPECT_EQ(3u, probe->tickArgs.size());
    for (float arg : probe->tickArgs) {
        EXPECT_FLOAT_EQ(0.5f, arg);
    }
}

TEST_F(SchedulerTest, ReschedulingKeepsOneTimerAndOnlyChangesTheInterval) {
    Probe* probe = addProbe("p");
    probe->scheduleOnce(schedule_selector(Probe::tick), 0.5f);
    probe->scheduleOnce(schedule_selector(Probe::tick), 0.25f);
    stepFrames(10, 0.25f);
    EXPECT_EQ(1u, probe->tickArgs.size()); // one call, at the first one's time (delay kept)
    EXPECT_NEAR(0.5f, probe->tickArgs.at(0), 1e-6);

    Probe* forever = addProbe("f");
    forever->schedule(schedule_selector(Probe::tick), 1.0f);
    stepFrames(1, 0.25f);
    forever->schedule(schedule_selector(Probe::tick), 0.25f);
    stepFrames(4, 0.25f);
    EXPECT_EQ(4u, forever->tickArgs.size());
}

TEST_F(SchedulerTest, UnschedulingInsideCallbacksIsSafe) {
    // A timer that removes itself, an update that removes its node with cleanup, and a timer that
    // unschedules another target's timer later in the walk.
    Probe* selfRemoving = addProbe("self");
    selfRemoving->schedule(schedule_selector(Probe::tick));
    selfRemoving->onTick = [](Probe* p) { p->unschedule(schedule_selector(Probe::tick)); };

    Probe* dying = addProbe("dying");
    dying->scheduleUpdate();
    dying->schedule(schedule_selector(Probe::other));
    dying->onUpdate = [](Probe* p) { p->removeFromParentAndCleanup(true); };

    Probe* after = addProbe("after");
    after->scheduleUpdate();

    Probe* killer = addProbe("killer");
    Probe* victim = addProbe("victim");
    killer->schedule(schedule_selector(Probe::tick));
    victim->schedule(schedule_selector(Probe::tick));
    killer->onTick = [victim](Probe*) { victim->unschedule(schedule_selector(Probe::tick)); };

    stepFrames(3);
    EXPECT_EQ(1u, selfRemoving->tickArgs.size());
    EXPECT_EQ(3u, after->updateDts.size()); // the later entry is still reached after the removal
    EXPECT_EQ(2u, killer->tickArgs.size());
    EXPECT_TRUE(victim->tickArgs.empty());
    int dyingUpdates = 0;
    for (const std::string& line : g_log) {
        dyingUpdates += line == "dying.update";
        EXPECT_NE("dying.other", line);
    }
    EXPECT_EQ(1, dyingUpdates);
}

TEST_F(SchedulerTest, UpdateEntryAddedDuringTheWalkRunsOnlyIfTheWalkHasNotReachedTheEnd) {
    // Added while standing on the last entry of the list: waits for the next frame.
    Probe* last = addProbe("last");
    Probe* lateFromLast = Probe::create("lateFromLast");
    lateFromLast->retain();
    last->scheduleUpdate();
    last->onUpdate = [lateFromLast](Probe* p) {
        p->onUpdate = nullptr;
        p->getParent()->addChild(lateFromLast);
        lateFromLast->scheduleUpdate();
    };
    stepFrames(1);
    EXPECT_TRUE(lateFromLast->updateDts.empty());
    stepFrames(1);
    EXPECT_EQ(1u, lateFromLast->updateDts.size());
    lateFromLast->release();

    // Added while an entry follows the current one: called in the same frame.
    g_log.clear();
    Probe* first = addProbe("first");
    Probe* second = addProbe("second");
    Probe* lateFromFirst = addProbe("lateFromFirst");
    last->unscheduleUpdate();
    lateFromLast->unscheduleUpdate();
    stepFrames(1);
    first->scheduleUpdate();
    second->scheduleUpdate();
    first->onUpdate = [lateFromFirst](Probe* p) {
        p->onUpdate = nullptr;
        lateFromFirst->scheduleUpdate();
    };
    stepFrames(1);
    EXPECT_EQ(1u, lateFromFirst->updateDts.size());
}

TEST_F(SchedulerTest, NodesRunOnlyWhileInARunningScene) {
    Probe* probe = Probe::create("p");
    probe->retain();
    probe->scheduleUpdate();
    probe->schedule(schedule_selector(Probe::tick));
    probe->runAction(StepLogger::create());
    stepFrames(3);
    EXPECT_TRUE(g_log.empty()); // never added: paused

    scene->addChild(probe);
    stepFrames(2);
    EXPECT_EQ(2u, probe->updateDts.size());
    EXPECT_EQ(1u, probe->tickArgs.size()); // first visit initialises

    probe->removeFromParentAndCleanup(false); // kept, paused
    g_log.clear();
    stepFrames(2);
    EXPECT_TRUE(g_log.empty());
    EXPECT_TRUE(director()->getScheduler()->isTargetPaused(probe));

    scene->addChild(probe); // resumes
    stepFrames(1);
    EXPECT_EQ(3u, probe->updateDts.size());
    EXPECT_EQ(1u, probe->numberOfRunningActions());

    probe->removeFromParent(); // cleanup: actions and timers gone
    EXPECT_EQ(0u, probe->numberOfRunningActions());
    EXPECT_FALSE(probe->isScheduled(schedule_selector(Probe::tick)));
    probe->release();
}

TEST_F(SchedulerTest, SchedulerRetainsItsTargets) {
    Probe* probe = new Probe();
    probe->schedule(schedule_selector(Probe::tick));
    EXPECT_EQ(2u, probe->retainCount());
    probe->scheduleUpdate();
    EXPECT_EQ(3u, probe->retainCount());
    probe->unscheduleAllSelectors();
    EXPECT_EQ(1u, probe->retainCount());
    probe->release();
}

TEST_F(SchedulerTest, TimeScaleMultipliesDt) {
    Probe* probe = addProbe("p");
    probe->scheduleUpdate();
    director()->getScheduler()->setTimeScale(2.0f);
    stepFrames(1, 0.25f);
    director()->getScheduler()->setTimeScale(1.0f);
    EXPECT_FLOAT_EQ(0.5f, probe->updateDts.at(0));
}

} // namespace
