/*
 * Builds the desktop's service objects and registers them with PlatformServices at launch. The URL
 * opener turns a store link into a web page address and passes it to a launcher that defaults to
 * the desktop's URL handler.
 */
#include "platform/DesktopServices.h"

#include <memory>

#include "cocos2d.h"

#include "platform/CurlFaceClient.h"
#include "platform/DesktopGameService.h"
#include "platform/DesktopPhotoPicker.h"
#include "platform/DesktopSharingClient.h"
#include "platform/SimulatedAdNetworks.h"
#include "platform/StoreLinks.h"
#include "platform/UrlHandler.h"
#include "shell/Settings.h"

namespace {

bool openWithDesktop(const std::string& url) {
    return startUrlHandler(g_desktopUrlHandler, url);
}

} // namespace

// An empty launcher becomes openWithDesktop, so m_launcher is always callable.
DesktopUrlOpener::DesktopUrlOpener(const std::string& storeWebHost, Launcher launcher)
    : m_host(storeWebHostFrom(storeWebHost)),
      m_launcher(launcher ? std::move(launcher) : Launcher(&openWithDesktop)) {}

bool DesktopUrlOpener::openURL(const std::string& url) {
    const std::string page = webPageForStoreLink(url, m_host);
    // An empty result from webPageForStoreLink means the link was refused, and the launcher is not
    // called.
    if (page.empty()) {
        CCLOG("platform: not a store link with an app id; not opened");
        return false;
    }
    return m_launcher(page);
}

void installDesktopServices(const Settings& settings) {
    PlatformServices& services = PlatformServices::instance();
    // The same switch goes to both simulated networks, so they serve together or not at all.
    const bool serving = settings.simulatedAdsEnabled();
    if (!serving)
        CCLOG("ads: the simulated networks are off (\"simulated_ads\": \"1\" turns them on)");
    services.setBannerAds(std::make_shared<SimulatedBannerNetwork>(serving));
    services.setSecondAds(std::make_shared<SimulatedSecondNetwork>(serving));
    services.setSharingClient(std::make_shared<DesktopSharingClient>());
    services.setUrlOpener(std::make_shared<DesktopUrlOpener>(settings.storeWebHost));
    services.setGameService(std::make_shared<DesktopGameService>());
    services.setPhotoPicker(std::make_shared<DesktopPhotoPicker>(settings.picturesDir));
    // The face client is set only when analysis is enabled and the endpoint passes
    // isAllowedEndpoint; otherwise the registry's face client is set to null.
    if (settings.faceAnalysisEnabled() && CurlFaceClient::isAllowedEndpoint(settings.faceEndpoint)) {
        services.setFaceClient(std::make_shared<CurlFaceClient>(
            settings.faceEndpoint, settings.faceApiKey, settings.faceApiSecret, settings.faceTimeout()));
    } else {
        CCLOG("face analysis: off (it needs an https endpoint, or http on this machine, a key and a secret)");
        services.setFaceClient(nullptr);
    }
}
