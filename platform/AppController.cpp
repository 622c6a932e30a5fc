#include "platform/AppController.h"

#include "platform/PlatformServices.h"

const char* const g_secondNetworkLocation = "Game Over";

AppController* AppController::shared() {
    static AppController s_controller;
    return &s_controller;
}

void AppController::displayAdmob() {
    PlatformServices::instance().bannerAds().showBanner();
}

void AppController::hideAdmob() {
    PlatformServices::instance().bannerAds().hideBanner();
}

void AppController::showInterstitial() {
    PlatformServices::instance().bannerAds().showInterstitial();
}

void AppController::showCB() {
    PlatformServices::instance().secondAds().showInterstitial(g_secondNetworkLocation);
}

int AppController::canShowAdmob() {
    return PlatformServices::instance().bannerAds().isInterstitialReady() ? 1 : 0;
}

int AppController::canShowCB() {
    return PlatformServices::instance().secondAds().hasCachedInterstitial(g_secondNetworkLocation) ? 1 : 0;
}

void AppController::displayShare(int gameId) {
    PlatformServices::instance().share().displayShare(gameId);
}

bool AppController::openURL(const std::string& url) {
    return PlatformServices::instance().urlOpener().openURL(url);
}

void AppController::pickPhoto() {
    PlatformServices::instance().photoPicker().pickPhoto();
}

void AppController::takePhoto() {
    PlatformServices::instance().photoPicker().takePhoto();
}
