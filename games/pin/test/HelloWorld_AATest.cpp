// The pin game played headless: timed taps win a level, a collision loses one, the strict touch test,
// the hint, taps after the end, the speed and direction toggles, and the mended shot and win rules.
#include "games/pin/AALevels.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/GameTables.h"
#include "tests/support/HeadlessFixture.h"
#include "games/pin/HelloWorld_AA.h"
#include "games/pin/test/PinGamePlayer.h"

#include <gtest/gtest.h>

#include <cmath>

USING_NS_CC;
using onetap_test::angleBetween;
using onetap_test::pinAngle;

namespace {

const float s_dt = 1.0f / 60;
const float s_ringRadius = 325;

class PinGameTest : public onetap_test::HeadlessFixture {
protected:
    onetap_test::HeadlessOptions options() const override {
        onetap_test::HeadlessOptions options;
        options.frameWidth = options.designWidth = 750;
        options.frameHeight = options.designHeight = 1334;
        return options;
    }

    void SetUp() override {
        HeadlessFixture::SetUp();
        setRandomSeedOverride(1);
        fillGameTables(); // the panel stores the best level under "aa_maxlevel"
        // Level n of the list is line n (levels past the lines are the generated copies).
        buildAALevels({
            "2,3,120,0,0",  // 1: two standing pins, three to shoot
            "0,2,120,0,0",  // 2: an empty circle, two to shoot
            "0,3,120,0,0",  // 3: an empty circle, three to shoot
            "1,1,120,1,0",  // 4: speed toggle
            "1,1,120,0,1",  // 5: direction toggle
            "1,1,120,1,1",  // 6: both toggles
            "1,1,0,0,1",    // 7: no speed, direction toggle on
            "1,1,-120,0,1", // 8: a negative speed turns the other way, direction toggle on
        });
    }
    void TearDown() override {
        buildAALevels({});
        clearRandomSeedOverride();
        HeadlessFixture::TearDown();
    }

    /** Runs a new pin game at level and lets it enter (one frame); the clock starts at 0. */
    HelloWorld_AA* startLevel(int level) {
        CCScene* scene = HelloWorld_AA::scene(12, level);
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        stepFrames(1, s_dt);
        m_frames = 0;
        return onetap_test::findPinGame(scene);
    }

    /** Steps frames until `seconds` have passed since startLevel. */
    void runUntil(float seconds) {
        while (m_frames * s_dt < seconds - 1e-4f) {
            stepFrames(1, s_dt);
            ++m_frames;
        }
    }

    void tapScreen() { tap(375, 667); }

    /** The result panels on the game layer; the last one found in *panel when asked. */
    int panelCount(HelloWorld_AA* game, GameOverLayer** panel = NULL) {
        int panels = 0;
        CCObject* child = NULL;
        CCARRAY_FOREACH(game->getChildren(), child) {
            if (GameOverLayer* found = dynamic_cast<GameOverLayer*>(child)) {
                EXPECT_EQ(100, found->getZOrder());
                ++panels;
                if (panel)
                    *panel = found;
            }
        }
        return panels;
    }

    /** Turning speed in degrees per second of the first standing pin over the next frame. */
    float measuredSpeed(HelloWorld_AA* game) {
        const float before = pinAngle(game->getPins().front()->getPosition());
        stepFrames(1, s_dt);
        ++m_frames;
        float turned = pinAngle(game->getPins().front()->getPosition()) - before;
        if (turned > 180)
            turned -= 360;
        if (turned < -180)
            turned += 360;
        return turned / s_dt;
    }

