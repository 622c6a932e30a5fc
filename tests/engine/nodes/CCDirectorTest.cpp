// Director: deferred scene switches and their enter/exit order, pause, pool drain per frame.
#include <string>
#include <vector>

#include "tests/support/HeadlessFixture.h"

USING_NS_CC;
using onetap_test::HeadlessFixture;

namespace {

// Lifecycle log written by LoggingScene; DirectorTest clears it before and after each test.
std::vector<std::string> g_events;

class LoggingScene : public CCScene {
public:
    // The name is set before init(), so it is already in place for anything logged from then on.
    static LoggingScene* create(const std::string& name) {
        LoggingScene* scene = new LoggingScene();
        scene->m_name = name;
        scene->init();
        scene->autorelease();
        return scene;
    }
    // Logging the destructor shows when the last reference to a scene was dropped, relative to the
    // other events.
    ~LoggingScene() override { g_events.push_back(m_name + ".dealloc"); }
    void onEnter() override {
        g_events.push_back(m_name + ".enter");
        CCScene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        g_events.push_back(m_name + ".enterDone");
        CCScene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        g_events.push_back(m_name + ".exitStart");
        CCScene::onExitTransitionDidStart();
    }
    void onExit() override {
        g_events.push_back(m_name + ".exit");
        CCScene::onExit();
    }
    void cleanup() override {
        g_events.push_back(m_name + ".cleanup");
        CCScene::cleanup();
    }
    // onUpdate is copied and cleared before it is called, so a hook runs only once, even if it
    // replaces this scene.
    void update(float) override {
        g_events.push_back(m_name + ".update");
        if (onUpdate) {
            std::function<void()> call = onUpdate;
            onUpdate = nullptr;
            call();
        }
    }
    std::string m_name;
    std::function<void()> onUpdate;
};

class DirectorTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        g_events.clear();
    }
    // Scenes freed by the base teardown log their deallocs, so the log is cleared after that step
    // to keep it from carrying over.
    void TearDown() override {
        HeadlessFixture::TearDown();
        g_events.clear();
    }
    // Swapping hands back the events and leaves the shared log empty for the next check.
    std::vector<std::string> takeEvents() {
        std::vector<std::string> events;
        events.swap(g_events);
        return events;
    }
};

typedef std::vector<std::string> Events;

// Every switch waits for the next stepped frame. runWithScene leaves the running scene NULL until
// then, and a push keeps A alive on the stack. A pop cleans up and frees B before A re-enters, and
// a replace does the same to A, leaving one scene.
TEST_F(DirectorTest, PushReplaceAndPopSwitchInTheNextFrameInOrder) {
    LoggingScene* a = LoggingScene::create("A");
    director()->runWithScene(a);
    EXPECT_EQ(NULL, director()->getRunningScene());
    stepFrames(1);
    EXPECT_EQ((Events{"A.enter", "A.enterDone"}), takeEvents());
    EXPECT_EQ(a, director()->getRunningScene());

    director()->pushScene(LoggingScene::create("B"));
    EXPECT_EQ(a, director()->getRunningScene());
    stepFrames(1);
    EXPECT_EQ((Events{"A.exitStart", "A.exit", "B.enter", "B.enterDone"}),
              takeEvents()); // no cleanup on push

    director()->popScene();
    stepFrames(1);
    EXPECT_EQ((Events{"B.exitStart", "B.exit", "B.cleanup", "B.dealloc", "A.enter", "A.enterDone"}),
              takeEvents());

    director()->replaceScene(LoggingScene::create("C"));
    stepFrames(1);
    EXPECT_EQ((Events{"A.exitStart", "A.exit", "A.cleanup", "A.dealloc", "C.enter", "C.enterDone"}),
              takeEvents());
    EXPECT_EQ(1u, director()->getSceneCount());
}

// A replace asked for outside a frame takes effect during the next frame, after A's scheduled
// update has run once more.
TEST_F(DirectorTest, SwitchAskedBetweenFramesLetsTheOldSceneUpdateOnceMore) {
    LoggingScene* a = LoggingScene::create("A");
    a->scheduleUpdate();
    director()->runWithScene(a);
    stepFrames(1);
    takeEvents();

    // As from a touch handler: between frames.
    director()->replaceScene(LoggingScene::create("B"));
    stepFrames(1);
    EXPECT_EQ(
        (Events{"A.update", "A.exitStart", "A.exit", "A.cleanup", "A.dealloc", "B.enter", "B.enterDone"}),
        takeEvents());
}

