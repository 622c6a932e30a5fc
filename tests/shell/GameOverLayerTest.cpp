// The result panel: pacing by the game-over count, best results, its buttons driven by touches, the
// pin game's replay rule and the guards against double ends and double presses.
#include <algorithm>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "games/pin/AALevels.h"
#include "shell/Config.h"
#include "shell/GameOverLayer.h"
#include "shell/GameTables.h"
#include "shell/Localization.h"
#include "shell/MyMessageBox.h"
#include "shell/GameRegistry.h"
#include "tests/shell/ShellPanelSupport.h"
#include "tests/support/LogCapture.h"

USING_NS_CC;
using onetap_test::restoreGameRecord;
using onetap_test::setGameRecord;
using onetap_test::TinyGame;

namespace {

// Id 10 has a key in g_maxLevelKeys, which the best-result rows read; SetUp swaps its record for a
// tiny 640 by 960 scene.
const int s_tinyGameId = 10; // a game with a best-result key; the test's own game stands in for it
// The registry gives id 12 a 750 by 1334 design size, the window size the pin replay rows expect.
const int s_pinGameId = 12;

class GameOverLayerTest : public onetap_test::ShellPanelFixture {
protected:
    void SetUp() override {
        ShellPanelFixture::SetUp();
        setGameRecord(s_tinyGameId, tinyEntry(640, 960, kResolutionNoBorder));
    }
    void TearDown() override {
        restoreGameRecord(s_tinyGameId);
        // Both ids are restored after every test, since PinReplayTest and the best-result rows
        // replace records for them.
        restoreGameRecord(s_pinGameId);
        ShellPanelFixture::TearDown();
    }

    // Only the factory, design size and policy are set; tests change any other field on the
    // returned copy.
    static GameRecord tinyEntry(float width, float height, ResolutionPolicy policy) {
        GameRecord entry;
        entry.makeScene = &TinyGame::scene;
        entry.designSize = CCSize(width, height);
        entry.policy = policy;
        return entry;
    }

    /** Ends a tiny game with this id into the panel and returns the panel. */
    GameOverLayer* endInPanel(int gameId, bool failed, float score) {
        TinyGame* game = runTinyGame(gameId);
        game->endGame(failed, score);
        stepFrames(1);
        std::vector<GameOverLayer*> panels;
        onetap_test::collectNodes<GameOverLayer>(game, panels);
        // NULL for no panel or for more than one, so a doubled panel fails the caller's
        // ASSERT_TRUE.
        return panels.size() == 1 ? panels[0] : NULL;
    }

    ui::Button* button(GameOverLayer* panel, int tag) {
        // NULL when no button with that tag is in the panel's tree, which
        // HomeAndLeaderboardArePreparedButNotShown relies on.
        return onetap_test::findNodeByTag<ui::Button>(panel, tag);
    }

    CCUserDefault* defaults() { return CCUserDefault::sharedUserDefault(); }
};

// ------------------------------------------------------------------------------------------------ pacing

TEST_F(GameOverLayerTest, GameOverCountPacesPromptsAndAdvertisements) {
    struct Row {
        int gameOver; // which game over of the run
        int adTimes;
        bool rated;
        int hintShare;
        int shared;
        bool ad;
        int box; // tag of the prompt opened, 0 for none
    };
    // The first game over always brings an ad; after that, an ad comes on multiples of the
    // interval's size (8 and 56 with 4, 3 with 3, 6 with -3, none with 0). The rate prompt comes
    // on multiples of 7 until rated, the share prompt on multiples of 8 when hintShare is 1 and
    // nothing was shared, and at 56 the rate prompt keeps the share prompt out.
    const Row rows[] = {
        {1, 4, false, 1, 0, true, 0}, // the first always brings an ad, never a prompt
        {7, 4, false, 1, 0, false, kMessageBoxRate},
        {7, 4, true, 1, 0, false, 0},
        {8, 4, false, 1, 0, true, kMessageBoxShare},
        {8, 4, false, 0, 0, true, 0},
        {8, 4, false, 1, 1, true, 0},
        {56, 4, false, 1, 0, true, kMessageBoxRate}, // a multiple of 7 and 8: the rate prompt only
        {56, 4, true, 1, 0, true, kMessageBoxShare},
        {3, 3, false, 0, 0, true, 0},
        {4, 3, false, 0, 0, false, 0},
        {6, -3, false, 0, 0, true, 0}, // a negative interval counts by its size
        {5, -3, false, 0, 0, false, 0},
        {1, 0, false, 0, 0, true, 0}, // 0: only the first game over
        {8, 0, false, 0, 0, false, 0},
    };
    // The banner network is kept ready, so each row's ad count depends only on pacing.
    m_recorder->setInterstitialReady(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "game over " << row.gameOver << ", adtimes " << row.adTimes);
        // One less than the row's number, because ending the game adds one, as the next check
        // confirms.
        GameOverLayer::setGameOverCount(row.gameOver - 1);
        g_configAdTimes = row.adTimes;
        g_configHintShare = row.hintShare;
        defaults()->setBoolForKey("hasrate100", row.rated);
        defaults()->setIntegerForKey("isSharedKey100", row.shared);
        TinyGame* game = runTinyGame(s_tinyGameId);
        // Cleared after the game starts, so only calls made by the end are counted.
        m_recorder->clear();

        game->endGame(false, 1);
        EXPECT_EQ(row.gameOver, GameOverLayer::getGameOverCount());
        EXPECT_EQ(row.ad ? 1 : 0, m_recorder->count("showInterstitial"));
        EXPECT_EQ(row.box == kMessageBoxRate ? 1 : 0, boxesWithTag(kMessageBoxRate));
        EXPECT_EQ(row.box == kMessageBoxShare ? 1 : 0, boxesWithTag(kMessageBoxShare));
    }
}

