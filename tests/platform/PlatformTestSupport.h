// Shared set-up of the platform tests: a clean settings environment and a headless launched view.
#ifndef ONETAP_TESTS_PLATFORM_PLATFORMTESTSUPPORT_H
#define ONETAP_TESTS_PLATFORM_PLATFORMTESTSUPPORT_H

#include "platform/AppController.h"
#include "tests/support/HeadlessFixture.h"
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
        m_messaging, m_faceEndpoint, m_faceKey, m_faceSecret;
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

} // namespace onetap_test

#endif
