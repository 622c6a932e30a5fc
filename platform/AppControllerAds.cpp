// The application delegate's advertising: set-up, the banner, both networks' interstitials, reloads,
// retries and the networks' callbacks.
#include "platform/AppController.h"

#include "cocos2d.h"

#include "platform/MainThreadQueue.h"
#include "shell/Settings.h"

USING_NS_CC;

namespace {

// After a failed load the banner network's interstitial is asked again this much later, the second
// network's cache half as late.
const double s_interstitialRetrySeconds = 60;
const double s_cbRetrySeconds = 30;

BannerAdNetwork& bannerNetwork() {
    return PlatformServices::instance().bannerAds();
}

SecondAdNetwork& secondNetwork() {
    return PlatformServices::instance().secondAds();
}

// The second network's load-error texts by code; codes not listed read as "unknown error".
const char* loadErrorReason(SecondNetworkLoad kind, int errorCode) {
    // Codes 6 and 9 read differently for More Apps; code 8, negative codes and codes above 9 fall
    // to the default. For example, (MoreApps, 9) gives "unknown error" and (RewardedVideo, 9)
    // gives "missing location parameter".
    switch (errorCode) {
    case 0:
        return "internal error";
    case 1:
        return "no Internet connection";
    case 2:
        return "too many connections";
    case 3:
        return "wrong orientation";
    case 4:
        return "first session";
    case 5:
        return "network error";
    case 6:
        return kind == SecondNetworkLoad::MoreApps ? "Apps not found" : "no ad found";
    case 7:
        return "session not started";
    case 9:
        return kind == SecondNetworkLoad::MoreApps ? "unknown error" : "missing location parameter";
    default:
        return "unknown error";
    }
}

} // namespace

std::string secondNetworkLoadErrorText(SecondNetworkLoad kind, int errorCode) {
    // Any kind other than Interstitial or MoreApps is named "Rewarded Video". For example,
    // (Interstitial, 1) gives "Failed to load Interstitial, no Internet connection !".
    const char* what = kind == SecondNetworkLoad::Interstitial ? "Interstitial"
                       : kind == SecondNetworkLoad::MoreApps   ? "More Apps"
                                                               : "Rewarded Video";
    return std::string("Failed to load ") + what + ", " + loadErrorReason(kind, errorCode) + " !";
}

// ---------------------------------------------------------------------------------------------------- set-up

void AppController::setUpAdvertising(const Settings& settings) {
    // A retry queued by an earlier set-up still sees the old generation and returns before
    // clearing its flag. The flags are therefore cleared here, so failures after this set-up can
    // queue their own retries.
    ++m_adGeneration;
    m_interstitialRetryWaiting = false;
    m_cbRetryWaiting = false;
    // Kept because each dismissal builds a fresh interstitial with the same unit id.
    m_interstitialAdUnitId = settings.interstitialAdUnitId;

    bannerNetwork().createBanner(settings.bannerAdUnitId, this);
    bannerNetwork().loadBanner();
    // The banner is created and loaded first, then placed and shown.
    displayAdmob();

    bannerNetwork().createInterstitial(m_interstitialAdUnitId, this);
    requestInterstitial();

    // The second network is started before its first interstitial is cached at the shared
    // location.
    secondNetwork().start(settings.secondAdAppId, settings.secondAdSignature, this);
    requestCb();
}

void AppController::retryLater(bool& waiting, double seconds, void (AppController::*request)()) {
    // NOTE: one retry waits at a time, so failures from several sources never start parallel chains;
    // a new set-up drops the retries of the one before.
    if (waiting)
        return;
    // The flag is set before posting, so a second failure arriving during the wait returns at
    // once.
    waiting = true;
    const int generation = m_adGeneration;
    // waiting is captured by reference, so it must be a member of this object that outlives the
    // delay; both callers pass member flags.
    MainThreadQueue::instance().postAfter(seconds, [this, generation, &waiting, request]() {
        if (generation != m_adGeneration)
            return;
        // The flag is cleared before the request, so a failure reported from within the request
        // can queue the next retry.
        waiting = false;
        (this->*request)();
    });
}

// -------------------------------------------------------------------------------------------------- requests

void AppController::displayAdmob() {
    BannerAdNetwork& network = bannerNetwork();
    const ViewRect own = network.bannerFrame();
    const float windowHeight = CCEGLView::sharedOpenGLView()->getFrameSize().height;
    // The banner keeps its own width and height and is placed at x 0, with y equal to the window
    // height minus the banner height. For example, a 768-high window and a 50-high banner give y
    // 718.
    network.setBannerFrame(ViewRect{0, windowHeight - own.height, own.width, own.height});
    network.setBannerHidden(false);
}

