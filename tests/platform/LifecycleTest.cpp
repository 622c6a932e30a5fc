// The desktop window's events reaching the game side: focus -> director pause/resume, minimise ->
// the engine application's background/foreground; the loop's work while paused; callback URLs.
#include "platform/DesktopLifecycle.h"
#include "platform/MainThreadQueue.h"
#include "platform/PlatformServices.h"
#include "tests/platform/PlatformTestSupport.h"
#include "platform/RootViewController.h"
#include "render/CCSDLRenderDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

USING_NS_CC;

namespace {

// The game side's application: the real life-cycle hooks of the shell's rules (frame loop off/on).
class TestApplication : public CCApplication {
public:
    // Launching returns true and does nothing else; the background and foreground hooks below are
    // the only ones that act, stopping and restarting the director's animation, and the minimise
    // test reads exactly those effects.
    virtual bool applicationDidFinishLaunching() { return true; }
    virtual void applicationDidEnterBackground() { CCDirector::sharedDirector()->stopAnimation(); }
    virtual void applicationWillEnterForeground() { CCDirector::sharedDirector()->startAnimation(); }
};

// A layer that records the dt of every update.
class DtRecorder : public CCLayer {
public:
    CREATE_FUNC(DtRecorder);
    // Registers this layer for a per-frame update, so each frame the director steps appends one
    // dt; the dt tests count and bound these entries.
    virtual bool init() {
        scheduleUpdate();
        return CCLayer::init();
    }
    virtual void update(float dt) { dts.push_back(dt); }
    std::vector<float> dts;
};

// Keeps every URL it is handed, in order, and answers each with `answer`; it also counts
// activation hooks and keeps whether the director was still paused inside the latest one.
class FakeSharingClient : public SharingClient {
public:
    bool handleOpenURL(const std::string& url) override {
        urls.push_back(url);
        return answer;
    }
    void applicationDidBecomeActive() override {
        ++becameActive;
        // Sampled inside the hook, so the focus test can tell whether the hook ran before or after
        // the director resumed.
        directorPausedAtHook = CCDirector::sharedDirector()->isPaused();
    }
    bool answer = true;
    std::vector<std::string> urls;
    int becameActive = 0;
    bool directorPausedAtHook = false;
};

class LifecycleTest : public onetap_test::LaunchedFixture {
protected:
    void SetUp() override {
        LaunchedFixture::SetUp();
        // The director reads m_now instead of wall time, so each dt is exactly what frame() added,
        // e.g. 1/60 or 0.25.
        director()->setClock([this]() { return m_now; });
        m_recorder = DtRecorder::create();
        CCScene* scene = CCScene::create();
        scene->addChild(m_recorder);
        director()->runWithScene(scene);
        // One frame before each test body, so the scene is running and the recorder's update is
        // scheduled.
        frame();
    }
    void TearDown() override {
        // An empty Clock goes back, so the director no longer holds a lambda that captures this
        // fixture once the fixture is torn down.
        director()->setClock(CCDirector::Clock());
        LaunchedFixture::TearDown();
    }

    // One frame-loop iteration as the application runs it: the view's event pump, then a clock frame.
    void frame(double seconds = 1.0 / 60) {
        // Time moves before the pump, so this iteration's mainLoop sees exactly `seconds` since
        // the previous one.
        m_now += seconds;
        // Pumping first means an event queued by pushWindowEvent has already paused or stopped the
        // director when the same iteration's mainLoop runs.
        view()->pollEvents();
        director()->mainLoop();
    }

    // Puts one window event of the game's window into SDL's queue; the next pump handles it.
    void pushWindowEvent(int windowEvent) {
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(windowEvent);
        // Addressed by the game window's SDL id, as an event from that window would be.
        event.window.windowID = SDL_GetWindowID(controller()->window()->getSDLWindow());
        // SDL_PushEvent returns 1 when queued; the ASSERT leaves only this helper, and the test
        // keeps running.
        ASSERT_EQ(1, SDL_PushEvent(&event));
    }

