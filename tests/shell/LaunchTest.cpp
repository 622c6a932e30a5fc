// A headless launch of the game side: the dictionary of the device language, the shipped level
// list, the tables by game id, the first scene, and a configuration reply served on loopback.
#include "games/chopla/HelloWorld_Chopla.h"
#include "games/pin/AALevels.h"
#include "games/propnel/PropnelResources.h"
#include "games/GameList.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/GameRegistry.h"
#include "shell/GameStart.h"
#include "shell/GameTables.h"
#include "tests/support/HeadlessFixture.h"
#include "shell/Localization.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Holds the scene the factory last made, so tests can compare it with the running scene. TearDown
// nulls it.
CCScene* s_firstScene = NULL;

// SetUp installs this as the first-scene factory, so a launch runs an empty scene instead of the
// start screen.
CCScene* makeFirstScene() {
    s_firstScene = CCScene::create();
    return s_firstScene;
}

// A game of another design size, as a run that opens on it makes it.
CCScene* s_openingScene = NULL;

// The design resolution is changed before the scene is built, so going home has to put the
// launch's 640x960 back.
CCScene* makeOpeningGame() {
    applyDesignResolution(750, 1334, kResolutionNoBorder);
    s_openingScene = CCScene::create();
    s_openingScene->addChild(CCLayer::create());
    return s_openingScene;
}

// The text of key in a shipped dictionary, read independently of the code under test.
std::string shippedText(const char* file, const char* key) {
    // Yields an empty string when the file can't be read, and the callers' ASSERT_NE("") keeps two
    // empty texts from comparing equal.
    CCDictionary* strings = CCDictionary::createWithContentsOfFile(file);
    return strings ? strings->valueForKey(key)->getCString() : "";
}

int shippedLevelLines() {
    // Counts the entries of the file's "levels" array, or 0 when the file or key is missing, which
    // makes ASSERT_GE(fileLevels, 50) fail.
    CCDictionary* file = CCDictionary::createWithContentsOfFile("aalevels.plist");
    CCArray* levels = file ? dynamic_cast<CCArray*>(file->objectForKey("levels")) : NULL;
    return levels ? static_cast<int>(levels->count()) : 0;
}

class LaunchTest : public onetap_test::HeadlessFixture {
protected:
    // A design resolution other than the launch's, so the launch has to set its own.
    onetap_test::HeadlessOptions options() const override {
        onetap_test::HeadlessOptions options;
        options.designWidth = 320;
        options.designHeight = 480;
        options.policy = kResolutionShowAll;
        return options;
    }

    void SetUp() override {
        HeadlessFixture::SetUp();
        registerAllGames();
        resetConfigToDefaults();
        g_isWorkTime = 0;
        m_savedFirstSceneFactory = g_firstSceneFactory;
        g_firstSceneFactory = &makeFirstScene;
        // adtimes is 3 because waitForReply treats g_configAdTimes reaching 3 as the sign that
        // this reply was applied.
        m_server.setReply("/qelnavo9.php", 200,
                          R"({"rate":1,"unlock":0,"adtimes":3,"admob":1,"cb":1,"maxver":10,"maxunlock":1,)"
                          R"("maxunlock_zh":0,"recommendappid":"1234567","recommendappname":"Other"})");
    }
    void TearDown() override {
        // The pending configuration request retains the application object as its reply
        // target, so the client goes first and the application after it.
        CCHttpClient::destroyInstance();
        m_app.reset();
        // GameStartTest captures g_firstSceneFactory during static initialisation and compares it
        // with GameStart::scene, so the saved value must be put back.
        g_firstSceneFactory = m_savedFirstSceneFactory;
        g_openingSceneFactory = NULL;
        s_firstScene = NULL;
        s_openingScene = NULL;
        buildAALevels({});
        CC_SAFE_RELEASE_NULL(g_localizedStrings);
        resetConfigToDefaults();
        g_configUrl.clear();
        HeadlessFixture::TearDown();
    }

