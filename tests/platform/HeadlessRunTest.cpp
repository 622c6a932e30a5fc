// A whole headless run on the desktop services: a game ends in the panel, a simulated interstitial
// shows, a share is recorded with the screenshot and the best result, and rating asks the desktop for
// the review page.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "games/pin/HelloWorld_AA.h"
#include "games/pin/test/PinGamePlayer.h"
#include "platform/AppController.h"
#include "platform/DesktopServices.h"
#include "platform/DesktopSharingClient.h"
#include "platform/MainThreadQueue.h"
#include "platform/OverlayPanel.h"
#include "platform/RootViewController.h"
#include "platform/StoreLinks.h"
#include "shell/AppDelegate.h"
#include "shell/Bridge.h"
#include "shell/Config.h"
#include "shell/GameOverLayer.h"
#include "shell/GameRegistry.h"
#include "shell/GameTables.h"
#include "shell/Localization.h"
#include "shell/Settings.h"
#include "tests/platform/PlatformTestSupport.h"

USING_NS_CC;

namespace {

class HeadlessRunTest : public onetap_test::LaunchedFixture {
protected:
    // Simulated ads are switched on for as long as the fixture lives, so game over shows a
    // full-screen ad panel.
    onetap_test::ScopedEnv m_ads{"ONETAP_SIMULATED_ADS", "1"};
};

TEST_F(HeadlessRunTest, AGameEndsInThePanelWithAnAdThenASharedResultAndTheReviewPage) {
    AppDelegate application;
    application.applicationDidFinishLaunching(); // texts, levels, tables and the start screen
    std::vector<std::string> launched;
    PlatformServices::instance().setUrlOpener(
        std::make_shared<DesktopUrlOpener>("", [&launched](const std::string& url) {
            launched.push_back(url);
            return true;
        }));
    double now = 0;
    MainThreadQueue::instance().setClock([&now]() { return now; });
    // Advertising is set up again on the test clock. Setting it to 5 and draining the queue lets
    // the loads answer at once.
    controller()->setUpAdvertising(currentSettings()); // again, on the test clock
    now = 5;                                           // the loads answer
    MainThreadQueue::instance().drain();
    ASSERT_EQ(1, controller()->canShowAdmob());

    // Game 12 starts at level 1.
    ASSERT_TRUE(startGameScene(12, 1));
    stepFrames(1);
    HelloWorld_AA* game = onetap_test::findPinGame();
    ASSERT_TRUE(game);
    onetap_test::playPinLevel(*this, game, 20, 60);
    stepSeconds(1);
    GameOverLayer* panel = GameOverLayer::findIn(director()->getRunningScene());
    ASSERT_TRUE(panel);
    ASSERT_FALSE(panel->isFailed()) << "the careful player wins level 1";

    RootViewController* root = controller()->viewController();
    OverlayPanel* ad = dynamic_cast<OverlayPanel*>(root->topModal());
    ASSERT_TRUE(ad) << "the first game over shows a full-screen ad";
    EXPECT_EQ("Advertisement", ad->getTitle());
    const CCPoint close = ad->getButtonCenter(0);
    tap(close.x, close.y);
    EXPECT_EQ(0, root->modalCount());

    // The screenshot is saved first so the share record can name it as its image.
    saveScreenshot(); // what the panel's share button does
    shareGame(12);
    OverlayPanel* sheet = dynamic_cast<OverlayPanel*>(root->topModal());
    ASSERT_TRUE(sheet);
    sheet->pressButton(0);
    std::ifstream record(DesktopSharingClient::sharesFilePath());
    std::string line;
    ASSERT_TRUE(std::getline(record, line));
    const int best = CCUserDefault::sharedUserDefault()->getIntegerForKey(g_maxLevelKeys[12]);
    EXPECT_GE(best, 1);
    EXPECT_NE(std::string::npos, line.find(formatShareText(localizedString("sharetext"), best))) << line;
    // The record names the first saved screenshot, share-1.png.
    EXPECT_NE(std::string::npos, line.find("\"image\":\"share-1.png\"")) << line;

    rateApp();
    // Rating opens the default store host's review page for the app's id, and no other URL is
    // opened.
    EXPECT_EQ(std::vector<std::string>{std::string("https://") + g_defaultStoreWebHost + "/app/id" +
                                       g_appStoreId + "?action=write-review"},
              launched);
    // The default clock is restored, so later tests do not call a lambda holding this test's local
    // `now`.
    MainThreadQueue::instance().setClock(MainThreadQueue::Clock());
}

} // namespace
