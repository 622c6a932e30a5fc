// The three-ball turner played headless at 640 x 960 with dt 1/64: turning by the newest held touch
// (a cancelled touch lets go), the spawn rhythm, the pattern rule, the score clock and its difficulty
// steps, the hit test in the block's frame, the end and the panel, block removal and the hint.
#include <cstdlib>

#include <gtest/gtest.h>

#include "games/duet/HelloWorld_Duet.h"
#include "shell/GameSkeleton.h"
#include "shell/Helpers.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;

namespace {

// Time steps of 1/64 make 64 updates sum to exactly one second, which the score and panel timings
// below count on.
const float s_dt = 1.0f / 64; // exact in binary, so fall distances and the score clock add up exactly
// The circle turns 300 degrees a second, so one update turns it 300 / 64 = 4.6875 degrees,
// positive for clockwise as cocos2d rotations are.
const float s_turnPerFrame = 300 * s_dt;
// Half the 640-wide design screen; a touch at exactly this x counts as the right half.
const float s_centerX = 320;
const float s_left = 100, s_right = 540, s_touchY = 500;

// Seeds the random generator with 1 in SetUp and clears that seed in TearDown before the base
// fixture's own teardown, so every test draws the same patterns.
class DuetTest : public onetap_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        setRandomSeedOverride(1);
    }
    void TearDown() override {
        clearRandomSeedOverride();
        GameFixture::TearDown();
    }

    HelloWorld_Duet* startDuet() {
        // EXPECT_NE rather than ASSERT_NE, because gtest's ASSERT macros only compile in functions
        // returning void.
        HelloWorld_Duet* game = startGameAs<HelloWorld_Duet>(9);
        EXPECT_NE(nullptr, game);
        return game;
    }

    /** Starts play with a tap that leaves nothing held; the balls are moved out of every block's way. */
    HelloWorld_Duet* startClearOfBlocks() {
        HelloWorld_Duet* game = startDuet();
        // Moves the pivot so far off screen that no block can reach a ball, letting a game run as
        // long as a test needs; the end-of-game test moves it back.
        game->getPivot()->setPosition(ccp(-5000, -5000));
        // A tap presses and releases, so the game starts with no touch held and the circle does
        // not turn.
        tap(s_left, s_touchY);
        return game;
    }

    void step(int frames = 1) { stepFrames(frames, s_dt); }

    /** How far the circle turns over the next frame, clockwise positive. */
    float turnOverOneFrame(HelloWorld_Duet* game) {
        // Over one update the difference is +4.6875 while a right touch is newest, -4.6875 for a
        // left one and 0 with nothing held.
        const float before = game->getPivot()->getRotation();
        step();
        return game->getPivot()->getRotation() - before;
    }
};

TEST_F(DuetTest, TheNewestHeldTouchDecidesTheTurn) {
    HelloWorld_Duet* game = startClearOfBlocks();
    EXPECT_TRUE(game->isStarted());
    EXPECT_FLOAT_EQ(0, turnOverOneFrame(game)) << "nothing held";

    touchDown(0, s_left, s_touchY);
    EXPECT_FLOAT_EQ(-s_turnPerFrame, turnOverOneFrame(game)) << "left half: counter-clockwise";
    // Touch 0 is still held here, so this shows the newer touch overriding it.
    touchDown(1, s_right, s_touchY);
    EXPECT_FLOAT_EQ(s_turnPerFrame, turnOverOneFrame(game)) << "the newer right touch decides";
    touchUp(1, s_right, s_touchY);
    EXPECT_FLOAT_EQ(-s_turnPerFrame, turnOverOneFrame(game)) << "back to the older left touch";
    touchUp(0, s_left, s_touchY);
    EXPECT_FLOAT_EQ(0, turnOverOneFrame(game));

    touchDown(0, s_centerX, s_touchY);
    EXPECT_FLOAT_EQ(s_turnPerFrame, turnOverOneFrame(game)) << "the centre line counts as the right half";
    touchUp(0, s_centerX, s_touchY);
}

