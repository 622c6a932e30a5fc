// The start screen driven like a player: the countdown, the start button, the level it opens, the
// rate-to-unlock prompt, and the road from launch through the first level's panel to the second level.
#include "games/pin/AALevels.h"
#include "games/GameList.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/GameOverLayer.h"
#include "shell/GameStart.h"
#include "shell/GameTables.h"
#include "tests/support/HeadlessFixture.h"
#include "games/pin/HelloWorld_AA.h"
#include "shell/Localization.h"
#include "shell/MyMessageBox.h"
#include "games/pin/test/PinGamePlayer.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

USING_NS_CC;
using namespace cocos2d::ui;

namespace {

// NOTE: read during static initialisation, before any test can point the launch elsewhere.
const FirstSceneFactory s_launchFirstScene = g_firstSceneFactory;

const float s_dt = 1.0f / 60;
const int s_unlockPromptTag = 789;

/** Where a node's anchor point lands on the screen, in design coordinates. */
CCPoint screenPosition(CCNode* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

class GameStartTest : public onetap_test::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        registerAllGames();
        resetConfigToDefaults();
        fillGameTables();
        buildAALevels({"2,6,60,0,0", "3,6,60,0,0", "4,6,65,0,0"}); // 3 file levels + 9 copies = 12
        g_currentGameId = 0;
    }
    void TearDown() override {
        CC_SAFE_RELEASE_NULL(g_localizedStrings);
        buildAALevels({});
        resetConfigToDefaults();
        g_currentGameId = 0;
        HeadlessFixture::TearDown();
    }

    /** Runs a new start screen (one frame to enter). */
    GameStart* openStartScreen() {
        CCScene* scene = GameStart::scene();
        director()->runWithScene(scene);
        stepFrames(1, s_dt);
        return static_cast<GameStart*>(scene->getChildren()->objectAtIndex(0));
    }

    /** Lets the countdown run out: the button shows 7 s after the screen was entered. */
    Button* waitForStartButton(GameStart* start) {
        stepSeconds(7.5f, s_dt);
        return start->getStartButton();
    }

    /** A press (and release) on the start button; one frame for the scene switch. */
    void pressStart(GameStart* start) {
        const CCPoint at = screenPosition(start->getStartButton());
        tap(at.x, at.y);
        stepFrames(1, s_dt);
    }

    /** The level of the pin game on top of the stack, 0 when none is there. */
    int openedLevel() {
        HelloWorld_AA* game = onetap_test::findPinGame();
        return game ? game->getLevel() : 0;
    }

    MyMessageBox* unlockPrompt() {
        CCScene* running = director()->getRunningScene();
        return running ? dynamic_cast<MyMessageBox*>(running->getChildByTag(s_unlockPromptTag)) : NULL;
    }

    /** The box's menu items, OK first, then Cancel. */
    std::vector<CCNode*> promptButtons(MyMessageBox* box) {
        std::vector<CCNode*> items;
        CCObject* child = NULL;
        CCARRAY_FOREACH(box->getChildren(), child) {
            if (CCMenu* menu = dynamic_cast<CCMenu*>(child)) {
                CCObject* item = NULL;
                CCARRAY_FOREACH(menu->getChildren(), item)
                items.push_back(static_cast<CCNode*>(item));
            }
        }
        return items;
    }

    onetap_test::PlatformRecorder m_platform;
};

TEST_F(GameStartTest, CountsDownFromSixThenShowsTheButtonAtTheSeventhSecond) {
    GameStart* start = openStartScreen();
    EXPECT_EQ(1, m_platform.count("hideBanner"));
    EXPECT_EQ(CCSize(640, 960), view()->getDesignResolutionSize());

    stepSeconds(0.5f, s_dt);
    for (int second = 0; second <= 6; ++second, stepSeconds(1.0f, s_dt)) {
        EXPECT_STREQ(std::to_string(6 - second).c_str(), start->getCountdownLabel()->getStringValue())
            << "at " << second + 0.5f << " s";
        EXPECT_EQ(nullptr, start->getStartButton());
        // Touches on the countdown do nothing.
        tap(320, 480);
    }
    // 7.5 s after entering
    Button* button = start->getStartButton();
    ASSERT_NE(nullptr, button);
    EXPECT_FALSE(start->getCountdownLabel()->isVisible());
    EXPECT_EQ(10, button->getTag());
    EXPECT_FLOAT_EQ(0.6f, button->getScale());
    EXPECT_EQ(ccp(320, 480), screenPosition(button));
    EXPECT_EQ(1u, director()->getSceneCount());

    stepSeconds(3, s_dt); // the countdown stopped for good
    EXPECT_EQ(-1, start->getCountdown());
}

