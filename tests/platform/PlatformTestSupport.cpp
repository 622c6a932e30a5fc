/*
 * Builds the chain of platform test fixtures. CleanSettingsEnvironment points the config home at a
 * temp folder, unsets every listed variable, and reloads the settings. LaunchedFixture clears the
 * main-thread queue, loads the English strings, and prepares a headless launch; its TearDown shuts
 * the controller down and puts back the default services and log output. ScriptedAdsFixture adds
 * an application delegate, a clock read from m_now, and two simulated networks whose loads are
 * ready by default. Advertising starts only when launchAds is called, and advance then runs queued
 * work at the chosen time.
 */
#include "tests/platform/PlatformTestSupport.h"

#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/Localization.h"
#include "platform/LogSink.h"
#include "platform/MainThreadQueue.h"
#include "platform/PlatformServices.h"
#include "shell/Settings.h"

namespace onetap_test {

// Members are built in declaration order, so m_configHome exists before m_xdg reads its folder.
// Each NULL value unsets its variable for the fixture's lifetime.
CleanSettingsEnvironment::CleanSettingsEnvironment()
    : m_xdg("XDG_CONFIG_HOME", m_configHome.dir().c_str()), m_configUrl("ONETAP_CONFIG_URL", NULL),
      m_storeId("ONETAP_STORE_ID", NULL), m_banner("ONETAP_BANNER_AD_UNIT", NULL),
      m_interstitial("ONETAP_INTERSTITIAL_AD_UNIT", NULL), m_secondApp("ONETAP_SECOND_AD_APP_ID", NULL),
      m_secondSignature("ONETAP_SECOND_AD_SIGNATURE", NULL), m_shareKey("ONETAP_SHARE_KEY", NULL),
      m_messaging("ONETAP_MESSAGING_APP_ID", NULL), m_faceEndpoint("ONETAP_FACE_ENDPOINT", NULL),
      m_faceKey("ONETAP_FACE_API_KEY", NULL), m_faceSecret("ONETAP_FACE_API_SECRET", NULL),
      m_storeWebHost("ONETAP_STORE_WEB_HOST", NULL), m_simulatedAds("ONETAP_SIMULATED_ADS", NULL),
      m_messagingSecret("ONETAP_MESSAGING_APP_SECRET", NULL),
      m_faceTimeout("ONETAP_FACE_TIMEOUT_SECONDS", NULL), m_picturesDir("ONETAP_PICTURES_DIR", NULL) {
    // Reloading drops any settings cached from the developer's real environment.
    reloadSettings();
}

CleanSettingsEnvironment::~CleanSettingsEnvironment() {
    // The destructor body runs before the members restore the variables, so this reload drops
    // whatever the test loaded.
    reloadSettings();
}

void ScriptedAdsFixture::SetUp() {
    LaunchedFixture::SetUp();
    m_application.reset(new AppDelegate());
    // The clock lambda captures this, so TearDown must replace it before the fixture is destroyed.
    MainThreadQueue::instance().setClock([this]() { return m_now; });
    m_banner = std::make_shared<SimulatedBannerNetwork>(true);
    m_second = std::make_shared<SimulatedSecondNetwork>(true);
    // With ready defaults, any load the test leaves unscripted succeeds at once.
    m_banner->bannerScript().setDefault(SimulatedLoad::ready());
    m_banner->interstitialScript().setDefault(SimulatedLoad::ready());
    m_second->script().setDefault(SimulatedLoad::ready());
    PlatformServices::instance().setBannerAds(m_banner);
    PlatformServices::instance().setSecondAds(m_second);
}

void ScriptedAdsFixture::TearDown() {
    m_banner.reset();
    m_second.reset();
    LaunchedFixture::TearDown();
    MainThreadQueue::instance().setClock(MainThreadQueue::Clock());
    m_application.reset();
}

void ScriptedAdsFixture::launchAds(const std::vector<SimulatedLoad>& bannerLoads,
                                   const std::vector<SimulatedLoad>& secondLoads) {
    // The banner loads go to the interstitial script, not the banner script.
    for (const SimulatedLoad& load : bannerLoads)
        m_banner->interstitialScript().push(load);
    for (const SimulatedLoad& load : secondLoads)
        m_second->script().push(load);
    controller()->setUpAdvertising(currentSettings());
    // Advancing by zero runs the work that set-up queued without moving the clock.
    advance(0);
}

void ScriptedAdsFixture::advance(double seconds) {
    m_now += seconds;
    // Background work finishes first, so its posted results are in the queue before draining. The
    // loop repeats while a drain ran anything, since tasks may post further tasks.
    MainThreadQueue::instance().finishBackgroundWork();
    while (MainThreadQueue::instance().drain() > 0) {
    }
}

void ScriptedAdsFixture::startAnimatedScene() {
    director()->runWithScene(cocos2d::CCScene::create());
    stepFrames(1);
}

void LaunchedFixture::SetUp() {
    HeadlessFixture::SetUp();
    // Clearing the queue keeps tasks left over from an earlier test from running in this one.
    MainThreadQueue::instance().clear();
    loadLocalizedStrings(cocos2d::kLanguageEnglish); // the overlays' words, as the launch loads them
    AppController::LaunchOptions options;
    options.headless = true;
    // A failed ASSERT here ends SetUp, so the test body does not run on a launch that did not
    // complete.
    ASSERT_TRUE(controller()->prepareLaunch(options));
}

void LaunchedFixture::TearDown() {
    // Shut-down comes before the queue is cleared and the services are reset, so any work it posts
    // is discarded with the rest.
    controller()->shutDown();
    MainThreadQueue::instance().clear();
    PlatformServices::instance().resetToDefaults();
    uninstallLogSink();
    HeadlessFixture::TearDown();
}

} // namespace onetap_test