// A replace asked for from inside A's update completes later in that same frame, so B is already
// running when the step returns.
TEST_F(DirectorTest, SwitchAskedFromAnUpdateHappensInTheSameFrame) {
    LoggingScene* a = LoggingScene::create("A");
    a->scheduleUpdate();
    director()->runWithScene(a);
    stepFrames(1);
    takeEvents();
    LoggingScene* b = LoggingScene::create("B");
    a->onUpdate = [this, b]() { director()->replaceScene(b); };
    stepFrames(1);
    EXPECT_EQ(
        (Events{"A.update", "A.exitStart", "A.exit", "A.cleanup", "A.dealloc", "B.enter", "B.enterDone"}),
        takeEvents());
    EXPECT_EQ(b, director()->getRunningScene());
}

// Only the last replace takes effect. B never enters, and its dealloc comes last, after C has
// entered.
TEST_F(DirectorTest, SecondReplaceBeforeTheSwitchDropsTheFirstScene) {
    director()->runWithScene(LoggingScene::create("A"));
    stepFrames(1);
    takeEvents();
    director()->replaceScene(LoggingScene::create("B"));
    director()->replaceScene(LoggingScene::create("C"));
    stepFrames(1);
    EXPECT_EQ(
        (Events{"A.exitStart", "A.exit", "A.cleanup", "A.dealloc", "C.enter", "C.enterDone", "B.dealloc"}),
        takeEvents());
}

// A push undone by a pop before the next frame never switches. B is only freed, and A gets no exit
// events.
TEST_F(DirectorTest, PushThenPopBeforeTheSwitchKeepsTheRunningScene) {
    LoggingScene* a = LoggingScene::create("A");
    director()->runWithScene(a);
    stepFrames(1);
    takeEvents();
    director()->pushScene(LoggingScene::create("B"));
    director()->popScene();
    stepFrames(1);
    EXPECT_EQ((Events{"B.dealloc"}), takeEvents()); // A is neither exited nor cleaned up
    EXPECT_EQ(a, director()->getRunningScene());
}

// Once the last scene is popped, the director has no running scene and stops animating.
TEST_F(DirectorTest, PoppingTheLastSceneEndsTheDirectorInTheNextLoop) {
    director()->runWithScene(LoggingScene::create("A"));
    stepFrames(1);
    takeEvents();
    director()->popScene();
    stepFrames(1);
    EXPECT_EQ((Events{"A.exitStart", "A.exit", "A.cleanup", "A.dealloc"}), takeEvents());
    EXPECT_EQ(NULL, director()->getRunningScene());
    EXPECT_FALSE(director()->isAnimating());
}

// B was already exited when C was pushed, so popToRootScene only cleans B up. C, the running
// scene, gets the full exit sequence before A enters again.
TEST_F(DirectorTest, PopToRootSceneCleansUpTheScenesAbove) {
    director()->runWithScene(LoggingScene::create("A"));
    stepFrames(1);
    director()->pushScene(LoggingScene::create("B"));
    stepFrames(1);
    director()->pushScene(LoggingScene::create("C"));
    stepFrames(1);
    takeEvents();
    director()->popToRootScene();
    stepFrames(1);
    EXPECT_EQ((Events{"B.cleanup", "B.dealloc", "C.exitStart", "C.exit", "C.cleanup", "C.dealloc", "A.enter",
                      "A.enterDone"}),
              takeEvents());
}

// Sets the caller's flag when destroyed, so a test can see exactly when the autorelease pool freed
// it.
class Tracked : public CCNode {
public:
    static Tracked* create(bool* deleted) {
        Tracked* node = new Tracked();
        node->m_deleted = deleted;
        node->autorelease();
        return node;
    }
    ~Tracked() override { *m_deleted = true; }
    bool* m_deleted = nullptr;
};