TEST_F(DuetTest, ACancelledTouchLetsGoAndItsIdCanBeHeldAgain) {
    HelloWorld_Duet* game = startClearOfBlocks();
    touchDown(0, s_left, s_touchY);
    step();
    touchCancel(0, s_left, s_touchY);
    EXPECT_TRUE(game->getTouchIds().empty());
    EXPECT_EQ(HelloWorld_Duet::kNoTurn, game->turnDirection());
    EXPECT_FLOAT_EQ(0, turnOverOneFrame(game)) << "no turning on with nothing held";

    // Id 0 is reused after its cancel; a leftover entry would make two ids held and could keep the
    // old left side deciding.
    touchDown(0, s_right, s_touchY);
    ASSERT_EQ(1u, game->getTouchIds().size()) << "no stale entry beside the new one";
    EXPECT_FLOAT_EQ(s_turnPerFrame, turnOverOneFrame(game));
    touchUp(0, s_right, s_touchY);
    EXPECT_TRUE(game->getTouchIds().empty());
    EXPECT_FLOAT_EQ(0, turnOverOneFrame(game));
}

TEST_F(DuetTest, TheFirstTouchStartsAndTurnsButNothingMovesBefore) {
    HelloWorld_Duet* game = startDuet();
    step(100);
    EXPECT_FALSE(game->isStarted());
    EXPECT_TRUE(game->getBlocks().empty());
    EXPECT_EQ(0, game->getScore());
    EXPECT_TRUE(game->getTapLabel()->isVisible());

    // The touch that starts the game is also recorded as held, so the very next update already
    // turns.
    touchDown(0, s_right, s_touchY);
    EXPECT_TRUE(game->isStarted());
    EXPECT_FALSE(game->getTapLabel()->isVisible());
    EXPECT_FLOAT_EQ(s_turnPerFrame, turnOverOneFrame(game));
    touchUp(0, s_right, s_touchY);
}

TEST_F(DuetTest, SpawnsComeFivePatternsThenFiveSpinningBlocksWithTheExcessDropped) {
    HelloWorld_Duet* game = startClearOfBlocks();
    std::vector<int> gaps;
    int lastSpawn = 0;
    int spawns = 0;
    for (int update = 1; update <= 700 && spawns < 11; ++update) {
        step();
        // Each spawn raises exactly one of the two counters, so their sum counts spawns.
        const int now = game->getPatternCount() + game->getTurningCount();
        if (now == spawns)
            continue;
        ASSERT_EQ(spawns + 1, now) << "one spawn per update at most";
        spawns = now;
        EXPECT_EQ(0, game->getSpawnDistance()) << "spawn " << spawns << ": the excess is dropped";
        // The first gap is measured from update 0, the starting tap.
        gaps.push_back(update - lastSpawn);
        lastSpawn = update;
        // The first five spawns are patterns and the next five are spinning blocks.
        if (spawns <= 5) {
            EXPECT_EQ(spawns, game->getPatternCount());
        } else if (spawns <= 10) {
            EXPECT_EQ(spawns - 5, game->getTurningCount());
        }
    }
    // 400 points/s at dt 1/64 is 6.25 points an update: 350 in 56 updates, 450 in 72. The eleventh
    // spawn straddles the speed step at 10 points (update 650): 62.5 points at 400 points/s, then 42
    // updates of 6.875 points overshoot 350, and the overshoot is dropped.
    const std::vector<int> expected = {56, 56, 56, 56, 56, 72, 72, 72, 72, 72, 52};
    EXPECT_EQ(expected, gaps);
    EXPECT_EQ(6, game->getPatternCount()) << "patterns again after five spinning blocks";
    // One speed step at score 10 lifts the fall speed from 200 x 2.0 to 200 x 2.2 = 440.
    EXPECT_FLOAT_EQ(440, game->getFallSpeed());
}

TEST_F(DuetTest, PatternThreeIsDrawnAgainWhenItWouldComeTwiceRunning) {
    // Find a seed whose draws are 3, 3, then something else.
    unsigned int seed = 0;
    int third = 0;
    // Draws the same way drawPattern does, truncating randomBetween(1, 6); the loop stops on the
    // first matching seed, so third keeps that seed's third draw.
    for (unsigned int candidate = 1; candidate < 200000 && !seed; ++candidate) {
        srand(candidate);
        const int first = (int)randomBetween(1, 6);
        const int second = (int)randomBetween(1, 6);
        third = (int)randomBetween(1, 6);
        if (first == 3 && second == 3 && third != 3)
            seed = candidate;
    }
    ASSERT_NE(0u, seed);
    // Reseeding replays the same three draws, so drawPattern(3) must discard both 3s and return
    // the third value.
    srand(seed);
    EXPECT_EQ(third, HelloWorld_Duet::drawPattern(3)) << "both 3s after a 3 are drawn again";
    srand(seed);
    EXPECT_EQ(3, HelloWorld_Duet::drawPattern(1)) << "a 3 after another pattern stands";
}

