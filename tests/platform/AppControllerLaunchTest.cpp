// The application delegate's launch: every platform step is done, in order, before the engine
// application runs; then the frame loop's first iteration drains the main-thread queue.
#include "platform/AppController.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "platform/LogSink.h"
#include "platform/MainThreadQueue.h"
#include "platform/PlatformServices.h"
#include "tests/platform/PlatformTestSupport.h"
#include "platform/RootViewController.h"
#include "render/CCSDLRenderDevice.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

USING_NS_CC;

namespace {

// What the engine application saw when the engine called its launch.
struct LaunchSnapshot {
    // Stays false if the engine never called the application's launch.
    bool called = false;
    bool viewIsCurrentDevice = false;
    CCSize frameSize;
    bool viewControllerAttached = false;
    // -1 means the launch found the flag still unset.
    int workTime = -1;
    std::string storeId;
};

// Cleared in SetUp, so each test sees only its own launch's entries.
std::vector<std::string> s_order; // "engine launch", "queued task", ... in the order they happened

// The game side's application, stopping the frame loop after its first iteration.
class RecordingApplication : public AppDelegate {
public:
    LaunchSnapshot snapshot;

    // Records the platform state at the moment the engine calls the application's launch, then
    // runs the real launch. Ending the GL view afterwards makes the frame loop stop after its
    // first iteration, so the controller's launch returns.
    virtual bool applicationDidFinishLaunching() {
        AppController* controller = AppController::shared();
        snapshot.called = true;
        // The window must exist and already be the current render device.
        snapshot.viewIsCurrentDevice =
            controller->window() && CCRenderDevice::current() == controller->window();
        snapshot.frameSize = CCEGLView::sharedOpenGLView()->getFrameSize();
        // The view controller must exist and the director must already have a notification node.
        snapshot.viewControllerAttached =
            controller->viewController() && CCDirector::sharedDirector()->getNotificationNode();
        snapshot.workTime = g_isWorkTime;
        snapshot.storeId = g_appStoreId;
        s_order.push_back("engine launch");
        const bool launched = AppDelegate::applicationDidFinishLaunching();
        CCEGLView::sharedOpenGLView()->end();
        return launched;
    }
};

// Builds a fixed day at the given hour and minute; timegm reads the fields as UTC whatever the
// local time zone is.
std::time_t utcMoment(int hour, int minute) {
    std::tm moment = {};
    moment.tm_year = 2024 - 1900;
    moment.tm_mday = 2;
    moment.tm_hour = hour;
    moment.tm_min = minute;
    return timegm(&moment);
}

class AppControllerLaunchTest : public onetap_test::HeadlessFixture {
protected:
    // The store id and the first-scene factory are globals, so their values are saved here and
    // restored in TearDown.
    void SetUp() override {
        HeadlessFixture::SetUp();
        s_order.clear();
        m_storeId = g_appStoreId;
        g_firstSceneFactory = NULL; // the start screen is not under test here
    }
    void TearDown() override {
        // The controller is shut down before the queue is cleared and the services are reset.
        AppController::shared()->shutDown();
        MainThreadQueue::instance().clear();
        PlatformServices::instance().resetToDefaults(); // no real URL opener for later tests
        uninstallLogSink();
        g_appStoreId = m_storeId;
        g_isWorkTime = 0;
        g_firstSceneFactory = m_firstSceneFactory;
        HeadlessFixture::TearDown();
    }

    // The whole launch with the given UTC wall clock; returns what the engine application saw.
    LaunchSnapshot launchAt(std::time_t now) {
        // Set to -1 first, so a launch that never sets the flag is seen as -1 and not as the
        // previous launch's value.
        g_isWorkTime = -1;
        RecordingApplication application;
        AppController::LaunchOptions options;
        options.headless = true;
        // The controller's clock always returns the given moment.
        options.now = [now]() { return now; };
        EXPECT_TRUE(AppController::shared()->didFinishLaunching(options));
        // Opens the view again after the application ended it, so another launch in the same test
        // has a view.
        view()->reopen();
        return application.snapshot;
    }

    onetap_test::CleanSettingsEnvironment m_settingsEnvironment;
    const char* m_storeId = NULL;
    // Copied when the fixture is constructed, before SetUp clears the global.
    FirstSceneFactory m_firstSceneFactory = g_firstSceneFactory;
};

TEST_F(AppControllerLaunchTest, ThePlatformStepsAreDoneBeforeTheEngineRuns) {
    onetap_test::ScopedEnv storeId("ONETAP_STORE_ID", "987654321");
    // Posted before the launch; the expected order shows it runs only once the frame loop starts,
    // after the engine's launch.
    MainThreadQueue::instance().post([]() { s_order.push_back("queued task"); });

    const LaunchSnapshot seen = launchAt(utcMoment(15, 0));

    ASSERT_TRUE(seen.called);
    EXPECT_TRUE(seen.viewIsCurrentDevice) << "window and GL view first";
    EXPECT_EQ(CCSize(640, 960), seen.frameSize);
    EXPECT_TRUE(seen.viewControllerAttached) << "then the root view controller";
    EXPECT_EQ(1, seen.workTime) << "the work-hours flag before the engine runs";
    EXPECT_EQ("987654321", seen.storeId) << "the settings' store id";
    EXPECT_EQ((std::vector<std::string>{"engine launch", "queued task"}), s_order)
        << "the frame loop drains the main-thread queue";
}

TEST_F(AppControllerLaunchTest, TheWorkHoursFlagFollowsTheLaunchTime) {
    const struct {
        int hour, minute;
        int expected;
    } cases[] = {{2, 30, 1}, {3, 0, 0}, {14, 59, 0}, {15, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, launchAt(utcMoment(c.hour, c.minute)).workTime) << c.hour << ":" << c.minute;
}

TEST_F(AppControllerLaunchTest, AStoreIdThatIsNotDigitsKeepsThePlaceholder) {
    onetap_test::ScopedEnv storeId("ONETAP_STORE_ID", "12&x=1");
    // m_storeId holds the placeholder that was in force before the launch.
    EXPECT_EQ(std::string(m_storeId), launchAt(utcMoment(12, 0)).storeId);
}

// Once the launch has read a secret from the settings, the installed log sink replaces it with
// g_logSecretMask in anything logged afterwards. CCLOG writes to stderr, which is captured only
// after the launch.
TEST_F(AppControllerLaunchTest, TheLaunchMasksTheSettingsSecretsInTheLog) {
    onetap_test::ScopedEnv secret("ONETAP_FACE_API_SECRET", "face_secret_0123456789");
    launchAt(utcMoment(12, 0));
    testing::internal::CaptureStderr();
    CCLOG("signing with face_secret_0123456789");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string::npos, log.find("face_secret_0123456789")) << log;
    EXPECT_NE(std::string::npos, log.find(g_logSecretMask)) << log;
}

} // namespace