// An object nobody retained is freed when the frame ends, not when it is created. A retained one
// outlives the drain and is freed as soon as its last release drops it.
TEST_F(DirectorTest, PoolDrainsAtTheEndOfEachFrameOnly) {
    director()->runWithScene(CCScene::create());
    bool lonelyDeleted = false;
    bool keptDeleted = false;
    Tracked::create(&lonelyDeleted);
    Tracked* kept = Tracked::create(&keptDeleted);
    kept->retain();
    EXPECT_FALSE(lonelyDeleted);
    stepFrames(1);
    EXPECT_TRUE(lonelyDeleted);
    EXPECT_FALSE(keptDeleted);
    kept->release();
    EXPECT_TRUE(keptDeleted);

    // A stopped animation does nothing: no step, no draw, no drain.
    director()->stopAnimation();
    // Created while animation is stopped, so its only owner is the pool, which the stopped frames
    // never drain.
    bool stoppedDeleted = false;
    Tracked::create(&stoppedDeleted);
    stepFrames(2);
    EXPECT_FALSE(stoppedDeleted);
    director()->startAnimation();
    stepFrames(1);
    EXPECT_TRUE(stoppedDeleted);
}

// Pausing sets the animation interval to 0.25 s and stops scheduled updates, yet frames are still
// counted. Resuming restores 1/60 s, and updates run again on the next frame.
TEST_F(DirectorTest, PauseFreezesTheSchedulerAndSlowsTheFrameRate) {
    LoggingScene* a = LoggingScene::create("A");
    a->scheduleUpdate();
    director()->runWithScene(a);
    stepFrames(1);
    takeEvents();
    director()->pause();
    EXPECT_DOUBLE_EQ(0.25, director()->getAnimationInterval());
    unsigned int frames = director()->getTotalFrames();
    stepFrames(3);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(frames + 3, director()->getTotalFrames()); // still drawing
    director()->resume();
    EXPECT_DOUBLE_EQ(1.0 / 60, director()->getAnimationInterval());
    stepFrames(1);
    EXPECT_EQ((Events{"A.update"}), takeEvents());
}

// The injected clock sets dt. For example, 10 to 10.5 gives 0.5, and a step back to 10.4 gives 0,
// not -0.1. setNextDeltaTimeZero zeroes the following frame despite 0.6 s having passed. Resuming
// at 20.0 resets the start point, so the next frame at 20.25 gives 0.25 instead of 10.25.
TEST_F(DirectorTest, MainLoopTakesDtFromTheClock) {
    double now = 10.0;
    director()->setClock([&now]() { return now; });
    LoggingScene* a = LoggingScene::create("A");
    director()->runWithScene(a); // starts the clock at 10
    now = 10.5;
    director()->mainLoop();
    EXPECT_FLOAT_EQ(0.5f, director()->getDeltaTime());
    now = 10.4; // a clock going back never gives a negative dt
    director()->mainLoop();
    EXPECT_FLOAT_EQ(0.0f, director()->getDeltaTime());
    director()->setNextDeltaTimeZero(true);
    now = 11.0;
    director()->mainLoop();
    EXPECT_FLOAT_EQ(0.0f, director()->getDeltaTime());
    director()->pause();
    now = 20.0;
    director()->resume(); // the first dt after resume counts from here
    now = 20.25;
    director()->mainLoop();
    EXPECT_FLOAT_EQ(0.25f, director()->getDeltaTime());
}

// convertToGL flips y against the window height: 960 - 10 = 950 at 640 x 960. After the design
// resolution becomes 750 x 1334, the same point maps to 1334 - 10 = 1324.
TEST_F(DirectorTest, SizesAndCoordinateConversionFollowTheDesignResolution) {
    EXPECT_EQ(CCSizeMake(640, 960), director()->getWinSize());
    EXPECT_EQ(CCPoint(10, 950), director()->convertToGL(CCPoint(10, 10)));
    EXPECT_EQ(CCPoint(10, 10), director()->convertToUI(CCPoint(10, 950)));
    view()->setDesignResolutionSize(750, 1334, kResolutionNoBorder);
    EXPECT_EQ(CCSizeMake(750, 1334), director()->getWinSize());
    EXPECT_EQ(CCPoint(10, 1324), director()->convertToGL(CCPoint(10, 10)));
}

} // namespace