TEST_F(DuetTest, TheScoreCountsWholeSecondsFromTheStart) {
    HelloWorld_Duet* game = startClearOfBlocks();
    // With the excess dropped, points come at updates 65 and 130 rather than at 64 and 128.
    step(64);
    EXPECT_EQ(0, game->getScore()) << "exactly 1.0 s is not yet above 1.0";
    step();
    EXPECT_EQ(1, game->getScore()) << "the 65th update";
    step(64);
    EXPECT_EQ(1, game->getScore());
    step();
    EXPECT_EQ(2, game->getScore()) << "then every 65 updates: the excess is dropped";
}

TEST_F(DuetTest, EveryFifthPointGrowsTheBlocksOrSpeedsThemUp) {
    HelloWorld_Duet* game = startClearOfBlocks();
    // Odd multiples of five grow new blocks by 0.1 up to 1.0; even multiples add 40 points/s up to
    // 600 (factor 3.0), so both caps show at 55 and 60.
    const struct {
        int score;
        float blockScale;
        float fallSpeed;
    } steps[] = {
        {4, 0.5f, 400},  {5, 0.6f, 400},  {10, 0.6f, 440}, {15, 0.7f, 440},
        {45, 1.0f, 560}, {50, 1.0f, 600}, {55, 1.0f, 600}, {60, 1.0f, 600},
    };
    for (const auto& expected : steps) {
        // Reaching 60 points takes 60 x 65 = 3900 updates, safe only because the balls are off
        // screen.
        while (game->getScore() < expected.score)
            step();
        // A tolerance, as repeated steps of 0.1 are not exact in float.
        EXPECT_NEAR(expected.blockScale, game->getBlockScale(), 1e-5) << "score " << expected.score;
        EXPECT_NEAR(expected.fallSpeed, game->getFallSpeed(), 1e-3) << "score " << expected.score;
        if (expected.score == 5) {
            // At block scale 0.6 a plain block gets 0.8 x 0.6 = 0.48 and a big block 2 x 0.6 =
            // 1.2.
            game->addBlock(ccp(s_centerX, 900), HelloWorld_Duet::kPlainBlock);
            game->addBigBlock(ccp(s_centerX, 900));
            const size_t count = game->getBlocks().size();
            EXPECT_FLOAT_EQ(0.48f, game->getBlocks()[count - 2]->getScale());
            EXPECT_FLOAT_EQ(1.2f, game->getBlocks()[count - 1]->getScale());
        }
    }
}

TEST_F(DuetTest, AHitIsDecidedInTheBlocksTurnedFrame) {
    // Ball 0 sits straight below the circle's centre (320, 300): at (320, 180), radius 25 x 0.8 = 20.
    // A standing block is 120 x 48 at scale 1.
    const struct {
        const char* what;
        CCPoint blockCentre;
        float rotation;
        bool hits;
    } cases[] = {
        {"top edge tangent to the ball", ccp(320, 136), 0, false},
        {"half a point closer", ccp(320, 136.5f), 0, true},
        {"ball over the unturned corner", ccp(250, 146), 0, true},
        {"the same block turned 45 degrees clockwise", ccp(250, 146), 45, false},
        {"turned 45 degrees the other way", ccp(250, 146), -45, true},
    };
    // Corner cases trace in the block's frame: the ball sits (70, 34) from the block centre,
    // against half sizes 60 x 24; unturned, the corner (310, 170) is 14.1 from the ball, under 20.
    for (const auto& c : cases) {
        // A new game for each case keeps this block alone on the board and the explosion idle
        // before the test.
        HelloWorld_Duet* game = startDuet();
        ASSERT_EQ(0u, game->getBlocks().size());
        const CCPoint ball = game->ballWorldPosition(0);
        ASSERT_NEAR(320, ball.x, 1e-4);
        ASSERT_FLOAT_EQ(180, ball.y);
        game->addFixedBlock(c.blockCentre);
        // Turned 45 degrees clockwise, the ball maps to about (25.5, 73.5) in the block's frame,
        // 49.5 above its top edge: no hit. Turned -45, it maps to about (73.5, -25.5), 13.6 from
        // the corner: a hit.
        game->getBlocks().back()->setRotation(c.rotation);
        EXPECT_EQ(c.hits, game->hitsBlock()) << c.what;
        // Only a hit moves and restarts the explosion, so misses are not checked for it.
        if (c.hits) {
            ASSERT_NE(nullptr, game->getExplosion());
            EXPECT_TRUE(game->getExplosion()->isActive()) << c.what;
            EXPECT_FLOAT_EQ(ball.y, game->getExplosion()->getPositionY()) << c.what;
        }
    }
}

