// Shared set-up of the platform tests: a clean settings environment and a headless launched view.
#ifndef ONETAP_TESTS_PLATFORM_PLATFORMTESTSUPPORT_H
#define ONETAP_TESTS_PLATFORM_PLATFORMTESTSUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include "platform/AppController.h"
#include "platform/SimulatedAdNetworks.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShellTestSupport.h"

namespace onetap_test {

/**
 * Every settings variable unset and the config home pointed at an empty temp folder, so no test
 * reads the developer's own settings; restored at destruction.
 */
class CleanSettingsEnvironment {
public:
    CleanSettingsEnvironment();
    ~CleanSettingsEnvironment();

    const TempResourceDir& configHome() const { return m_configHome; }

private:
    TempResourceDir m_configHome;
    ScopedEnv m_xdg;
    ScopedEnv m_configUrl, m_storeId, m_banner, m_interstitial, m_secondApp, m_secondSignature, m_shareKey,
        m_messaging, m_faceEndpoint, m_faceKey, m_faceSecret, m_storeWebHost, m_simulatedAds,
        m_messagingSecret, m_faceTimeout, m_picturesDir;
};

/**
 * A headless engine with the application delegate's launch steps done (offscreen view, root view
 * controller, event pump and loop work, services), but no engine application run. TearDown closes the
 * view, puts the stand-in services back and the default log output.
 */
class LaunchedFixture : public HeadlessFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    AppController* controller() const { return AppController::shared(); }

    CleanSettingsEnvironment m_settingsEnvironment;
};

/**
 * A launched platform with an engine application (so the root view controller's hooks reach it), the
 * main-thread queue on a test clock, and two serving simulated ad networks whose loads answer at once
 * unless scripted otherwise.
 */
class ScriptedAdsFixture : public LaunchedFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /** Queues the networks' load outcomes, then the advertising set-up of the launch. */
    void launchAds(const std::vector<SimulatedLoad>& bannerLoads,
                   const std::vector<SimulatedLoad>& secondLoads);
    /** Moves the test clock on and runs the main-thread queue until it is idle. */
    void advance(double seconds);
    /** Runs an empty scene, so the director animates. */
    void startAnimatedScene();
    RootViewController* viewController() const { return controller()->viewController(); }

    std::shared_ptr<SimulatedBannerNetwork> m_banner;
    std::shared_ptr<SimulatedSecondNetwork> m_second;
    double m_now = 0;

private:
    std::unique_ptr<cocos2d::CCApplication> m_application;
};

} // namespace onetap_test

#endif