// ------------------------------------------------------------------------------------------------ best
// result

TEST_F(GameOverLayerTest, BestResultKeepsTheHighestOrForIds20And27TheLowest) {
    struct Row {
        int gameId;
        int stored; // -1: never stored
        float score;
        bool failed;
        int expected; // stored afterwards
    };
    // A stored 0 means "never stored": {20, 0, 30} keeps 30, so a lowest-wins game takes 0 as no
    // result rather than as the lowest; 9.8 is kept as 9; a lost game changes nothing.
    const Row rows[] = {
        {10, -1, 5, false, 5},   {10, 7, 5, false, 7},    {10, 7, 9.8f, false, 9}, {12, 3, 4, false, 4},
        {20, -1, 15, false, 15}, {20, 12, 9, false, 9},   {20, 12, 15, false, 12}, {20, 0, 30, false, 30},
        {27, 12, 9, false, 9},   {27, 12, 15, false, 12},                        // the lowest result wins
        {10, 3, 50, true, 3},    {20, 12, 1, true, 12},   {20, -1, 1, true, -1}, // a lost game stores nothing
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "game " << row.gameId << ", stored " << row.stored << ", score "
                                        << row.score << (row.failed ? ", failed" : ""));
        const char* key = g_maxLevelKeys[row.gameId];
        ASSERT_TRUE(key);
        // -1 is written as 0, the value an unset integer key reads as.
        defaults()->setIntegerForKey(key, row.stored < 0 ? 0 : row.stored);
        GameRecord entry = tinyEntry(640, 960, kResolutionNoBorder);
        // The registry gives ids 20 and 27 lowestWins; here a tiny record carries the flag, so the
        // rule is tested without those games.
        entry.lowestWins =
            row.gameId == 20 || row.gameId == 27; // as the grid trap and the climber's time run
        setGameRecord(row.gameId, entry);
        GameOverLayer* panel = endInPanel(row.gameId, row.failed, row.score);
        ASSERT_TRUE(panel);
        EXPECT_EQ(row.expected < 0 ? 0 : row.expected, defaults()->getIntegerForKey(key));

        const std::vector<std::string> texts = onetap_test::labelTexts(panel);
        // The fail label shows only on a lost game; a won game shows "best: N" with the value
        // stored after the update, e.g. 7 for a 5 over a stored 7.
        const bool showsFail = std::find(texts.begin(), texts.end(), localizedString("fail")) != texts.end();
        EXPECT_EQ(row.failed, showsFail);
        if (!row.failed) {
            const std::string best =
                std::string(localizedString("best")) + ": " + std::to_string(row.expected);
            EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), best));
        }
        // Each row replaces its id's record, so the record is put back before the next row.
        restoreGameRecord(row.gameId);
    }
}

// ------------------------------------------------------------------------------------------------ buttons

