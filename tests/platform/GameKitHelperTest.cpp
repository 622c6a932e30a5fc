// The game-service helper: availability by version, the leaderboard view and its presenter, sign-in
// changes, and the bridge object's score reports.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/GameKitHelper.h"
#include "platform/OcUtil.h"
#include "platform/OverlayPanel.h"
#include "platform/RootViewController.h"
#include "shell/GameTables.h"
#include "tests/platform/PlatformTestSupport.h"

USING_NS_CC;

namespace {

using onetap_test::LogCapture;

/** A game service of a given version that records the scores reported. */
class ScriptedGameService final : public GameService {
public:
    // The default version, 10.3, is one of the available versions in the first test's table.
    std::string version = "10.3";
    bool hasPlayerClass = true;
    bool authenticated = false;
    std::function<void()> observer;
    std::vector<std::pair<int64_t, std::string>> scores;

    bool hasLocalPlayerClass() const override { return hasPlayerClass; }
    std::string systemVersion() const override { return version; }
    bool isLocalPlayerAuthenticated() const override { return authenticated; }
    void observeAuthenticationChanges(std::function<void()> changed) override { observer = changed; }
    // Sign-in always fails, so the helper's own authentication never marks the player signed in.
    // Only the observer changes that.
    void authenticate(std::function<void(bool)> handler) override { handler(false); }
    // Each reported score is recorded, then acknowledged as sent.
    void reportScore(int64_t value, const std::string& id, std::function<void(bool)> done) override {
        scores.emplace_back(value, id);
        done(true);
    }
    void loadTopScores(const std::string&, int, std::function<void(bool, int)> done) override {
        done(false, 0);
    }
    void reportAchievement(const GameAchievement&, std::function<void(bool)> done) override { done(false); }
    void loadAchievements(std::function<void(bool, const std::vector<GameAchievement>&)> done) override {
        done(true, {});
    }
    bool canMakeLeaderboardView() const override { return true; }
};

class GameKitHelperTest : public onetap_test::LaunchedFixture {
protected:
    void SetUp() override {
        LaunchedFixture::SetUp();
        fillGameTables();
        m_service = std::make_shared<ScriptedGameService>();
        PlatformServices::instance().setGameService(m_service);
        // `init` runs after the scripted service is installed, so the helper reads this service's
        // version and player class.
        helper()->init();
    }
    void TearDown() override {
        // Any open leaderboard view is closed before the fixture tears down. `init` runs again
        // afterwards so the helper stops answering from this test's service.
        helper()->gameCenterViewControllerDidFinish();
        LaunchedFixture::TearDown();
        helper()->init(); // back to the stand-in's answers
    }

    GameKitHelper* helper() const { return GameKitHelper::sharedGameKitHelper(); }
    RootViewController* viewController() const { return controller()->viewController(); }

    std::shared_ptr<ScriptedGameService> m_service;
};

TEST_F(GameKitHelperTest, AvailabilityComparesTheVersionNumerically) {
    const struct {
        const char* version;
        bool available;
    } rows[] = {{"4.0.2", false}, {"3.9", false}, {"4.1", true}, {"4.1.0", true}, {"10.3", true}};
    for (const auto& row : rows) {
        m_service->version = row.version;
        helper()->init();
        EXPECT_EQ(row.available, helper()->gameCenterAvailable()) << row.version;
    }
    m_service->version = "10.3";
    m_service->hasPlayerClass = false;
    helper()->init();
    EXPECT_FALSE(helper()->gameCenterAvailable()) << "no local-player class";
    helper()->showLeaderboard("Quenby_AA_Score5");
    EXPECT_EQ(0, viewController()->modalCount()) << "nothing shows while unavailable";
}

TEST_F(GameKitHelperTest, TheLeaderboardShowsItsIdAndTheLocalBestOnceAndLeavesNoPresenterWhenClosed) {
    // Game 12's board id and best-level key drive the view's two lines.
    const std::string id = g_leaderboardIds[12];
    CCUserDefault::sharedUserDefault()->setIntegerForKey(g_maxLevelKeys[12], 23);

    helper()->showLeaderboard(id);
    OverlayPanel* view = helper()->presenter();
    ASSERT_TRUE(view);
    EXPECT_EQ(view, viewController()->topModal());
    EXPECT_EQ((std::vector<std::string>{id, "Your best: 23"}), view->getLines());

    // The second request shows nothing new. There is still one modal and the same presenter.
    helper()->showLeaderboard(id);
    EXPECT_EQ(view, helper()->presenter()) << "a second request while one is up is ignored";
    EXPECT_EQ(1, viewController()->modalCount());

    const CCPoint done = view->getButtonCenter(0);
    // Tapping the view's own button clears the presenter as well as the modal, so a later
    // `showLeaderboard` is not ignored.
    tap(done.x, done.y);
    EXPECT_EQ(NULL, helper()->presenter());
    EXPECT_EQ(0, viewController()->modalCount());
}

TEST_F(GameKitHelperTest, SignInChangesAreLoggedOncePerChange) {
    LogCapture log;
    ASSERT_TRUE(m_service->observer);
    m_service->authenticated = true;
    // Two calls with the same signed-in state log the change only once.
    m_service->observer();
    m_service->observer();
    m_service->authenticated = false;
    m_service->observer();
    int authenticatedLines = 0;
    for (const std::string& line : log.lines())
        authenticatedLines += line == "Authentication changed: player authenticated." ? 1 : 0;
    EXPECT_EQ(1, authenticatedLines);
    EXPECT_TRUE(log.contains("Authentication changed: player not authenticated"));
    EXPECT_FALSE(helper()->userAuthenticated());
}

TEST_F(GameKitHelperTest, TheBridgeObjectReportsScoresAndTruncatesFloatsTowardZero) {
    OcUtil* util = OcUtil::sharedOcUtilHelper();
    util->gameCenterReportScoreInt(12, "board");
    util->gameCenterReportScoreFloat(7.9f, "board");
    util->gameCenterReportScoreFloat(-3.7f, "board");
    util->gameCenterReportScoreFloat(std::numeric_limits<float>::quiet_NaN(), "board");
    util->gameCenterReportScoreFloat(1e30f, "board");
    // NaN, 1e30 and a null board id produce no report, so only three scores arrive. 7.9 and -3.7
    // arrive as 7 and -3.
    util->gameCenterReportScoreInt(1, NULL);
    EXPECT_EQ((std::vector<std::pair<int64_t, std::string>>{{12, "board"}, {7, "board"}, {-3, "board"}}),
              m_service->scores);
    // The bridge also reports a 640 x 960 screen size.
    EXPECT_EQ(CCSize(640, 960), util->screenSize());
}

} // namespace
