#include "tests/platform/PlatformTestSupport.h"

#include "shell/Config.h"
#include "platform/LogSink.h"
#include "platform/MainThreadQueue.h"
#include "platform/PlatformServices.h"
#include "shell/Settings.h"

namespace onetap_test {

CleanSettingsEnvironment::CleanSettingsEnvironment()
    : m_xdg("XDG_CONFIG_HOME", m_configHome.dir().c_str()), m_configUrl("ONETAP_CONFIG_URL", NULL),
      m_storeId("ONETAP_STORE_ID", NULL), m_banner("ONETAP_BANNER_AD_UNIT", NULL),
      m_interstitial("ONETAP_INTERSTITIAL_AD_UNIT", NULL), m_secondApp("ONETAP_SECOND_AD_APP_ID", NULL),
      m_secondSignature("ONETAP_SECOND_AD_SIGNATURE", NULL), m_shareKey("ONETAP_SHARE_KEY", NULL),
      m_messaging("ONETAP_MESSAGING_APP_ID", NULL), m_faceEndpoint("ONETAP_FACE_ENDPOINT", NULL),
      m_faceKey("ONETAP_FACE_API_KEY", NULL), m_faceSecret("ONETAP_FACE_API_SECRET", NULL) {
    reloadSettings();
}

CleanSettingsEnvironment::~CleanSettingsEnvironment() {
    reloadSettings();
}

void LaunchedFixture::SetUp() {
    HeadlessFixture::SetUp();
    MainThreadQueue::instance().clear();
    AppController::LaunchOptions options;
    options.headless = true;
    ASSERT_TRUE(controller()->prepareLaunch(options));
}

void LaunchedFixture::TearDown() {
    controller()->shutDown();
    MainThreadQueue::instance().clear();
    PlatformServices::instance().resetToDefaults();
    uninstallLogSink();
    HeadlessFixture::TearDown();
}

} // namespace onetap_test