    TestApplication m_application;
    double m_now = 1000;
    DtRecorder* m_recorder = NULL;
};

// A pure table check: each focus, minimise and show event has its own life-cycle event, while size
// and move changes map to None; the streamed number names a failing row.
TEST(LifecycleMapping, WindowEventsToLifeCycleEvents) {
    const struct {
        int windowEvent;
        LifecycleEvent expected;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, LifecycleEvent::WillResignActive},
        {SDL_WINDOWEVENT_FOCUS_GAINED, LifecycleEvent::DidBecomeActive},
        {SDL_WINDOWEVENT_MINIMIZED, LifecycleEvent::DidEnterBackground},
        {SDL_WINDOWEVENT_RESTORED, LifecycleEvent::WillEnterForeground},
        {SDL_WINDOWEVENT_HIDDEN, LifecycleEvent::ViewWillDisappear},
        {SDL_WINDOWEVENT_SHOWN, LifecycleEvent::ViewWillAppear},
        {SDL_WINDOWEVENT_SIZE_CHANGED, LifecycleEvent::None},
        {SDL_WINDOWEVENT_MOVED, LifecycleEvent::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, lifecycleEventForWindowEvent(c.windowEvent)) << c.windowEvent;
}

TEST_F(LifecycleTest, FocusPausesAndResumesTheDirectorThroughTheEventPump) {
    auto sharing = std::make_shared<FakeSharingClient>();
    PlatformServices::instance().setSharingClient(sharing);

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    EXPECT_TRUE(director()->isPaused());
    // Counted after the pausing frame, so the 0.25 s frame that follows must add no update.
    const size_t updates = m_recorder->dts.size();
    frame(0.25);
    EXPECT_EQ(updates, m_recorder->dts.size()) << "no game step while paused";

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    frame();
    EXPECT_FALSE(director()->isPaused());
    // Exactly one activation hook, and it saw isPaused true, which fixes its place before the
    // resume.
    EXPECT_EQ(1, sharing->becameActive);
    EXPECT_TRUE(sharing->directorPausedAtHook) << "the sharing hook comes before the resume";
}

TEST_F(LifecycleTest, MinimisingStopsTheFrameLoopAndRestoringRestartsIt) {
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    frame();
    EXPECT_FALSE(director()->isAnimating());
    // Snapshot of drawn frames while stopped; the next frame must leave it unchanged, and the
    // frame after the restore must raise it.
    const unsigned int frames = director()->getTotalFrames();
    frame();
    EXPECT_EQ(frames, director()->getTotalFrames()) << "nothing drawn in the background";

    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    frame();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_GT(director()->getTotalFrames(), frames);
}

TEST_F(LifecycleTest, ALongAbsenceGivesNoLongFirstDt) {
    const struct {
        const char* name;
        int away, back;
    } cases[] = {
        {"background", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
        {"focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
    };
    // Both cases run in turn on one fixture, so the focus case starts from the state the
    // background case left behind.
    for (const auto& c : cases) {
        pushWindowEvent(c.away);
        frame();
        frame(3600); // an hour away, the loop still turning
        pushWindowEvent(c.back);
        // The return event is handled by a pump with no clock frame; dts are cleared after it, so
        // only the next two frames are measured, each at most 1/60 + 0.0001 ≈ 0.0168 s rather than
        // anything near 3600.
        view()->pollEvents();
        m_recorder->dts.clear();
        frame();
        frame();
        ASSERT_EQ(2u, m_recorder->dts.size()) << c.name;
        for (float dt : m_recorder->dts)
            EXPECT_LE(dt, 1.0f / 60 + 1e-4f) << c.name;
    }
}

TEST_F(LifecycleTest, TheLoopDrainsTheMainThreadQueueWhilePausedOrStopped) {
    int ran = 0;
    // Paused first, then stopped as well at 174; after each post, a single frame must run the
    // task.
    director()->pause();
    MainThreadQueue::instance().post([&ran]() { ++ran; });
    frame();
    EXPECT_EQ(1, ran);

    director()->stopAnimation();
    MainThreadQueue::instance().post([&ran]() { ++ran; });
    frame();
    EXPECT_EQ(2, ran);
}

TEST_F(LifecycleTest, CallbackUrlsGoToTheSharingClient) {
    // With no sharing client set, the controller answers false.
    EXPECT_FALSE(controller()->handleOpenURL("msgapp123://platformId=share&state=1"))
        << "the stand-in says no";

    auto sharing = std::make_shared<FakeSharingClient>();
    PlatformServices::instance().setSharingClient(sharing);
    // Once a client is set, the URL goes to it and the client's answer comes back; both URLs are
    // recorded whatever the answer.
    EXPECT_TRUE(controller()->handleOpenURL("msgapp123://platformId=share&state=1"));
    sharing->answer = false;
    EXPECT_FALSE(controller()->handleOpenURL("other://x"));
    EXPECT_EQ((std::vector<std::string>{"msgapp123://platformId=share&state=1", "other://x"}), sharing->urls);
}

// ------------------------------------------------------------------------------------------------ modal
// stack

// An overlay or a game layer that counts the touches it is given.
class TouchCounter : public CCLayer {
public:
    CREATE_FUNC(TouchCounter);
    // Returning true claims the touch, so this layer also receives its ccTouchEnded.
    virtual bool ccTouchBegan(CCTouch*, CCEvent*) {
        ++began;
        return true;
    }
    virtual void ccTouchEnded(CCTouch*, CCEvent*) { ++ended; }
    int began = 0;
    int ended = 0;
};

TEST_F(LifecycleTest, AModalOverlayTakesEveryTouchWhileItIsUp) {
    TouchCounter* game = TouchCounter::create();
    m_recorder->addChild(game);
    // The game layer swallows touches at priority 0; the overlay must still come first.
    director()->getTouchDispatcher()->addTargetedDelegate(game, 0, true);
    RootViewController* root = controller()->viewController();
    TouchCounter* overlay = TouchCounter::create();
    // Kept alive past dismissModal so its counters can still be read; released at the end.
    overlay->retain(); // looked at after its dismissal

    root->presentModal(overlay);
    EXPECT_EQ(overlay, root->topModal());
    EXPECT_EQ(director()->getNotificationNode(), overlay->getParent()) << "drawn above the running scene";
    tap(320, 480);
    EXPECT_EQ(1, overlay->began);
    EXPECT_EQ(1, overlay->ended);
    // The overlay swallowed the tap, so the game's counter stays at zero.
    EXPECT_EQ(0, game->began);

    // A scene change may clear every delegate; the loop puts the guard back.
    director()->getTouchDispatcher()->removeAllDelegates();
    director()->getTouchDispatcher()->addTargetedDelegate(game, 0, true);
    // After one loop iteration the tap still reaches only the overlay, raising its count to 2.
    frame();
    tap(320, 480);
    EXPECT_EQ(2, overlay->began);
    EXPECT_EQ(0, game->began);

    root->dismissModal(overlay);
    EXPECT_EQ(0, root->modalCount());
    // With the modal gone, the tap reaches the game, and the overlay's count stays at 2.
    tap(320, 480);
    EXPECT_EQ(1, game->began);
    EXPECT_EQ(2, overlay->began);
    overlay->release();
}

} // namespace