TEST_F(GameStartTest, TheButtonOpensTheLevelAfterTheBestOneClampedToTheList) {
    const int last = aaLevelCount();
    ASSERT_EQ(12, last);
    struct Case {
        const char* name;
        bool stored;
        int best;
        int level;
    };
    const Case cases[] = {
        {"none stored", false, 0, 1},         {"5", true, 5, 6},
        {"last - 1", true, last - 1, last},   {"last", true, last, last},
        {"above last", true, last + 7, last}, {"-1", true, -1, 1},
        {"negative", true, -5, last},         {"largest int", true, INT_MAX, last},
    };
    for (const Case& c : cases) {
        SetUp(); // a fresh engine and data dir per row
        if (c.stored)
            CCUserDefault::sharedUserDefault()->setIntegerForKey("aa_maxlevel", c.best);
        GameStart* start = openStartScreen();
        ASSERT_NE(nullptr, waitForStartButton(start));
        pressStart(start);
        EXPECT_EQ(c.level, openedLevel()) << c.name;
        EXPECT_EQ(2u, director()->getSceneCount()) << c.name << ": the start screen stays below";
        EXPECT_EQ(CCSize(750, 1334), view()->getDesignResolutionSize()) << c.name;
        EXPECT_EQ(10, g_currentGameId);
        TearDown();
    }
    SetUp();
}

// Regression: with no level at all the button used to open a level 0 that does not exist.
TEST_F(GameStartTest, WithNoLevelsTheButtonOpensNothing) {
    buildAALevels({});
    GameStart* start = openStartScreen();
    ASSERT_NE(nullptr, waitForStartButton(start));
    pressStart(start);
    EXPECT_EQ(1u, director()->getSceneCount());
    EXPECT_EQ(0, openedLevel());
}

TEST_F(GameStartTest, ReviewModeOrARatingSkipsTheUnlockPrompt) {
    struct Case {
        int forReview;
        bool rated;
        int unlock;
        bool prompt;
    };
    const Case cases[] = {
        {0, false, 0, false}, {0, false, 1, true},  {0, true, 0, false}, {0, true, 1, false},
        {1, false, 0, false}, {1, false, 1, false}, {1, true, 0, false}, {1, true, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        g_configForReview = c.forReview;
        g_configUnlock = c.unlock;
        CCUserDefault::sharedUserDefault()->setBoolForKey("hasrate100", c.rated);
        GameStart* start = openStartScreen();
        ASSERT_NE(nullptr, waitForStartButton(start));
        pressStart(start);
        const std::string row = "review " + std::to_string(c.forReview) + " rated " +
                                std::to_string(c.rated) + " unlock " + std::to_string(c.unlock);
        EXPECT_EQ(c.prompt, unlockPrompt() != nullptr) << row;
        EXPECT_EQ(c.prompt ? 0 : 1, openedLevel()) << row;
        EXPECT_EQ(10, g_currentGameId) << row;
        TearDown();
    }
    SetUp();
}

TEST_F(GameStartTest, TheUnlockPromptComesBackUntilThePlayerRates) {
    loadLocalizedStrings(kLanguageEnglish); // the prompt's captions
    g_configUnlock = 1;
    GameStart* start = openStartScreen();
    ASSERT_NE(nullptr, waitForStartButton(start));

    pressStart(start);
    MyMessageBox* box = unlockPrompt();
    ASSERT_NE(nullptr, box);
    std::vector<CCNode*> buttons = promptButtons(box);
    ASSERT_EQ(2u, buttons.size());

    // Cancel (with the "rate" switch off) only closes the prompt; the next press shows a new one.
    CCPoint cancel = screenPosition(buttons[1]);
    tap(cancel.x, cancel.y);
    stepFrames(1, s_dt);
    EXPECT_EQ(nullptr, unlockPrompt());
    EXPECT_EQ(0, m_platform.count("openURL"));
    pressStart(start);
    box = unlockPrompt();
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(0, openedLevel());

    // OK opens the review page and records the rating; the next press opens the game.
    CCPoint ok = screenPosition(promptButtons(box)[0]);
    tap(ok.x, ok.y);
    stepFrames(1, s_dt);
    EXPECT_EQ(nullptr, unlockPrompt());
    EXPECT_EQ(1, m_platform.count("openURL"));
    EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey("hasrate100"));
    pressStart(start);
    EXPECT_EQ(1, openedLevel());
}

