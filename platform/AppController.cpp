/*
 * Keeps one controller instance for the run, made on first use, and hands link opening to the
 * installed URL opener.
 */
#include "platform/AppController.h"

const char* const g_secondNetworkLocation = "Game Over";

AppController* AppController::shared() {
    static AppController s_controller;
    return &s_controller;
}

bool AppController::openURL(const std::string& url) {
    return PlatformServices::instance().urlOpener().openURL(url);
}
