// The worm across logs played headless: the log thickness draw, the hint and start taps, taps in time,
// early, late and during the catch-up, logs retiring, the skin rule, the zoom onto the head and the
// rest shape after many good taps.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "games/wormel/HelloWorld_Wormel.h"
#include "shell/Config.h"
#include "shell/GameSkeleton.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const int s_gameId = 19;
const float s_dt = 1.0f / 60;

class WormGameTest : public onetap_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        setRandomSeedOverride(1);
        m_savedUnlock = g_configUnlock;
        g_configUnlock = 0;
    }
    void TearDown() override {
        g_configUnlock = m_savedUnlock;
        clearRandomSeedOverride();
        GameFixture::TearDown();
    }

    /** A game past its hint and its start tap: the worm bends from the next frame. */
    HelloWorld_Wormel* started() {
        CCUserDefault::sharedUserDefault()->setIntegerForKey(hintKey("wormel2").c_str(), 2);
        HelloWorld_Wormel* game = startGameAs<HelloWorld_Wormel>(s_gameId);
        if (game)
            tapScreen();
        return game;
    }

    void tapScreen() { tap(320, 480); }

    /** Steps until the head is inside the aimed log's reach (the frame a careful player taps). */
    bool runUntilOverLog(HelloWorld_Wormel* game) {
        return runUntil([game]() { return game->isOver() || game->distanceToAimedLog() < game->reach(); },
                        600) &&
               !game->isOver();
    }

    static float restSpan(HelloWorld_Wormel* game) {
        const std::vector<CCSprite*>& segments = game->getWorm()->getSegments();
        return segments.back()->getRotation() - segments.front()->getRotation();
    }

    int m_savedUnlock = 0;
};

TEST(WormLogThickness, DrawSplitsAtHalfAndFourFifths) {
    const struct {
        double r;
        float thickness;
    } cases[] = {{0.49, 40}, {0.5, 30}, {0.79, 30}, {0.8, 20}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.thickness, HelloWorld_Wormel::logThicknessFor(c.r)) << c.r;
}

TEST_F(WormGameTest, HintTapOnlyHidesItAndTheNextTapOnlyStarts) {
    HelloWorld_Wormel* game = startGameAs<HelloWorld_Wormel>(s_gameId);
    ASSERT_NE(nullptr, game);
    ASSERT_NE(nullptr, game->getHintLayer());
    EXPECT_FALSE(game->getScoreLabel()->isVisible());
    ASSERT_EQ(2u, game->getLogs().size());
    EXPECT_FLOAT_EQ(40, game->getLogs()[0]->getContentSize().width); // the first log is 40 thick ...
    EXPECT_FLOAT_EQ(90, game->getLogs()[0]->getRotation());          // ... a quarter turn on

    tapScreen();
    EXPECT_FALSE(game->getHintLayer()->isVisible());
    EXPECT_FALSE(game->isStarted());

    tapScreen();
    EXPECT_TRUE(game->isStarted());
    EXPECT_EQ(0, game->getScore());
    EXPECT_FALSE(game->isOver());
    EXPECT_TRUE(game->getScoreLabel()->isVisible());
    EXPECT_STREQ("0", dynamic_cast<CCLabelProtocol*>(game->getScoreLabel())->getString());
}

TEST_F(WormGameTest, TapOverTheLogScoresAndTheTailCatchesUp) {
    HelloWorld_Wormel* game = started();
    ASSERT_NE(nullptr, game);
    CCScale9Sprite* startLog = game->getStartLog();
    ASSERT_TRUE(runUntilOverLog(game));

    tapScreen();
    EXPECT_EQ(1, game->getScore());
    EXPECT_EQ(HelloWorld_Wormel::kUnbending, game->getPhase());
    EXPECT_EQ(3u, game->getLogs().size()); // score + 2: a third log slides out

    // While the tail catches up a tap is not claimed and changes nothing.
    EXPECT_FALSE(game->ccTouchBegan(NULL, NULL));
    tapScreen();
    EXPECT_EQ(1, game->getScore());
    EXPECT_EQ(3u, game->getLogs().size());

    // The log left behind slides back into the centre and leaves the world 0.5 s later.
    EXPECT_EQ(game->getWorld(), startLog->getParent());
    stepSeconds(0.5f + s_dt);
    EXPECT_FALSE(game->getWorld()->getChildren()->containsObject(startLog));
}