TEST_F(GameOverLayerTest, ReplayButtonReopensTheGame) {
    GameOverLayer* panel = endInPanel(s_tinyGameId, false, 3);
    ASSERT_TRUE(panel);
    CCScene* ended = director()->getRunningScene();
    const int made = TinyGame::scenesMade();

    tapNode(button(panel, kGameOverReplayButton));
    stepFrames(1);
    EXPECT_EQ(made + 1, TinyGame::scenesMade());
    EXPECT_NE(ended, director()->getRunningScene());

    // The new game ends into a new panel, whose replay works again.
    TinyGame* again = static_cast<TinyGame*>(director()->getRunningScene()->getChildren()->objectAtIndex(0));
    again->endGame(true, 0);
    stepFrames(1);
    std::vector<GameOverLayer*> panels;
    onetap_test::collectNodes<GameOverLayer>(again, panels);
    ASSERT_EQ(1u, panels.size());
    GameOverLayer* second = panels[0];
    EXPECT_EQ(2, GameOverLayer::getGameOverCount());
    tapNode(button(second, kGameOverReplayButton));
    // No frame is stepped here, so the scene is made by the tap itself.
    EXPECT_EQ(made + 2, TinyGame::scenesMade());
}

TEST_F(GameOverLayerTest, ReplayOfAGameLackingAFileLeavesThePlayerOnThePanelWithALine) {
    GameOverLayer* panel = endInPanel(s_tinyGameId, false, 3);
    ASSERT_TRUE(panel);
    CCScene* ended = director()->getRunningScene();
    const int made = TinyGame::scenesMade();
    // A copy of the record, with one more required file that does not exist, is registered over
    // the current one, so replay has to check the files before making the scene.
    GameRecord lacking = *findGame(s_tinyGameId);
    lacking.requiredFiles = {"startbtn.png", "no_such_picture.png"};
    registerGame(lacking);

    onetap_test::LogCapture log;
    tapNode(button(panel, kGameOverReplayButton));
    stepFrames(1);
    EXPECT_EQ(made, TinyGame::scenesMade());
    EXPECT_EQ(ended, director()->getRunningScene());
    EXPECT_TRUE(log.contains("cannot open: no_such_picture.png"));

    // The button is not left taken: once the game can open, the same press opens it.
    lacking.requiredFiles = {"startbtn.png"};
    registerGame(lacking);
    // The failed attempt did not use up the panel's one replay, unlike a press that opens a game.
    tapNode(button(panel, kGameOverReplayButton));
    stepFrames(1);
    EXPECT_EQ(made + 1, TinyGame::scenesMade());
}

// Regression: a second finger (or a second press before the next frame) on replay started the game twice.
TEST_F(GameOverLayerTest, ReplayIsTakenOncePerPanel) {
    GameOverLayer* panel = endInPanel(s_tinyGameId, false, 3);
    ASSERT_TRUE(panel);
    const int made = TinyGame::scenesMade();
    const CCPoint at = onetap_test::worldPositionOf(button(panel, kGameOverReplayButton));
    // Two fingers go down and up on replay, and a tap follows, all before any frame steps; only
    // one of these presses may open a game.
    touchDown(0, at.x, at.y);
    touchDown(1, at.x, at.y);
    touchUp(0, at.x, at.y);
    touchUp(1, at.x, at.y);
    tap(at.x, at.y);
    stepFrames(2);
    EXPECT_EQ(made + 1, TinyGame::scenesMade());
}

TEST_F(GameOverLayerTest, OnlyThePressActs) {
    GameOverLayer* panel = endInPanel(s_tinyGameId, false, 3);
    ASSERT_TRUE(panel);
    const int made = TinyGame::scenesMade();
    const CCPoint at = onetap_test::worldPositionOf(button(panel, kGameOverReplayButton));
    touchDown(0, at.x, at.y - 300); // starts off every button, then moves onto replay
    touchMove(0, at.x, at.y);
    touchUp(0, at.x, at.y);
    stepFrames(1);
    // No scene: only a touch that went down on the button presses it.
    EXPECT_EQ(made, TinyGame::scenesMade());
}

// Regression: a game that reached its end twice in one frame added two panels and counted twice.
TEST_F(GameOverLayerTest, EndingTwiceShowsOnePanel) {
    TinyGame* game = runTinyGame(s_tinyGameId);
    game->endGame(false, 3);
    // The second end comes in the same frame, with no step between, and must neither add a panel
    // nor count.
    game->endGame(false, 3);
    std::vector<GameOverLayer*> panels;
    onetap_test::collectNodes<GameOverLayer>(game, panels);
    EXPECT_EQ(1u, panels.size());
    EXPECT_EQ(1, GameOverLayer::getGameOverCount());
    EXPECT_FALSE(panels[0]->init(s_tinyGameId, false, 3)); // a second init of one panel is refused
    EXPECT_EQ(1, GameOverLayer::getGameOverCount());
}