TEST_F(GameStartTest, OnlyThePressActsAndTwoSimultaneousPressesOpenOneGame) {
    GameStart* start = openStartScreen();
    Button* button = waitForStartButton(start);
    ASSERT_NE(nullptr, button);
    const CCPoint at = screenPosition(button);

    // A touch that starts beside the button and moves onto it does nothing.
    touchDown(0, 40, 40);
    touchMove(0, at.x, at.y);
    touchUp(0, at.x, at.y);
    stepFrames(2, s_dt);
    EXPECT_EQ(1u, director()->getSceneCount());

    touchDown(0, at.x, at.y);
    touchDown(1, at.x + 5, at.y + 5);
    stepFrames(2, s_dt);
    touchUp(0, at.x, at.y);
    touchUp(1, at.x + 5, at.y + 5);
    stepFrames(2, s_dt);
    EXPECT_EQ(2u, director()->getSceneCount());
    EXPECT_EQ(1, openedLevel());
}

TEST_F(GameStartTest, FromLaunchThroughTheFirstLevelsPanelToTheSecondLevel) {
    ASSERT_EQ(&GameStart::scene, s_launchFirstScene) << "the launch runs the start screen first";
    onetap_test::ScopedEnv language("ONETAP_LANGUAGE", "en");
    onetap_test::ScopedEnv noServer("ONETAP_CONFIG_URL", NULL);
    g_firstSceneFactory = s_launchFirstScene;
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    stepFrames(1, s_dt);
    GameStart* start =
        dynamic_cast<GameStart*>(director()->getRunningScene()->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, start);
    ASSERT_NE(nullptr, waitForStartButton(start));
    pressStart(start);

    HelloWorld_AA* level1 = onetap_test::findPinGame();
    ASSERT_NE(nullptr, level1);
    EXPECT_EQ(1, level1->getLevel());
    onetap_test::playPinLevel(*this, level1, 20, 60, s_dt);
    ASSERT_TRUE(level1->isOver());
    ASSERT_TRUE(level1->hasWon());
    stepSeconds(0.6f, s_dt);

    GameOverLayer* panel = NULL;
    CCObject* child = NULL;
    CCARRAY_FOREACH(level1->getChildren(), child) {
        if (GameOverLayer* found = dynamic_cast<GameOverLayer*>(child))
            panel = found;
    }
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(1, CCUserDefault::sharedUserDefault()->getIntegerForKey("aa_maxlevel"));

    // The panel's "next" button (tag 4).
    Widget* next = NULL;
    CCARRAY_FOREACH(panel->getChildren(), child) {
        if (TouchGroup* group = dynamic_cast<TouchGroup*>(child))
            if (Widget* found = group->getWidgetByTag(4))
                next = found;
    }
    ASSERT_NE(nullptr, next);
    const CCPoint at = screenPosition(next);
    tap(at.x, at.y);
    stepFrames(1, s_dt);

    HelloWorld_AA* level2 = onetap_test::findPinGame();
    ASSERT_NE(nullptr, level2);
    EXPECT_EQ(2, level2->getLevel());
    EXPECT_EQ(2u, director()->getSceneCount()) << "the replay replaces the game above the start screen";
    EXPECT_EQ(CCSize(750, 1334), view()->getDesignResolutionSize());
}

} // namespace