TEST_F(WormGameTest, TapTooEarlyOrNoTapAtAllMakesTheWormFall) {
    // Too early: 0.1 s before the head is over the log.
    {
        HelloWorld_Wormel* game = started();
        ASSERT_NE(nullptr, game);
        int frames = 0;
        ASSERT_TRUE(runUntil(
            [&]() {
                ++frames;
                return game->distanceToAimedLog() < game->reach();
            },
            600));
        game = started(); // the same seed: the same game, tapped 6 frames earlier
        stepFrames(frames - 6);
        ASSERT_GT(game->distanceToAimedLog(), game->reach() + 0.8f);
        tapScreen();
        EXPECT_TRUE(game->isOver());
        EXPECT_EQ(0, game->getScore());
        ASSERT_TRUE(runUntilPanel(90));
        const onetap_test::PanelSeen seen = panelSeen();
        EXPECT_EQ(s_gameId, seen.gameId);
        EXPECT_FALSE(seen.failed);
        EXPECT_EQ(0, seen.score);
    }
    // No tap: the worm falls once the head is past the log by more than reach + 2, not before.
    {
        HelloWorld_Wormel* game = started();
        ASSERT_NE(nullptr, game);
        bool passedLog = false;
        float excess = 0;       // distance beyond reach, as the last frame step saw it
        float excessBefore = 0; // ... and as the step before it saw it
        ASSERT_TRUE(runUntil(
            [&]() {
                if (!game->isOver()) {
                    excessBefore = excess;
                    excess = game->distanceToAimedLog() - game->reach();
                    passedLog = passedLog || excess < 0;
                }
                return game->isOver();
            },
            600));
        EXPECT_TRUE(passedLog); // approaching it from far away did not end the game
        EXPECT_LE(excessBefore, 2.0f);
        EXPECT_GT(excess, 2.0f);
        EXPECT_EQ(0, game->getScore());
    }
}

TEST_F(WormGameTest, FallZoomsTheWorldOntoTheHeadInOneSecond) {
    HelloWorld_Wormel* game = started();
    ASSERT_NE(nullptr, game);
    stepFrames(10);
    tapScreen(); // far too early
    ASSERT_TRUE(game->isOver());
    const CCPoint head = game->headPosition();
    stepSeconds(1.0f + s_dt); // the zoom's first step is the frame after the tap
    const CCPoint onScreen = game->getWorld()->convertToWorldSpace(head);
    const CCPoint centre =
        ccpAdd(director()->getVisibleOrigin(),
               ccp(director()->getVisibleSize().width / 2, director()->getVisibleSize().height / 2));
    EXPECT_NEAR(centre.x, onScreen.x, 0.5f);
    EXPECT_NEAR(centre.y, onScreen.y, 0.5f);
    EXPECT_FLOAT_EQ(3, game->getWorld()->getScale());
    EXPECT_EQ(nullptr, panel()); // 1.3 s after the end
    EXPECT_TRUE(runUntilPanel(30));
}

TEST_F(WormGameTest, ManyGoodTapsKeepScoringAndRestoreTheRestShape) {
    HelloWorld_Wormel* game = started();
    ASSERT_NE(nullptr, game);
    EXPECT_NEAR(22, restSpan(game), 1e-3f);
    for (int point = 1; point <= 15; ++point) {
        ASSERT_TRUE(runUntilOverLog(game)) << "point " << point;
        tapScreen();
        ASSERT_EQ(point, game->getScore());
        ASSERT_EQ(static_cast<size_t>(point + 2), game->getLogs().size());
        ASSERT_TRUE(runUntil([game]() { return game->getPhase() == HelloWorld_Wormel::kBending; }, 600));
        const float span = restSpan(game);
        EXPECT_GE(span, 20) << "point " << point;
        EXPECT_LT(span, 22) << "point " << point;
    }
    EXPECT_FALSE(game->isOver());
}

TEST_F(WormGameTest, UnlockFlagWithoutRatingGivesTheFirstSkin) {
    struct Case {
        int unlock;
        bool rated;
        bool onlyFirst;
    };
    const Case cases[] = {{1, false, true}, {1, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        g_configUnlock = c.unlock;
        CCUserDefault::sharedUserDefault()->setBoolForKey(g_keyHasRate, c.rated);
        bool otherSkin = false;
        for (unsigned int seed = 1; seed <= 12; ++seed) {
            setRandomSeedOverride(seed);
            HelloWorld_Wormel* game = startGameAs<HelloWorld_Wormel>(s_gameId);
            ASSERT_NE(nullptr, game);
            otherSkin = otherSkin || game->getWorm()->getSkin() != 0;
            EXPECT_GE(game->getWorm()->getSkin(), 0);
            EXPECT_LE(game->getWorm()->getSkin(), 5);
        }
        EXPECT_EQ(!c.onlyFirst, otherSkin) << "unlock " << c.unlock << " rated " << c.rated;
    }
}

} // namespace
