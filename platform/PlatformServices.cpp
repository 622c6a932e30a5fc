/*
 * Fills the registry of phone services: each slot holds either an installed implementation or one
 * of the do-nothing classes defined here, which log the request or report that nothing is ready.
 * Every setter goes through installOrDefault, so passing null restores the default and no slot is
 * ever empty; the constructor reaches that state through resetToDefaults. The accessors can
 * therefore dereference their slot without a check. Only the face-analysis slot is locked, because
 * faceClient hands copies of it to worker threads while setFaceClient may replace it.
 */
#include "platform/PlatformServices.h"

#include "base/ccMacros.h"

namespace {

// ------------------------------------------------------------------------------------------------
// Stand-ins used until the application installs real services: they log what was asked and
// report that nothing is ready, so no call can fail.

class NoBannerNetwork final : public BannerAdNetwork {
public:
    // Nothing is created or stored, so bannerFrame stays a zero rectangle and the banner stays
    // hidden.
    void createBanner(const std::string&, BannerAdDelegate*) override {
        CCLOG("platform: no banner network, no banner");
    }
    void loadBanner() override {}
    ViewRect bannerFrame() const override { return ViewRect(); }
    void setBannerFrame(const ViewRect&) override {}
    void setBannerHidden(bool) override {}
    bool isBannerHidden() const override { return true; }
    void createInterstitial(const std::string&, BannerAdDelegate*) override {}
    void loadInterstitial() override {}
    // Never ready, so a caller that checks readiness first never reaches presentInterstitial; if
    // it does, the call only logs.
    bool isInterstitialReady() const override { return false; }
    bool hasInterstitialBeenUsed() const override { return false; }
    void presentInterstitial() override { CCLOG("platform: no banner network, no interstitial"); }
};

class NoSecondNetwork final : public SecondAdNetwork {
public:
    void start(const std::string&, const std::string&, SecondAdDelegate*) override {}
    void cacheInterstitial(const std::string&) override {}
    bool hasInterstitial(const std::string&) const override { return false; }
    void showInterstitial(const std::string& location) override {
        CCLOG("platform: no second ad network, no interstitial for \"%s\"", location.c_str());
    }
    bool isAnyViewVisible() const override { return false; }
};

class LoggingUrlOpener final : public UrlOpener {
public:
    // False is the interface's answer for a URL nothing could open.
    bool openURL(const std::string&) override {
        CCLOG("platform: no URL opener, link not opened");
        return false;
    }
};

class LoggingSharingClient final : public SharingClient {
public:
    void presentShareSheet(const ShareSheetRequest&) override {
        CCLOG("platform: no sharing client, no share sheet");
    }
    // False tells the caller the URL was not this client's callback.
    bool handleOpenURL(const std::string&) override {
        CCLOG("platform: no sharing client, callback URL not handled");
        return false;
    }
    void applicationDidBecomeActive() override {}
};

class NoGameService final : public GameService {
public:
    bool hasLocalPlayerClass() const override { return false; }
    // An empty version string, with hasLocalPlayerClass false, is what the game service reports
    // when it has no local player.
    std::string systemVersion() const override { return ""; }
    bool isLocalPlayerAuthenticated() const override { return false; }
    void observeAuthenticationChanges(std::function<void()>) override {}
    void authenticate(std::function<void(bool)>) override {}
    // The handler is called at once with ok false, so a caller waiting on it is not left pending;
    // the check is needed because calling an empty std::function throws std::bad_function_call.
    void reportScore(int64_t, const std::string&, std::function<void(bool)> done) override {
        if (done)
            done(false);
    }
    void loadTopScores(const std::string&, int, std::function<void(bool, int)> done) override {
        if (done)
            done(false, 0);
    }
    void reportAchievement(const GameAchievement&, std::function<void(bool)> done) override {
        if (done)
            done(false);
    }
    void loadAchievements(std::function<void(bool, const std::vector<GameAchievement>&)> done) override {
        // Failure with an empty achievement list.
        if (done)
            done(false, {});
    }
    bool canMakeLeaderboardView() const override { return false; }
};

class NoPhotoPicker final : public PhotoPicker {
public:
    bool isSourceAvailable(PhotoSource) const override { return false; }
    void present(PhotoSource, PhotoPickerDelegate*) override {}
    void dismiss() override {}
};

class NoFaceClient final : public FaceAnalysisClient {
public:
    bool isEnabled() const override { return false; }
    // delivered stays false and error carries the reason, the same shape a real client gives when
    // no HTTP answer came.
    FaceDetectReply detect(const std::string&) override {
        FaceDetectReply reply;
        reply.error = "no face-analysis client";
        return reply;
    }
};

// Installs service, or the stand-in when service is null.
template <typename Service, typename StandIn>
void installOrDefault(std::shared_ptr<Service>& slot, std::shared_ptr<Service> service) {
    // A null service gets a freshly made default object each time, so a reset never keeps state
    // from an earlier default.
    slot = service ? std::move(service) : std::make_shared<StandIn>();
}

} // namespace

// ------------------------------------------------------------------------------------------------

PlatformServices& PlatformServices::instance() {
    // A function-local static is built on the first call, and C++11 makes that first construction
    // thread-safe.
    static PlatformServices s_instance;
    return s_instance;
}

PlatformServices::PlatformServices() {
    resetToDefaults();
}

// The setters are independent, so their order does not matter; setFaceClient takes m_faceMutex
// itself.
void PlatformServices::resetToDefaults() {
    setBannerAds(nullptr);
    setSecondAds(nullptr);
    setUrlOpener(nullptr);
    setSharingClient(nullptr);
    setGameService(nullptr);
    setPhotoPicker(nullptr);
    setFaceClient(nullptr);
}

void PlatformServices::setBannerAds(std::shared_ptr<BannerAdNetwork> service) {
    installOrDefault<BannerAdNetwork, NoBannerNetwork>(m_bannerAds, std::move(service));
}

void PlatformServices::setSecondAds(std::shared_ptr<SecondAdNetwork> service) {
    installOrDefault<SecondAdNetwork, NoSecondNetwork>(m_secondAds, std::move(service));
}

void PlatformServices::setUrlOpener(std::shared_ptr<UrlOpener> service) {
    installOrDefault<UrlOpener, LoggingUrlOpener>(m_urlOpener, std::move(service));
}

void PlatformServices::setSharingClient(std::shared_ptr<SharingClient> service) {
    installOrDefault<SharingClient, LoggingSharingClient>(m_sharingClient, std::move(service));
}

void PlatformServices::setGameService(std::shared_ptr<GameService> service) {
    installOrDefault<GameService, NoGameService>(m_gameService, std::move(service));
}

void PlatformServices::setPhotoPicker(std::shared_ptr<PhotoPicker> service) {
    installOrDefault<PhotoPicker, NoPhotoPicker>(m_photoPicker, std::move(service));
}

std::shared_ptr<FaceAnalysisClient> PlatformServices::faceClient() const {
    // The pointer is copied under the lock, so the caller's copy keeps its client alive even if
    // setFaceClient replaces the slot afterwards.
    std::lock_guard<std::mutex> lock(m_faceMutex);
    return m_faceClient;
}

void PlatformServices::setFaceClient(std::shared_ptr<FaceAnalysisClient> service) {
    std::lock_guard<std::mutex> lock(m_faceMutex);
    installOrDefault<FaceAnalysisClient, NoFaceClient>(m_faceClient, std::move(service));
}
