// Row jumpers played headless with several fingers: the band of a touch, the first contact without a
// touch, the jump and its landing, touches in one event, the bands joining on time with their hands,
// the end and the panel, and a game whose run animations are missing.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "games/rowjumpers/HelloWorld2.h"
#include "shell/GameSkeleton.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;

namespace {

const int s_gameId = 3;
const float s_dt = 1.0f / 60;
const float s_standingRadius = 130 - 25 - 98 / 2 * 0.4f; // wheel radius - rim inset - half a runner
// The frame step lowers the speed before it moves the runner, so at 60 frames a second the top of an
// 80-point jump (start speed 533.3) comes half a frame's rise short of 80.
const float s_jumpTop = 80 - 2 * 80 / 0.3f * s_dt / 2;

class RowJumpersTest : public onetap_test::GameFixture {
protected:
    HelloWorld2* start() {
        HelloWorld2* game = startGameAs<HelloWorld2>(s_gameId);
        EXPECT_TRUE(game);
        return game;
    }

    /** One touch event holding a finger at each height (x in the middle), then one lifting them all. */
    void touchTogether(const std::vector<float>& heights) {
        std::vector<int> ids;
        std::vector<float> xs, ys;
        for (size_t i = 0; i < heights.size(); ++i) {
            const CCPoint frame = designToFrame(320, heights[i]);
            ids.push_back(static_cast<int>(i));
            xs.push_back(frame.x);
            ys.push_back(frame.y);
        }
        const int count = static_cast<int>(ids.size());
        view()->handleTouchesBegin(count, ids.data(), xs.data(), ys.data());
        view()->handleTouchesEnd(count, ids.data(), xs.data(), ys.data());
    }

    static float distanceFromCentre(HelloWorld2* game, int band) {
        return ccpDistance(game->getRunner(band)->getPosition(), game->wheelCentre(band));
    }

    /**
     * Plays like a careful player for up to `seconds`: every frame, each active band whose disc is
     * less than 40 degrees ahead of its runner gets a finger, all in one touch event. Returns the
     * seconds at which bands 1 and 2 joined (0 when they did not).
     */
    std::vector<float> playCarefully(HelloWorld2* game, float seconds) {
        std::vector<float> joined(HelloWorld2::kBandCount, 0);
        for (int frame = 1; frame * s_dt <= seconds && !game->isOver(); ++frame) {
            std::vector<float> fingers;
            for (int band = 0; band < 3; ++band) {
                if (!game->isActive(band) || game->isJumping(band) || game->getObstacles(band).empty())
                    continue;
                const CCPoint w = game->wheelCentre(band);
                const CCPoint r = ccpSub(game->getRunner(band)->getPosition(), w);
                const CCPoint o = ccpSub(game->getObstacles(band).front()->getPosition(), w);
                float ahead = CC_RADIANS_TO_DEGREES(atan2f(o.y, o.x) - atan2f(r.y, r.x));
                while (ahead < 0)
                    ahead += 360;
                if (ahead < 40)
                    fingers.push_back(w.y);
            }
            if (!fingers.empty())
                touchTogether(fingers);
            stepFrames(1);
            for (int band = 1; band < 3; ++band)
                if (joined[band] == 0 && game->isActive(band))
                    joined[band] = frame * s_dt;
        }
        return joined;
    }
};

TEST_F(RowJumpersTest, ATouchPicksItsBandByHeightAlone) {
    const struct {
        float y;
        int band;
    } rows[] = {{420, 0}, {420.5f, 1}, {690, 1}, {960, 2}, {961, 3}};
    for (const auto& row : rows) {
        HelloWorld2* game = start();
        ASSERT_TRUE(game);
        touchDown(0, 100, row.y);
        touchUp(0, 100, row.y);
        for (int band = 0; band < HelloWorld2::kBandCount; ++band)
            EXPECT_EQ(band == row.band, game->isJumping(band)) << "y " << row.y << ", band " << band;
    }
    HelloWorld2* game = start();
    touchDown(0, 100, 961);
    stepFrames(30);
    EXPECT_FALSE(game->isActive(3)) << "band 3 never shows";
    EXPECT_FALSE(game->getRunner(3)->isVisible());
}

TEST_F(RowJumpersTest, WithoutATouchTheFirstContactComesAfterAbout1_2SecondsAndScoresOne) {
    HelloWorld2* game = start();
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->getTutorialHand(0)) << "the first run shows band 0's hand";
    int frames = 0;
    ASSERT_TRUE(runUntil(
        [&]() {
            ++frames;
            return game->isOver();
        },
        120));
    EXPECT_NEAR(1.2f, frames * s_dt, 0.1f);
    EXPECT_EQ(1, effectCount("crash.mp3"));