TEST_F(DuetTest, AHitEndsTheGameAndThePanelFollowsOneSecondLater) {
    HelloWorld_Duet* game = startClearOfBlocks();
    // 140 updates pass two whole points (at 65 and 130) and stay short of the third at 195.
    step(140);
    ASSERT_EQ(2, game->getScore());
    ASSERT_FALSE(game->isOver());

    // Bring the balls back and stand a block on ball 2.
    game->getPivot()->setPosition(ccp(s_centerX, 300));
    const CCPoint ball = game->ballWorldPosition(2);
    // A standing block centred on the ball overlaps it at any turn and never falls away.
    game->addFixedBlock(ball);
    step();
    ASSERT_TRUE(game->isOver());
    EXPECT_TRUE(game->getExplosion()->isActive());
    EXPECT_FLOAT_EQ(ball.x, game->getExplosion()->getPositionX());
    EXPECT_FLOAT_EQ(ball.y, game->getExplosion()->getPositionY());

    // Nothing moves and no touch counts after the hit.
    const float rotation = game->getPivot()->getRotation();
    const CCPoint firstBlock = game->getBlocks().front()->getPosition();
    touchDown(0, s_right, s_touchY);
    EXPECT_TRUE(game->getTouchIds().empty());
    // The hit update plus 63 more is 63/64 s, one update short of the one-second delay.
    step(63);
    touchUp(0, s_right, s_touchY);
    EXPECT_FLOAT_EQ(rotation, game->getPivot()->getRotation());
    // Blocks and the circle froze in the hit update; the score stays 2 though time passes.
    EXPECT_FLOAT_EQ(firstBlock.y, game->getBlocks().front()->getPositionY());
    EXPECT_EQ(2, game->getScore());
    EXPECT_FALSE(panelSeen().shown) << "63 frames after the hit";

    step();
    const onetap_test::PanelSeen seen = panelSeen();
    ASSERT_TRUE(seen.shown) << "1.0 s after the hit";
    // The panel reports the game's fixed id 9, a non-failed end, and the score, which also becomes
    // the stored best.
    EXPECT_EQ(9, seen.gameId);
    EXPECT_FALSE(seen.failed);
    EXPECT_EQ(2, seen.score);
    EXPECT_EQ(2, storedBest(9));
}

TEST_F(DuetTest, BlocksLeaveBelowTheBottomWhileAStandingBlockStays) {
    HelloWorld_Duet* game = startClearOfBlocks();
    // At y 5 the block falls 6.25 points in its first update, below 0, so it is removed at once.
    game->addBlock(ccp(s_centerX - 120, 5), HelloWorld_Duet::kPlainBlock);
    CCSprite* falling = game->getBlocks().back();
    // Retained so the pointer stays valid after removal for the parent check; the release below
    // balances it.
    falling->retain();
    game->addFixedBlock(ccp(s_centerX, 960));
    CCSprite* standing = game->getBlocks().back();

    step();
    EXPECT_EQ(nullptr, falling->getParent()) << "removed in the frame it drops below 0";
    for (CCSprite* block : game->getBlocks())
        EXPECT_NE(falling, block);
    falling->release();

    step(200);
    EXPECT_FLOAT_EQ(960, standing->getPositionY());
    EXPECT_EQ(game, standing->getParent());
}

TEST_F(DuetTest, TheHintShowsOnTheFirstTwoRunsAndTheStartHidesIt) {
    // The run count carries across games started within this test, so the third start no longer
    // gets a hint.
    for (int run = 1; run <= 3; ++run) {
        HelloWorld_Duet* game = startDuet();
        CCLayerColor* hint = game->getHintLayer();
        if (run == 3) {
            EXPECT_EQ(nullptr, hint) << "third run";
            continue;
        }
        ASSERT_NE(nullptr, hint) << "run " << run;
        EXPECT_TRUE(hint->isVisible());
        touchDown(0, s_right, s_touchY);
        EXPECT_EQ(game, hint->getParent()) << "hidden, not removed";
        EXPECT_FALSE(hint->isVisible());
        EXPECT_FLOAT_EQ(s_turnPerFrame, turnOverOneFrame(game)) << "the same touch turns";
        touchUp(0, s_right, s_touchY);
    }
}

} // namespace
