/*
 * Implements the game side's PlatformBridge for the desktop by forwarding each call unchanged to
 * the shared AppController, the OcUtil helper or MainThreadQueue. installDesktopBridge hands the
 * address of the single file-scope instance to installPlatformBridge.
 */
#include "platform/DesktopBridge.h"

#include "platform/AppController.h"
#include "platform/MainThreadQueue.h"
#include "platform/OcUtil.h"
#include "shell/PlatformBridge.h"

namespace {
class DesktopBridge : public PlatformBridge {
public:
    void displayAdmob() override { AppController::shared()->displayAdmob(); }
    void hideAdmob() override { AppController::shared()->hideAdmob(); }
    int canShowAdmob() override { return AppController::shared()->canShowAdmob(); }
    void showInterstitial() override { AppController::shared()->showInterstitial(); }
    int canShowCB() override { return AppController::shared()->canShowCB(); }
    void showCB() override { AppController::shared()->showCB(); }
    bool openURL(const std::string& url) override { return AppController::shared()->openURL(url); }
    void pickPhoto() override { AppController::shared()->pickPhoto(); }
    void takePhoto() override { AppController::shared()->takePhoto(); }
    void openShare(int gameId) override { OcUtil::sharedOcUtilHelper()->openShare(gameId); }
    void showLeaderboard(const char* leaderboardId) override {
        // A null leaderboard id is passed on as an empty string.
        OcUtil::sharedOcUtilHelper()->showLeaderboard(leaderboardId ? leaderboardId : "");
    }
    void runOnMainThread(const std::function<void()>& task) override {
        MainThreadQueue::runOnMainThread(task);
    }
};

// It has static lifetime, so the pointer given to installPlatformBridge stays valid for the rest
// of the program.
DesktopBridge s_desktopBridge;
} // namespace

void installDesktopBridge() {
    installPlatformBridge(&s_desktopBridge);
}
