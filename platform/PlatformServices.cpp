#include "platform/PlatformServices.h"

#include "base/ccMacros.h"

namespace {

// ------------------------------------------------------------------------------------------------
// Stand-ins used until the application installs real services: they log what was asked and
// report that nothing is ready, so no call can fail.

class LoggingBannerAds final : public BannerAdService {
public:
    void showBanner() override { CCLOG("platform: no banner service, banner not shown"); }
    void hideBanner() override {}
    bool isInterstitialReady() override { return false; }
    void showInterstitial() override { CCLOG("platform: no banner service, no interstitial"); }
};

class LoggingSecondAds final : public SecondAdService {
public:
    bool hasCachedInterstitial(const std::string&) override { return false; }
    void showInterstitial(const std::string& location) override {
        CCLOG("platform: no second ad service, no interstitial for \"%s\"", location.c_str());
    }
};

class LoggingShare final : public ShareService {
public:
    void displayShare(int gameId) override {
        CCLOG("platform: no share service, share of game %d dropped", gameId);
    }
};

class LoggingUrlOpener final : public UrlOpener {
public:
    bool openURL(const std::string& url) override {
        CCLOG("platform: no URL opener, not opened: %s", url.c_str());
        return false;
    }
};

class LoggingLeaderboard final : public LeaderboardService {
public:
    void showLeaderboard(const std::string& leaderboardId) override {
        CCLOG("platform: no game service, leaderboard %s not shown", leaderboardId.c_str());
    }
};

class LoggingPhotoPicker final : public PhotoPicker {
public:
    void pickPhoto() override { CCLOG("platform: no photo picker"); }
    void takePhoto() override { CCLOG("platform: no camera"); }
};

class LoggingSharingClient final : public SharingClient {
public:
    bool handleOpenURL(const std::string&) override {
        CCLOG("platform: no sharing client, callback URL not handled");
        return false;
    }
    void applicationDidBecomeActive() override {}
};

// Installs service, or the stand-in when service is null.
template <typename Service, typename StandIn>
void installOrDefault(std::shared_ptr<Service>& slot, std::shared_ptr<Service> service) {
    slot = service ? std::move(service) : std::make_shared<StandIn>();
}

} // namespace

// ------------------------------------------------------------------------------------------------

PlatformServices& PlatformServices::instance() {
    static PlatformServices s_instance;
    return s_instance;
}

PlatformServices::PlatformServices() {
    resetToDefaults();
}

void PlatformServices::resetToDefaults() {
    setBannerAds(nullptr);
    setSecondAds(nullptr);
    setShare(nullptr);
    setUrlOpener(nullptr);
    setLeaderboard(nullptr);
    setPhotoPicker(nullptr);
    setSharingClient(nullptr);
}

void PlatformServices::setBannerAds(std::shared_ptr<BannerAdService> service) {
    installOrDefault<BannerAdService, LoggingBannerAds>(m_bannerAds, std::move(service));
}

void PlatformServices::setSecondAds(std::shared_ptr<SecondAdService> service) {
    installOrDefault<SecondAdService, LoggingSecondAds>(m_secondAds, std::move(service));
}

void PlatformServices::setShare(std::shared_ptr<ShareService> service) {
    installOrDefault<ShareService, LoggingShare>(m_share, std::move(service));
}

void PlatformServices::setUrlOpener(std::shared_ptr<UrlOpener> service) {
    installOrDefault<UrlOpener, LoggingUrlOpener>(m_urlOpener, std::move(service));
}

void PlatformServices::setLeaderboard(std::shared_ptr<LeaderboardService> service) {
    installOrDefault<LeaderboardService, LoggingLeaderboard>(m_leaderboard, std::move(service));
}

void PlatformServices::setPhotoPicker(std::shared_ptr<PhotoPicker> service) {
    installOrDefault<PhotoPicker, LoggingPhotoPicker>(m_photoPicker, std::move(service));
}

void PlatformServices::setSharingClient(std::shared_ptr<SharingClient> service) {
    installOrDefault<SharingClient, LoggingSharingClient>(m_sharingClient, std::move(service));
}