    int m_frames = 0; // frames since startLevel
};

TEST_F(PinGameTest, TimedTapsWinTheLevelAndThePanelShowsTheLevel) {
    HelloWorld_AA* game = startLevel(1);
    ASSERT_NE(nullptr, game);
    ASSERT_EQ(2u, game->getPins().size());
    ASSERT_EQ(3u, game->getQueue().size());

    // Each shot lands at least 24 degrees from every standing pin (the circle turns 120 deg/s).
    for (float tapTime : {0.75f, 1.25f, 1.75f}) {
        runUntil(tapTime);
        tapScreen();
    }
    runUntil(2.0f);
    EXPECT_TRUE(game->isOver());
    EXPECT_TRUE(game->hasWon());
    EXPECT_EQ(5u, game->getPins().size());
    EXPECT_EQ(0, panelCount(game)) << "the panel waits 0.5 s";

    runUntil(2.5f);
    GameOverLayer* panel = NULL;
    ASSERT_EQ(1, panelCount(game, &panel));
    EXPECT_EQ(12, panel->getGameId());
    EXPECT_FALSE(panel->isFailed());
    EXPECT_EQ(1, panel->getScore());
    EXPECT_EQ(1, CCUserDefault::sharedUserDefault()->getIntegerForKey("aa_maxlevel"))
        << "a won level is the best level";
}

TEST_F(PinGameTest, APinLandingOnAStandingPinLosesTheLevel) {
    HelloWorld_AA* game = startLevel(1);
    // The pin standing at the top reaches the bottom after 1.5 s: land the shot right on it.
    runUntil(1.5f - 0.05f - 2 * s_dt);
    tapScreen();
    runUntil(1.7f);
    EXPECT_TRUE(game->isOver());
    EXPECT_FALSE(game->hasWon());
    EXPECT_EQ(2u, game->getQueue().size()) << "lost with pins still queued";
    runUntil(2.3f);
    GameOverLayer* panel = NULL;
    ASSERT_EQ(1, panelCount(game, &panel));
    EXPECT_TRUE(panel->isFailed());
    EXPECT_EQ(0, CCUserDefault::sharedUserDefault()->getIntegerForKey("aa_maxlevel"))
        << "a loss stores nothing";
}

TEST_F(PinGameTest, PinsTouchOnlyCloserThanOneDiameter) {
    struct Case {
        CCPoint a, b;
        bool touch;
    };
    const Case cases[] = {
        {ccp(0, -325), ccp(0, -325), true},    // same place
        {ccp(0, 0), ccp(49.99f, 0), true},     // just inside one diameter (50)
        {ccp(0, 0), ccp(50, 0), false},        // exactly one diameter
        {ccp(0, 0), ccp(30, 40), false},       // exactly one diameter, diagonal
        {ccp(10, 10), ccp(10, 60.01f), false}, // just outside
    };
    startLevel(1); // the pin radius comes from the pin image (50 wide)
    for (const Case& c : cases) {
        EXPECT_EQ(c.touch, HelloWorld_AA::pinsTouch(c.a, c.b))
            << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
        EXPECT_EQ(c.touch, HelloWorld_AA::pinsTouch(c.b, c.a));
    }
}

TEST_F(PinGameTest, ATapDuringTheHintRemovesItAndShoots) {
    HelloWorld_AA* game = startLevel(1);
    CCLayerColor* hint = game->getHintLayer();
    ASSERT_NE(nullptr, hint);
    EXPECT_EQ(game, hint->getParent());
    EXPECT_EQ(20, hint->getZOrder());

    tapScreen();
    EXPECT_EQ(nullptr, game->getHintLayer());
    EXPECT_FALSE(game->getChildren()->containsObject(hint));
    EXPECT_EQ(2u, game->getQueue().size());
    EXPECT_EQ(1, game->getPinsInFlight());
}

TEST_F(PinGameTest, TheHintShowsOnTheFirstTwoRunsOnly) {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    for (int run = 1; run <= 3; ++run) {
        // A run that ends before any touch still counts.
        HelloWorld_AA* game = startLevel(1);
        EXPECT_EQ(run <= 2, game->getHintLayer() != nullptr) << "run " << run;
        EXPECT_EQ(std::min(run, 2), defaults->getIntegerForKey("aaintro11hintTimes100")) << "run " << run;
    }
}

TEST_F(PinGameTest, TapsAfterTheEndChangeNothingButAPinInFlightStillSticks) {
    HelloWorld_AA* game = startLevel(1);
    runUntil(1.5f - 0.05f - 2 * s_dt);
    tapScreen(); // lands on the standing pin
    runUntil(1.5f - 0.05f - s_dt);
    tapScreen(); // in flight when the level ends
    runUntil(1.7f);
    ASSERT_TRUE(game->isOver());
    EXPECT_FALSE(game->hasWon()) << "the late pin changes no result";
    EXPECT_EQ(4u, game->getPins().size()) << "both shot pins stick";
    EXPECT_EQ(1u, game->getQueue().size());

    for (int i = 0; i < 3; ++i) {
        tapScreen();
        runUntil(1.8f + 0.2f * i);
    }
    EXPECT_EQ(1u, game->getQueue().size());
    EXPECT_EQ(0, game->getPinsInFlight());
    runUntil(3.0f);
    EXPECT_EQ(1, panelCount(game));
    // Stopped turning for good.
    const CCPoint first = game->getPins().front()->getPosition();
    runUntil(3.5f);
    EXPECT_EQ(first, game->getPins().front()->getPosition());
}

// Regression: the first of two quick shots used to win at once, so the second could never lose.
TEST_F(PinGameTest, TwoQuickTapsOnTheLastPinsLoseWhenThoseTouch) {
    HelloWorld_AA* game = startLevel(2);
    runUntil(0.5f);
    tapScreen();
    runUntil(0.5f + s_dt);
    tapScreen(); // lands 2 degrees behind the first
    runUntil(1.0f);
    ASSERT_TRUE(game->isOver());
    EXPECT_FALSE(game->hasWon());
    EXPECT_EQ(2u, game->getPins().size());
}

// Regression: a pin shot while the queue still slid up kept its slide and overshot the ring.
TEST_F(PinGameTest, APinShotWhileTheQueueSlidesLandsExactlyOnTheRing) {
    HelloWorld_AA* game = startLevel(3);
    runUntil(0.5f);
    tapScreen();
    runUntil(0.5f + 2 * s_dt); // the queue is a fifth of its way up
    tapScreen();
    runUntil(1.5f);
    ASSERT_EQ(2u, game->getPins().size());
    for (CCSprite* pin : game->getPins())
        EXPECT_NEAR(s_ringRadius, ccpLength(pin->getPosition()), 1e-3f);
    ASSERT_EQ(1u, game->getQueue().size());
    EXPECT_EQ(ccp(0, -445), game->getQueue().front()->getPosition());
    EXPECT_FALSE(game->hasWon()) << "the second pin lands 4 degrees behind the first";
}

TEST_F(PinGameTest, TogglesHalveTheSpeedEveryTwoSecondsAndReverseEvery6Point3) {
    struct Sample {
        float time;
        float degreesPerSecond;
    };
    struct Case {
        int level;
        std::vector<Sample> samples;
    };
    const Case cases[] = {
        {4, {{1, 120}, {3, 60}, {5, 120}, {7, 60}}},
        {5, {{1, 120}, {6.1f, 120}, {6.5f, -120}, {12.4f, -120}, {12.8f, 120}}},
        {6, {{1, 120}, {3, 60}, {6.1f, 60}, {6.5f, -60}, {8.5f, -120}, {12.8f, 120}}},
        {8, {{1, -120}, {6.1f, -120}, {6.5f, 120}, {12.4f, 120}, {12.8f, -120}}},
    };
    for (const Case& c : cases) {
        HelloWorld_AA* game = startLevel(c.level);
        for (const Sample& sample : c.samples) {
            runUntil(sample.time);
            EXPECT_NEAR(sample.degreesPerSecond, measuredSpeed(game), 0.5f)
                << "level " << c.level << " at " << sample.time << " s";
        }
    }
}

TEST_F(PinGameTest, NoSpeedWithTheDirectionToggleNeverReverses) {
    HelloWorld_AA* game = startLevel(7);
    runUntil(20);
    EXPECT_FALSE(game->isReversed());
}

TEST_F(PinGameTest, ACarefulPlayerWinsAShippedSizeLevel) {
    buildAALevels({"4,12,90,0,0"});
    HelloWorld_AA* game = startLevel(1);
    EXPECT_EQ(12, onetap_test::playPinLevel(*this, game, 14, 60));
    EXPECT_TRUE(game->isOver());
    EXPECT_TRUE(game->hasWon());
}

} // namespace
