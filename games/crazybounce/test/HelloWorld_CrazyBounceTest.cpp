// The heptagon bounce played headless at 640 x 960 with dt 1/64: landings on the matching side score,
// turns take 0.06 s and refuse taps meanwhile, the side changes only when a turn ends, the colour
// steps, the end during a turn, the bounce's shape and the hint that holds the ball.
#include <algorithm>

#include <gtest/gtest.h>

#include "games/crazybounce/HelloWorld_CrazyBounce.h"
#include "shell/GameSkeleton.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;

namespace {

const float s_dt = 1.0f / 64;
const int s_gameId = 7;

class CrazyBounceTest : public onetap_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        setRandomSeedOverride(1);
    }
    void TearDown() override {
        clearRandomSeedOverride();
        GameFixture::TearDown();
    }

    /** A game past its first-run hint: the ball falls from the moment it enters. */
    HelloWorld_CrazyBounce* startBouncing() {
        CCUserDefault::sharedUserDefault()->setIntegerForKey("crazybouncehinthintTimes100", 2);
        HelloWorld_CrazyBounce* game = startGameAs<HelloWorld_CrazyBounce>(s_gameId);
        EXPECT_NE(nullptr, game);
        EXPECT_TRUE(game->isStarted());
        return game;
    }

    void step(int frames = 1) { stepFrames(frames, s_dt); }
    void tapAnywhere() { tap(320, 480); }

    /**
     * Frames until the ball lands, the landing frame included (1: the next frame lands), by the update's
     * own steps: the speed first, then the position; a landing only while falling.
     */
    static int framesToLanding(HelloWorld_CrazyBounce* game, int maxFrames = 200) {
        float velocity = game->getVelocity();
        float y = game->getBall()->getPositionY();
        for (int frame = 1; frame <= maxFrames; ++frame) {
            velocity -= HelloWorld_CrazyBounce::gravity() * s_dt;
            y += velocity * s_dt;
            if (velocity < 0 && y < game->landingY())
                return frame;
        }
        return 0;
    }

    /** Steps to the frame before the next landing; false when none comes. */
    bool runToFrameBeforeLanding(HelloWorld_CrazyBounce* game) {
        const int frames = framesToLanding(game);
        if (frames < 1)
            return false;
        step(frames - 1);
        return true;
    }
};

TEST_F(CrazyBounceTest, WithoutATurnTheFirstLandingScores) {
    HelloWorld_CrazyBounce* game = startBouncing();
    ASSERT_TRUE(runToFrameBeforeLanding(game));
    step();
    EXPECT_EQ(1, game->getScore());
    EXPECT_FALSE(game->isOver());
    EXPECT_EQ(1, effectCount("point.mp3"));
    EXPECT_NE(0, game->getBall()->getTag()) << "a new colour";
    EXPECT_FLOAT_EQ(HelloWorld_CrazyBounce::launchSpeed(), game->getVelocity());
}

TEST_F(CrazyBounceTest, ATapDuringATurnSoundsButDoesNotTurnAgain) {
    HelloWorld_CrazyBounce* game = startBouncing();
    tapAnywhere();
    step();
    tapAnywhere(); // 1/64 s into the 0.06 s turn
    EXPECT_EQ(2, effectCount("tap_1.mp3"));
    EXPECT_EQ(0, game->getSideIndex()) << "the side changes when the turn ends";
    step(4);
    EXPECT_EQ(1, game->getSideIndex());
    EXPECT_NEAR(-360.0f / 7, game->getHeptagon()->getRotation(), 1e-3) << "one turn";
    EXPECT_EQ(0u, game->getHeptagon()->numberOfRunningActions());
}

TEST_F(CrazyBounceTest, SevenTurnsBringTheFirstSideBack) {
    HelloWorld_CrazyBounce* game = startBouncing();
    for (int turn = 1; turn <= 7; ++turn) {
        tapAnywhere();
        step(5); // a turn takes 0.06 s: four frames at 1/64
        EXPECT_EQ(turn % 7, game->getSideIndex()) << "after turn " << turn;
    }
    EXPECT_NEAR(-360, game->getHeptagon()->getRotation(), 1e-3);
    ASSERT_TRUE(runToFrameBeforeLanding(game));
    step();
    EXPECT_EQ(1, game->getScore()) << "the red side is at the bottom again";
}

TEST_F(CrazyBounceTest, ALandingDuringATurnIsJudgedAgainstTheSideBeforeIt) {
    HelloWorld_CrazyBounce* game = startBouncing();
    ASSERT_TRUE(runToFrameBeforeLanding(game));
    tapAnywhere(); // the turn starts in the landing frame and ends four frames later
    step();
    EXPECT_EQ(1, game->getScore()) << "red ball, red side still counted as the bottom";
    EXPECT_FALSE(game->isOver());
    step(4);
    EXPECT_EQ(1, game->getSideIndex());
}

