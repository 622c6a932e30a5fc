#include "shell/Bridge.h"

#include "cocos2d.h"

#include "shell/Config.h"
#include "shell/PlatformBridge.h"
#include "shell/ScreenshotFile.h"

USING_NS_CC;

namespace {

// Store links: "itms-apps://" + host + path. The host and the slug of our own page are this build's
// choice; the store id comes from the configuration (g_appStoreId).
const char* const s_storeScheme = "itms-apps://";
const char* const s_storeHost = "store.example";
const char* const s_reviewPath =
    "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=";
const char* const s_appPagePath = "/us/app/";
const char* const s_appSlug = "onetap";

// Which network an alternating choice takes next: 0 the banner network, 1 the second network.
int s_interstitialToggle = 0;

} // namespace

// ------------------------------------------------------------------------------------------------

void saveScreenshot() {
    // NOTE: the old image goes first, so a failure below leaves no file rather than a stale one.
    removeScreenshotFile();

    CCDirector* director = CCDirector::sharedDirector();
    CCScene* scene = director->getRunningScene();
    if (!scene) {
        CCLOG("saveScreenshot: no running scene, no screenshot");
        return;
    }
    const CCSize size = director->getVisibleSize();
    CCRenderTexture* texture =
        CCRenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!texture) {
        CCLOG("saveScreenshot: no render target of %dx%d, no screenshot", static_cast<int>(size.width),
              static_cast<int>(size.height));
        return;
    }
    // NOTE: the texture starts at the design origin, while the screen starts at the visible origin (a
    // no-border policy crops the design rectangle's edges); the scene is moved by that origin while it
    // is drawn, so the image holds what is on screen.
    const CCPoint position = scene->getPosition();
    scene->setPosition(ccpSub(position, director->getVisibleOrigin()));
    texture->begin();
    scene->visit();
    texture->end();
    scene->setPosition(position);
    // NOTE: the captured pixels are written here rather than by the texture's saveToFile, so that they
    // are kept for the share sheet instead of being decoded again from the file.
    CCImage* captured = texture->newCCImage(true);
    writeScreenshotFile(captured);
    if (captured)
        captured->release();
}

void showBanner() {
    platformBridge().displayAdmob();
}

void hideBanner() {
    platformBridge().hideAdmob();
}

void showBannerNetworkInterstitial() {
    platformBridge().showInterstitial();
}

void showSecondNetworkInterstitial() {
    platformBridge().showCB();
}

namespace {

void chooseAndShowFullScreenAd() {
    PlatformBridge& controller = platformBridge();
    const bool secondReady = controller.canShowCB() != 0;
    const bool bannerReady = controller.canShowAdmob() != 0;

    if (secondReady && bannerReady) {
        const bool bannerAllowed = g_configAdmob == 1;
        const bool secondAllowed = g_configCb == 1;
        if (bannerAllowed && secondAllowed) {
            if (s_interstitialToggle == 0) {
                showBannerNetworkInterstitial();
                s_interstitialToggle = 1;
            } else {
                showSecondNetworkInterstitial();
                s_interstitialToggle = 0;
            }
        } else if (bannerAllowed) {
            showBannerNetworkInterstitial();
        } else if (secondAllowed) {
            showSecondNetworkInterstitial();
        }
    } else if (bannerReady) {
        showBannerNetworkInterstitial();
    } else if (secondReady) {
        showSecondNetworkInterstitial();
    }
}

} // namespace

void showFullScreenAd() {
    // NOTE: the face analysis asks from its own thread; the networks are main-thread objects.
    platformBridge().runOnMainThread(&chooseAndShowFullScreenAd);
}

void resetFullScreenAdAlternation() {
    s_interstitialToggle = 0;
}

void shareGame(int gameId) {
    platformBridge().openShare(gameId);
}

void showGameLeaderboard(const char* leaderboardId) {
    if (!leaderboardId) {
        CCLOG("showGameLeaderboard: no leaderboard for this game");
        return;
    }
    platformBridge().showLeaderboard(leaderboardId);
}

void rateApp() {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setBoolForKey(g_keyHasRate, true);
    defaults->flush();

    const std::string url =
        std::string(s_storeScheme) + s_storeHost + s_reviewPath + std::string(g_appStoreId);
    if (!platformBridge().openURL(url)) {
        CCLOG("rateApp: the review page could not be opened");
    }
}

bool isUsableRecommendedAppId(const std::string& id) {
    return id.size() > 5;
}

void openRecommendedApp(int index) {
    if (index != 0 && index != 1) {
        CCLOG("openRecommendedApp: no recommended app %d", index);
        return;
    }
    const std::string& id = g_recommendAppIds[index];
    if (!isUsableRecommendedAppId(id)) {
        return;
    }
    CCUserDefault::sharedUserDefault()->setBoolForKey(index == 0 ? g_keyGoRecommend : g_keyGoRecommend2,
                                                      true);

    const std::string url = std::string(s_storeScheme) + s_storeHost + s_appPagePath + s_appSlug + "/id" + id;
    if (!platformBridge().openURL(url)) {
        CCLOG("openRecommendedApp: the store page could not be opened");
    }
}

void pickPhotoFromLibrary() {
    platformBridge().pickPhoto();
}

void takePhotoWithCamera() {
    platformBridge().takePhoto();
}
