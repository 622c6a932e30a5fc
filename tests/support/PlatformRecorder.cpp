#include "tests/support/PlatformRecorder.h"

#include "platform/DesktopBridge.h"

namespace onetap_test {

/** Implements every service interface over one call log. */
class RecordingServices final : public BannerAdService,
                                public SecondAdService,
                                public ShareService,
                                public UrlOpener,
                                public LeaderboardService,
                                public PhotoPicker {
public:
    std::vector<PlatformCall> m_calls;
    bool m_interstitialReady = false;
    bool m_secondCached = false;
    bool m_openUrlResult = true;
    std::function<void(const PlatformCall&)> m_observer;

    void record(std::string name, std::vector<std::string> args = {}) {
        m_calls.push_back(PlatformCall{std::move(name), std::move(args)});
        if (m_observer) {
            m_observer(m_calls.back());
        }
    }

    // BannerAdService
    void showBanner() override { record("showBanner"); }
    void hideBanner() override { record("hideBanner"); }
    bool isInterstitialReady() override {
        record("isInterstitialReady");
        return m_interstitialReady;
    }
    void showInterstitial() override { record("showInterstitial"); }

    // SecondAdService
    bool hasCachedInterstitial(const std::string& location) override {
        record("hasCachedInterstitial", {location});
        return m_secondCached;
    }
    void showInterstitial(const std::string& location) override {
        record("showCachedInterstitial", {location});
    }

    // ShareService
    void displayShare(int gameId) override { record("displayShare", {std::to_string(gameId)}); }

    // UrlOpener
    bool openURL(const std::string& url) override {
        record("openURL", {url});
        return m_openUrlResult;
    }

    // LeaderboardService
    void showLeaderboard(const std::string& leaderboardId) override {
        record("showLeaderboard", {leaderboardId});
    }

    // PhotoPicker
    void pickPhoto() override { record("pickPhoto"); }
    void takePhoto() override { record("takePhoto"); }
};

// ------------------------------------------------------------------------------------------------

PlatformRecorder::PlatformRecorder() : m_services(std::make_shared<RecordingServices>()) {
    installDesktopBridge(); // the game side's requests reach the platform's services
    PlatformServices& services = PlatformServices::instance();
    services.setBannerAds(m_services);
    services.setSecondAds(m_services);
    services.setShare(m_services);
    services.setUrlOpener(m_services);
    services.setLeaderboard(m_services);
    services.setPhotoPicker(m_services);
}

PlatformRecorder::~PlatformRecorder() {
    PlatformServices::instance().resetToDefaults();
}

const std::vector<PlatformCall>& PlatformRecorder::calls() const {
    return m_services->m_calls;
}

std::vector<std::string> PlatformRecorder::names() const {
    std::vector<std::string> result;
    for (const PlatformCall& call : m_services->m_calls) {
        result.push_back(call.name);
    }
    return result;
}

std::vector<PlatformCall> PlatformRecorder::callsNamed(const std::string& name) const {
    std::vector<PlatformCall> result;
    for (const PlatformCall& call : m_services->m_calls) {
        if (call.name == name) {
            result.push_back(call);
        }
    }
    return result;
}

int PlatformRecorder::count(const std::string& name) const {
    return static_cast<int>(callsNamed(name).size());
}

void PlatformRecorder::clear() {
    m_services->m_calls.clear();
}

void PlatformRecorder::setInterstitialReady(bool ready) {
    m_services->m_interstitialReady = ready;
}

void PlatformRecorder::setSecondNetworkCached(bool cached) {
    m_services->m_secondCached = cached;
}

void PlatformRecorder::setOpenUrlResult(bool opened) {
    m_services->m_openUrlResult = opened;
}

void PlatformRecorder::setObserver(std::function<void(const PlatformCall&)> observer) {
    m_services->m_observer = std::move(observer);
}

} // namespace onetap_test