TEST_F(CrazyBounceTest, TheNewColourStepsOneToFiveSidesOn) {
    // randomBetween(1, 5.99) at the bottom, the middle and the top of the generator's range.
    const float steps[] = {1.0f, 1.0f + 4.99f * 16384 / 32767, 5.99f};
    const int offsets[] = {1, 3, 5};
    for (int colour = 0; colour < HelloWorld_CrazyBounce::kSides; ++colour) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ((colour + offsets[i]) % 7, HelloWorld_CrazyBounce::nextColour(colour, steps[i]))
                << "colour " << colour << ", step " << steps[i];
        }
    }
}

TEST_F(CrazyBounceTest, AMissDuringATurnStopsItAndThePanelFollows) {
    HelloWorld_CrazyBounce* game = startBouncing();
    ASSERT_TRUE(runToFrameBeforeLanding(game));
    step();
    ASSERT_EQ(1, game->getScore());
    ASSERT_NE(0, game->getBall()->getTag()) << "the ball no longer matches the red side";

    // A turn started three frames before the landing has run 2/64 s of its 0.06 s when the miss comes.
    const int frames = framesToLanding(game);
    ASSERT_GT(frames, 3);
    step(frames - 3);
    tapAnywhere();
    step(3);
    ASSERT_TRUE(game->isOver());
    const float rotation = game->getHeptagon()->getRotation();
    EXPECT_LT(rotation, 0);
    EXPECT_GT(rotation, -360.0f / 7);
    EXPECT_EQ(0u, game->getHeptagon()->numberOfRunningActions()) << "the turn stops where it is";
    EXPECT_EQ(1, effectCount("die1.mp3"));

    EXPECT_FALSE(game->ccTouchBegan(NULL, NULL)) << "touches are not claimed after the end";
    tapAnywhere();
    step(30);
    EXPECT_EQ(0, game->getSideIndex()) << "the stopped turn never changes the side";
    EXPECT_FLOAT_EQ(rotation, game->getHeptagon()->getRotation());
    EXPECT_FALSE(panelSeen().shown);
    step(2); // 0.5 s = 32 frames after the miss
    const onetap_test::PanelSeen seen = panelSeen();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(s_gameId, seen.gameId);
    EXPECT_FALSE(seen.failed);
    EXPECT_EQ(1, seen.score);
    EXPECT_EQ(1, storedBest(s_gameId));
}

TEST_F(CrazyBounceTest, EveryBounceRisesAbout250PointsOverAbout1Point2Seconds) {
    HelloWorld_CrazyBounce* game = startBouncing();
    ASSERT_TRUE(runToFrameBeforeLanding(game));
    step();
    ASSERT_EQ(1, game->getScore());
    // Keep the sides matching the ball: the test turns the figure to the ball's colour at once.
    const int colour = game->getBall()->getTag();
    for (int turn = 0; turn < colour; ++turn) {
        tapAnywhere();
        step(5);
    }
    ASSERT_EQ(colour, game->getSideIndex());

    // The whole bounce from that landing to the next, turns included.
    int frames = 5 * colour;
    float highest = game->getBall()->getPositionY();
    while (framesToLanding(game) > 1 && frames < 200) {
        step();
        ++frames;
        highest = std::max(highest, game->getBall()->getPositionY());
    }
    EXPECT_NEAR(250, highest - game->landingY(), 20);
    EXPECT_NEAR(1.2f, (frames + 1) * s_dt, 2 * s_dt);
    step();
    EXPECT_EQ(2, game->getScore());
}

TEST_F(CrazyBounceTest, TheHintHoldsTheBallAndTheFirstTouchOnlyStarts) {
    HelloWorld_CrazyBounce* game = startGameAs<HelloWorld_CrazyBounce>(s_gameId);
    ASSERT_NE(nullptr, game);
    ASSERT_NE(nullptr, game->getHintLayer());
    const float startY = game->getBall()->getPositionY();
    step(40);
    EXPECT_FALSE(game->isStarted());
    EXPECT_FLOAT_EQ(startY, game->getBall()->getPositionY());

    CCLayerColor* hint = game->getHintLayer();
    hint->retain();
    tapAnywhere();
    EXPECT_EQ(nullptr, game->getHintLayer());
    EXPECT_EQ(nullptr, hint->getParent()) << "removed";
    hint->release();
    EXPECT_TRUE(game->isStarted());
    EXPECT_EQ(0u, game->getHeptagon()->numberOfRunningActions()) << "the first touch does not turn";
    EXPECT_EQ(0, effectCount("tap_1.mp3"));
    step();
    EXPECT_LT(game->getBall()->getPositionY(), startY);
}

} // namespace