void AppController::hideAdmob() {
    bannerNetwork().setBannerHidden(true);
}

void AppController::requestInterstitial() {
    // A shown interstitial cannot load again; its replacement comes with the dismissal.
    if (!bannerNetwork().hasInterstitialBeenUsed())
        bannerNetwork().loadInterstitial();
}

void AppController::showInterstitial() {
    // Nothing is loaded when the interstitial is not ready. A load comes only from set-up, a retry
    // or a dismissal.
    if (bannerNetwork().isInterstitialReady())
        bannerNetwork().presentInterstitial();
}

int AppController::canShowAdmob() {
    // Reports readiness as 1 or 0 rather than as a bool.
    return bannerNetwork().isInterstitialReady() ? 1 : 0;
}

int AppController::canShowCB() {
    // Checking, showing and caching all use the same location, so a cached interstitial is found
    // by canShowCB and showCB.
    return secondNetwork().hasInterstitial(g_secondNetworkLocation) ? 1 : 0;
}

void AppController::showCB() {
    if (secondNetwork().hasInterstitial(g_secondNetworkLocation))
        secondNetwork().showInterstitial(g_secondNetworkLocation);
}

void AppController::requestCb() {
    // A failed cache comes back through didFailToLoadInterstitial, which queues a retry 30 seconds
    // later.
    secondNetwork().cacheInterstitial(g_secondNetworkLocation);
}

// -------------------------------------------------------------------------------------------- banner network

void AppController::adViewDidReceiveAd() {
    CCLOG("received");
    // NOTE: the phone commits an empty "BannerSlide" animation here; nothing moves, so nothing to do.
}

void AppController::adViewDidFailToReceiveAd(const AdError& error) {
    CCLOG("adView:didFailToReceiveAdWithError: %s", error.localizedDescription.c_str());
}

void AppController::adViewWillPresentScreen() {
    CCLOG("present");
}

void AppController::adViewWillDismissScreen() {
    CCLOG("dimistt");
}

void AppController::adViewDidDismissScreen() {
    CCLOG("did dismi");
}

void AppController::adViewWillLeaveApplication() {
    CCLOG("leave");
}

void AppController::interstitialDidReceiveAd() {
    CCLOG("interstitial received");
}

void AppController::interstitialDidFailToReceiveAd(const AdError& error) {
    CCLOG("interstitial:didFailToReceiveAdWithError: %s", error.localizedDescription.c_str());
    // Retries in 60 seconds, unless a retry is already waiting.
    retryLater(m_interstitialRetryWaiting, s_interstitialRetrySeconds, &AppController::requestInterstitial);
}

void AppController::interstitialDidDismissScreen() {
    // The shown interstitial is replaced by a new object before loading. Without it,
    // requestInterstitial would see a used interstitial and load nothing.
    bannerNetwork().createInterstitial(m_interstitialAdUnitId, this);
    requestInterstitial();
}

// -------------------------------------------------------------------------------------------- second network

void AppController::didFailToLoadInterstitial(const std::string&, int errorCode) {
    CCLOG("%s", secondNetworkLoadErrorText(SecondNetworkLoad::Interstitial, errorCode).c_str());
    // Only interstitial failures retry; the More Apps and rewarded video failures below are only
    // logged.
    retryLater(m_cbRetryWaiting, s_cbRetrySeconds, &AppController::requestCb);
}

void AppController::didCacheInterstitial(const std::string& location) {
    CCLOG("interstitial cached at location %s", location.c_str());
}

void AppController::didFailToLoadMoreApps(int errorCode) {
    CCLOG("%s", secondNetworkLoadErrorText(SecondNetworkLoad::MoreApps, errorCode).c_str());
}

void AppController::didDismissInterstitial(const std::string& location) {
    CCLOG("dismissed interstitial at location %s", location.c_str());
}

void AppController::didDismissMoreApps(const std::string& location) {
    CCLOG("dismissed more apps page at location %s", location.c_str());
}

void AppController::didCompleteRewardedVideo(const std::string& location, int rewardAmount) {
    CCLOG("completed rewarded video view at location %s with reward amount %d", location.c_str(),
          rewardAmount);
}

void AppController::didFailToLoadRewardedVideo(const std::string&, int errorCode) {
    CCLOG("%s", secondNetworkLoadErrorText(SecondNetworkLoad::RewardedVideo, errorCode).c_str());
}

void AppController::didDisplayInterstitial(const std::string&) {
    CCLOG("Did display interstitial");
    // Visibility is checked only to log a line; the audio itself is left as it is.
    if (secondNetwork().isAnyViewVisible())
        CCLOG("Pause audio");
}