    tap(320, 300);
    EXPECT_EQ(0, effectCount("tap_1.mp3")) << "touches after the end play nothing";
    EXPECT_FALSE(game->isJumping(0));
    stepFrames(58);
    EXPECT_FALSE(panelSeen().shown) << "the panel waits one second";
    ASSERT_TRUE(runUntilPanel(4));
    const onetap_test::PanelSeen seen = panelSeen();
    EXPECT_EQ(s_gameId, seen.gameId);
    EXPECT_FALSE(seen.failed);
    EXPECT_EQ(1, seen.score);
    EXPECT_EQ(1, storedBest(s_gameId));
}

TEST_F(RowJumpersTest, AJumpLifts80PointsTowardsTheCentreAndLandsOnTheRimAfter0_6Seconds) {
    HelloWorld2* game = start();
    ASSERT_TRUE(game);
    EXPECT_NEAR(s_standingRadius, distanceFromCentre(game, 0), 1e-3f);
    tap(320, 300);
    EXPECT_TRUE(game->isJumping(0));
    EXPECT_FALSE(game->getTutorialHand(0)->isVisible()) << "the band's hand goes with its first jump";

    float nearest = 1000;
    int frames = 0;
    while (game->isJumping(0) && frames < 120) {
        stepFrames(1);
        ++frames;
        nearest = std::min(nearest, distanceFromCentre(game, 0));
    }
    EXPECT_NEAR(s_standingRadius - s_jumpTop, nearest, 0.5f) << "80 points towards the centre";
    EXPECT_NEAR(0.6f, frames * s_dt, 2.5f * s_dt);
    EXPECT_NEAR(s_standingRadius, distanceFromCentre(game, 0), 1e-3f) << "back on the rim";
}

TEST_F(RowJumpersTest, OneEventJumpsEachBandItTouchesOnceWithOneSound) {
    HelloWorld2* game = start();
    ASSERT_TRUE(game);
    game->addRow(1);
    touchTogether({300, 600});
    EXPECT_TRUE(game->isJumping(0));
    EXPECT_TRUE(game->isJumping(1));
    EXPECT_EQ(1, effectCount("tap_1.mp3"));

    game = start();
    touchTogether({300, 320});
    EXPECT_TRUE(game->isJumping(0));
    EXPECT_EQ(2, effectCount("tap_1.mp3"));
    float nearest = 1000;
    for (int frame = 0; frame < 40; ++frame) {
        stepFrames(1);
        nearest = std::min(nearest, distanceFromCentre(game, 0));
    }
    EXPECT_NEAR(s_standingRadius - s_jumpTop, nearest, 0.5f) << "two fingers in one band make one jump";
    EXPECT_FALSE(game->isJumping(0));
}

TEST_F(RowJumpersTest, BandsOneAndTwoJoinOnTimeWithTheirHandsOnTheFirstTwoRunsOnly) {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    for (const char* word : {"1intro", "2intro", "3intro"})
        defaults->setIntegerForKey(hintKey(word).c_str(), 1); // this is the second run

    for (int run = 2; run <= 3; ++run) {
        HelloWorld2* game = start();
        ASSERT_TRUE(game);
        const std::vector<float> joined = playCarefully(game, 9.2f);
        ASSERT_FALSE(game->isOver()) << "run " << run << ": a careful player survives";
        EXPECT_NEAR(5.45f, joined[1], 0.06f) << "run " << run;
        EXPECT_NEAR(8.88f, joined[2], 0.09f) << "run " << run;
        EXPECT_FALSE(game->isActive(3));
        EXPECT_EQ(9, game->getScore());
        for (int band = 0; band < 3; ++band) {
            CCSprite* hand = game->getTutorialHand(band);
            EXPECT_EQ(run == 2, hand != NULL) << "run " << run << ", band " << band;
            if (hand && band < 2) {
                EXPECT_FALSE(hand->isVisible()) << "band " << band << " was touched";
            }
        }
    }
    for (const char* word : {"1intro", "2intro", "3intro"})
        EXPECT_EQ(2, defaults->getIntegerForKey(hintKey(word).c_str())) << word;
}

TEST_F(RowJumpersTest, RunnersWithoutTheirAnimationStandStillAndTheGamePlaysToThePanel) {
    for (const char* name : {"run1", "run2", "run3", "run4", "run5", "run6"})
        CCAnimationCache::sharedAnimationCache()->removeAnimationByName(name);
    HelloWorld2* game = start();
    ASSERT_TRUE(game);
    EXPECT_EQ(CCSize(42, 98), game->getRunner(0)->getContentSize());
    EXPECT_TRUE(runUntilPanel(60 * 5));
    EXPECT_EQ(s_gameId, panelSeen().gameId);
}

} // namespace