    // Steps frames until the configuration reply has changed g_configAdTimes (giving up after 20 s at least).
    bool waitForReply() {
        // 4000 frames with a 5 ms sleep each is at least 20 s. The sleep gives the HTTP client's
        // thread time, and each frame lets the director deliver the reply on the main thread.
        for (int i = 0; i < 4000 && g_configAdTimes != 3; ++i) {
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return g_configAdTimes == 3;
    }

    AppDelegate& makeApp() {
        // The application is owned here so TearDown can destroy it after the HTTP client.
        m_app.reset(new AppDelegate);
        return *m_app;
    }

    std::unique_ptr<AppDelegate> m_app;
    onetap_test::LoopbackHttpServer m_server;
    // Members initialise in declaration order, so m_server already exists when its URL is put into
    // the environment for the launch's configuration request.
    onetap_test::ScopedEnv m_configUrl{"ONETAP_CONFIG_URL", m_server.url("").c_str()};
    FirstSceneFactory m_savedFirstSceneFactory = NULL;
};

TEST_F(LaunchTest, EnglishDeviceStartsTheGameSide) {
    onetap_test::ScopedEnv language("ONETAP_LANGUAGE", "en");
    AppDelegate& app = makeApp();
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    EXPECT_EQ(view(), director()->getOpenGLView());
    EXPECT_EQ(CCSize(640, 960), view()->getDesignResolutionSize());
    EXPECT_EQ(kResolutionNoBorder, view()->getResolutionPolicy());
    EXPECT_DOUBLE_EQ(1.0 / 60, director()->getAnimationInterval());

    const std::string appName = shippedText("localstr.plist", "appname");
    ASSERT_NE("", appName);
    EXPECT_EQ(appName, localizedString("appname"));
    EXPECT_STREQ("", localizedString("no-such-key"));

    const int fileLevels = shippedLevelLines();
    ASSERT_GE(fileLevels, 50);
    // The launch adds 150 levels after the file's own, and the last of them runs at speed 200.
    EXPECT_EQ(fileLevels + 150, aaLevelCount());
    EXPECT_FLOAT_EQ(200, aaLevelAt(aaLevelCount())->m_speed);

    // The tables are indexed by game id, with null entries for ids that have no max-level key or
    // leaderboard.
    EXPECT_STREQ("aa_maxlevel", g_maxLevelKeys[12]);
    EXPECT_STREQ("Quenby_aa_Score5", g_leaderboardIds[12]);
    EXPECT_STREQ("Quenby_tessarin_Score5", g_leaderboardIds[36]);
    for (int id : {0, 31, 35, 37, 99}) {
        EXPECT_EQ(nullptr, g_maxLevelKeys[id]) << id;
        EXPECT_EQ(nullptr, g_leaderboardIds[id]) << id;
    }

    // Waiting steps frames, so by the time the reply is applied the first scene is running.
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ(s_firstScene, director()->getRunningScene());
    EXPECT_EQ(1, m_server.requestCount("/qelnavo9.php"));
    EXPECT_EQ(1, g_configRate);
    EXPECT_EQ(1, g_configCb);
    // On a non-Chinese device maxunlock (1) is used. The next test sees maxunlock_zh (0) on a
    // Chinese one.
    EXPECT_EQ(1, g_configUnlock) << "maxver equals the build: maxunlock decides";
    EXPECT_EQ("1234567", g_recommendAppIds[0]);
}

TEST_F(LaunchTest, ChineseDeviceReadsTheChineseDictionaryAndMaxima) {
    // A locale with region and encoding still counts as Chinese.
    onetap_test::ScopedEnv language("ONETAP_LANGUAGE", "zh_CN.UTF-8");
    AppDelegate& app = makeApp();
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    const std::string appName = shippedText("localstr_ch_s.plist", "appname");
    ASSERT_NE("", appName);
    EXPECT_NE(shippedText("localstr.plist", "appname"), appName);
    EXPECT_EQ(appName, localizedString("appname"));

    ASSERT_TRUE(waitForReply());
    EXPECT_EQ(0, g_configUnlock) << "maxunlock_zh decides on a Chinese device";
}

TEST_F(LaunchTest, BackgroundStopsAndForegroundRestartsTheFrameLoop) {
    AppDelegate& app = makeApp();
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    stepFrames(2);
    // Total frames must not move while in the background and must grow by exactly one after the
    // return.
    const unsigned int frames = director()->getTotalFrames();

    app.applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    stepFrames(5);
    EXPECT_EQ(frames, director()->getTotalFrames());

    app.applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    stepFrames(1);
    EXPECT_EQ(frames + 1, director()->getTotalFrames());
    EXPECT_EQ(s_firstScene, director()->getRunningScene());
}

TEST_F(LaunchTest, WithoutAFirstSceneTheLaunchEndsAfterThePreloads) {
    g_firstSceneFactory = NULL;
    AppDelegate& app = makeApp();
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // Levels are loaded even though no scene is ever run.
    EXPECT_GT(aaLevelCount(), 0);
    EXPECT_EQ(nullptr, director()->getRunningScene());
    EXPECT_EQ(0u, director()->getSceneCount());
}

// A run that opens on a game: the start screen waits below it and is made when the game goes home,
// as at launch (the launch's design resolution, the countdown from its start).
TEST_F(LaunchTest, AnOpeningGameGoesHomeToAStartScreenMadeAsAtLaunch) {
    g_firstSceneFactory = &GameStart::scene;
    g_openingSceneFactory = &makeOpeningGame;
    AppDelegate& app = makeApp();
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    stepSeconds(10);
    EXPECT_EQ(s_openingScene, director()->getRunningScene());
    // The start screen lies below the opening game, which sets its own 750x1334 design size.
    EXPECT_EQ(2u, director()->getSceneCount());
    EXPECT_EQ(CCSize(750, 1334), view()->getDesignResolutionSize());

    director()->popScene();
    stepFrames(1);
    CCScene* home = director()->getRunningScene();
    ASSERT_TRUE(home && home->getChildrenCount() == 1);
    GameStart* start = dynamic_cast<GameStart*>(home->getChildren()->objectAtIndex(0));
    ASSERT_TRUE(start);
    EXPECT_EQ(CCSize(640, 960), view()->getDesignResolutionSize());
    EXPECT_EQ(CCPoint(320, 480), start->getCountdownLabel()->getPosition());
    // After the 10 s already stepped, the countdown still reads 6, because it starts when the
    // screen is entered, not when it was made.
    EXPECT_EQ(6, start->getCountdown()) << "the countdown starts when the start screen is shown";
    stepSeconds(7.5f);
    EXPECT_TRUE(start->getStartButton());
}

TEST_F(LaunchTest, AGamesAtlasAndAnimationSheetAreReadWhenTheGameOpensNotAtLaunch) {
    AppDelegate& app = makeApp();
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    CCAnimationCache* animations = CCAnimationCache::sharedAnimationCache();
    EXPECT_EQ(nullptr, g_resTexture) << "the swing flyer's atlas";
    for (const char* name : {"run1", "attack", "bird1"})
        EXPECT_EQ(nullptr, animations->animationByName(name)) << name;

    // Opening the game loads only its own sheets. Another game's animations and the swing flyer's
    // atlas stay unloaded until that game opens.
    ASSERT_TRUE(startGameScene(kChoplaGameId, 0));
    EXPECT_NE(nullptr, animations->animationByName("attack"));
    EXPECT_NE(nullptr, CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("hanzoidle01.png"));
    EXPECT_EQ(nullptr, animations->animationByName("run1")) << "another game's sheet";
    EXPECT_EQ(nullptr, g_resTexture);

    ASSERT_TRUE(startGameScene(kSwingFlyerGameId, 0));
    EXPECT_NE(nullptr, g_resTexture);
}

} // namespace