TEST_F(GameOverLayerTest, ShareSavesTheScreenshotBeforeTheSheetReadsIt) {
    GameOverLayer* panel = endInPanel(s_tinyGameId, false, 3);
    ASSERT_TRUE(panel);
    const std::string path = CCFileUtils::sharedFileUtils()->getWritablePath() + "screenshot.png";
    // The old file is removed first, so finding it at the share proves this share wrote it.
    std::remove(path.c_str());
    bool existedAtShare = false;
    // The observer runs when displayShare is recorded, so it checks the file at that moment; a
    // file written later would fail.
    m_recorder->setObserver([&](const onetap_test::PlatformCall& call) {
        if (call.name == "displayShare") {
            struct stat info;
            existedAtShare = stat(path.c_str(), &info) == 0 && info.st_size > 0;
        }
    });
    tapNode(button(panel, kGameOverShareButton));
    ASSERT_EQ(1, m_recorder->count("displayShare"));
    // The first argument is the game id as text.
    EXPECT_EQ("10", m_recorder->callsNamed("displayShare")[0].args[0]);
    EXPECT_TRUE(existedAtShare);
}

TEST_F(GameOverLayerTest, RateButtonOpensTheReviewPage) {
    GameOverLayer* panel = endInPanel(s_tinyGameId, false, 3);
    ASSERT_TRUE(panel);
    tapNode(button(panel, kGameOverRateButton));
    EXPECT_EQ(1, m_recorder->count("openURL"));
    // The same hasrate100 flag silences the rate prompt in the pacing rows.
    EXPECT_TRUE(defaults()->getBoolForKey("hasrate100"));
}

TEST_F(GameOverLayerTest, HomeAndLeaderboardArePreparedButNotShown) {
    g_configForReview = 1;
    GameOverLayer* panel = endInPanel(s_tinyGameId, false, 3);
    ASSERT_TRUE(panel);
    // The tag search under the panel finds neither button, yet the getters return both with their
    // tags.
    EXPECT_FALSE(button(panel, kGameOverHomeButton));
    EXPECT_FALSE(button(panel, kGameOverLeaderboardButton));
    ASSERT_TRUE(panel->getHomeButton() && panel->getLeaderboardButton());
    EXPECT_FALSE(panel->getHomeButton()->isVisible()); // hidden in review mode
    EXPECT_EQ(kGameOverHomeButton, panel->getHomeButton()->getTag());
    EXPECT_EQ(kGameOverLeaderboardButton, panel->getLeaderboardButton()->getTag());
}

TEST_F(GameOverLayerTest, RecommendedAppButtonNeverOffersThisAppOrAShortId) {
    struct Row {
        int mode;
        const char* id;
        bool shown;
    };
    // Mode 1 with a ten-digit id shows the button; mode 0 hides it, and so do the five-digit id
    // and this app's own store id.
    const Row rows[] = {
        {1, "1234567890", true},
        {0, "1234567890", false},
        {1, "12345", false},
        {1, g_appStoreId, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << ", id " << row.id);
        g_configRecommendMode = row.mode;
        // Both slots hold the same id and name, so a shown button may have either tag.
        g_recommendAppIds[0] = g_recommendAppIds[1] = row.id;
        g_recommendAppNames[0] = g_recommendAppNames[1] = "Other";
        GameOverLayer* panel = endInPanel(s_tinyGameId, false, 3);
        ASSERT_TRUE(panel);
        ui::Button* first = button(panel, kGameOverRecommendButton);
        ui::Button* second = button(panel, kGameOverRecommendButton + 1);
        EXPECT_EQ(row.shown, first != NULL || second != NULL);
        if (row.shown) {
            m_recorder->clear();
            tapNode(first ? first : second);
            EXPECT_EQ(1, m_recorder->count("openURL"));
        }
    }
}

// ------------------------------------------------------------------------------------------------ pin game

class PinReplayTest : public GameOverLayerTest {
protected:
    void SetUp() override {
        GameOverLayerTest::SetUp();
        // Twelve identical level lines; buildAALevels adds copies, and the count must come to 48
        // for the rows below.
        std::vector<std::string> lines(12, "2,8,90,0,0");
        buildAALevels(lines); // 12 file levels and three runs of copies: 48 levels
        ASSERT_EQ(48, aaLevelCount());
        // The copy keeps the pin record's own replay rule and design size; only the factory
        // becomes the tiny scene.
        GameRecord pin = *findGame(s_pinGameId); // the pin game's own replay rule, a tiny scene
        pin.makeScene = &TinyGame::scene;
        setGameRecord(s_pinGameId, pin);
    }

