/*
 * Keeps the one installed PlatformBridge behind a pointer that starts at a file-level logging
 * implementation, so platformBridge() can always dereference it.
 */
#include "shell/PlatformBridge.h"

#include "cocos2d.h"

namespace {
/** Logs every request; nothing is ready and no link opens. */
class LoggingBridge : public PlatformBridge {
public:
    void displayAdmob() override { CCLOG("platform: no banner (no platform installed)"); }
    void hideAdmob() override {}
    // Returning zero reports no interstitial as ready.
    int canShowAdmob() override { return 0; }
    void showInterstitial() override { CCLOG("platform: no interstitial (no platform installed)"); }
    int canShowCB() override { return 0; }
    void showCB() override { CCLOG("platform: no interstitial (no platform installed)"); }
    bool openURL(const std::string&) override {
        CCLOG("platform: no link opened (no platform installed)");
        return false;
    }
    void pickPhoto() override { CCLOG("platform: no photo picker (no platform installed)"); }
    void takePhoto() override { CCLOG("platform: no camera (no platform installed)"); }
    void openShare(int gameId) override { CCLOG("platform: no share sheet for game %d", gameId); }
    void showLeaderboard(const char*) override { CCLOG("platform: no leaderboard (no platform installed)"); }
};

LoggingBridge s_loggingBridge;
PlatformBridge* s_bridge = &s_loggingBridge;
} // namespace

PlatformBridge& platformBridge() {
    return *s_bridge;
}

void installPlatformBridge(PlatformBridge* bridge) {
    // The bridge is not owned, so the caller keeps it alive while it is installed. NULL falls back
    // to the logging one, which lives for the whole run.
    s_bridge = bridge ? bridge : &s_loggingBridge;
}