    /** Presses replay on the pin game's panel; returns the level opened, or 0 when no game opened. */
    int pressReplay(GameOverLayer* panel) {
        const int made = TinyGame::scenesMade();
        tapNode(button(panel, kGameOverReplayButton));
        stepFrames(1);
        // lastLevel is read only when a scene was made, so 0 means nothing opened.
        return TinyGame::scenesMade() > made ? TinyGame::lastLevel() : 0;
    }
};

TEST_F(PinReplayTest, OpensTheNextLevelOrTheSameOneOrTheUnlockPrompt) {
    struct Row {
        bool failed;
        int level;
        int unlock;
        bool rated;
        int opens; // 0: the unlock prompt instead
    };
    // The score passed to endInPanel is the level: a win at 5 opens 6 and a loss replays 5; with
    // unlock 1 and no rating, a win at 9 and a loss at 10 both stop at the prompt, while a rating
    // or unlock 0 lets 10 open; 500 clamps to 48 and 0 to 1.
    const Row rows[] = {
        {false, 5, 0, false, 6},    {true, 5, 0, false, 5},
        {false, 48, 1, false, 48},                           // the last level again, no prompt
        {false, 9, 1, false, 0},    {true, 10, 1, false, 0}, // level 10 is behind the prompt
        {false, 9, 1, true, 10},    {false, 9, 0, false, 10},
        {false, 500, 0, false, 48}, // a level beyond the list: the last one
        {true, 0, 0, false, 1},     // below the list: the first one
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.failed ? "lost" : "won") << " level " << row.level
                                        << ", unlock " << row.unlock << (row.rated ? ", rated" : ""));
        g_configUnlock = row.unlock;
        defaults()->setBoolForKey("hasrate100", row.rated);
        GameOverLayer::setGameOverCount(0); // keeps the 7th game over's rate prompt out of the way
        GameOverLayer* panel = endInPanel(s_pinGameId, row.failed, row.level);
        ASSERT_TRUE(panel);
        EXPECT_EQ(row.opens, pressReplay(panel));
        EXPECT_EQ(row.opens == 0 ? 1 : 0, boxesWithTag(kMessageBoxUnlock));
        if (row.opens != 0) {
            // The opened level sets the window to the pin record's 750 by 1334 design size, even
            // though the factory is the tiny scene.
            EXPECT_EQ(750, director()->getWinSize().width);
            EXPECT_EQ(1334, director()->getWinSize().height);
        }
    }
}

TEST_F(PinReplayTest, CaptionSaysNextAfterAWinAndRetryAfterALoss) {
    GameOverLayer* won = endInPanel(s_pinGameId, false, 3);
    ASSERT_TRUE(won);
    EXPECT_STREQ(localizedString("aanext"), button(won, kGameOverReplayButton)->getTitleText());
    GameOverLayer* lost = endInPanel(s_pinGameId, true, 3);
    ASSERT_TRUE(lost);
    EXPECT_STREQ(localizedString("aaretry"), button(lost, kGameOverReplayButton)->getTitleText());
}

TEST_F(PinReplayTest, RatingFromTheUnlockPromptOpensLevelTen) {
    g_configUnlock = 1;
    GameOverLayer* panel = endInPanel(s_pinGameId, false, 9);
    ASSERT_TRUE(panel);
    EXPECT_EQ(0, pressReplay(panel));
    EXPECT_EQ(0, pressReplay(panel)); // the prompt is still up: no second prompt
    ASSERT_EQ(1, boxesWithTag(kMessageBoxUnlock));

    // Accepting closes the prompt, marks the app rated and opens the review page; the rating is
    // what lets level 10 open on the next press.
    pressBoxButton(topBoxWithTag(kMessageBoxUnlock), true);
    EXPECT_EQ(0, boxesWithTag(kMessageBoxUnlock));
    EXPECT_TRUE(defaults()->getBoolForKey("hasrate100"));
    EXPECT_EQ(1, m_recorder->count("openURL"));

    EXPECT_EQ(10, pressReplay(panel));
}

TEST_F(PinReplayTest, DecliningTheUnlockPromptLetsThePlayerAskAgain) {
    g_configUnlock = 1;
    GameOverLayer* panel = endInPanel(s_pinGameId, true, 10);
    ASSERT_TRUE(panel);
    EXPECT_EQ(0, pressReplay(panel));
    // Declining closes the prompt without rating, so the next press opens a fresh one.
    pressBoxButton(topBoxWithTag(kMessageBoxUnlock), false);
    EXPECT_EQ(0, boxesWithTag(kMessageBoxUnlock));
    EXPECT_EQ(0, pressReplay(panel));
    EXPECT_EQ(1, boxesWithTag(kMessageBoxUnlock));
}

} // namespace
