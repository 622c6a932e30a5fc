// The dial games (ids 5 and 6) played headless at 640 x 960 with dt 1/64: the sector tests on both
// dials, the angle taken from the rotation, the untapped pass and the wrong tap, the next number by
// variant and coin, the speed-ups of the four-sector dial, and the hint that holds the ball.
#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "games/dial/HelloWorld3.h"
#include "shell/GameSkeleton.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;

namespace {

// Sixty-four frames per second; at 240 degrees per second the ball turns 3.75 degrees a frame.
const float s_dt = 1.0f / 64;

class DialTest : public onetap_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Every test starts from seed 1, which TearDown clears; the start-number test changes it
        // for each run.
        setRandomSeedOverride(1);
    }
    void TearDown() override {
        clearRandomSeedOverride();
        GameFixture::TearDown();
    }

    /** A dial game past its first-run hint: the ball turns from the moment it enters. */
    HelloWorld3* startTurning(int gameId) {
        CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
        // With these counters preset, the game shows no hint layer, so onEnter starts the turn, as
        // the isStarted check below confirms. Each key is a variant's hint word followed by
        // hintTimes100.
        defaults->setIntegerForKey("dial1intro11hintTimes100", 2);
        defaults->setIntegerForKey("dail2intro11hintTimes100", 2);
        HelloWorld3* game = startGameAs<HelloWorld3>(gameId);
        EXPECT_NE(nullptr, game);
        EXPECT_TRUE(game->isStarted());
        return game;
    }

    void step(int frames = 1) { stepFrames(frames, s_dt); }
    // The dial judges only the ball's angle, so any point on the screen serves as a tap.
    void tapAnywhere() { tap(320, 200); }

    /** Steps until the ball is over its own sector; false when it never gets there. */
    bool runUntilInsideItsSector(HelloWorld3* game, int maxFrames = 400) {
        // Stops early, returning false, once the game is over, so a finished game is not stepped
        // on.
        for (int frame = 0; frame < maxFrames && !game->isOver(); ++frame) {
            if (game->sectorUnderBall(game->getBall()))
                return true;
            step();
        }
        return false;
    }
};

// Each angle must belong to exactly one number, the row's own; pairs such as 44/45 and 134/135 sit
// on both sides of each quarter edge.
TEST_F(DialTest, SectorsOfTheFourSectorDial) {
    const struct {
        int r;
        int number;
    } cases[] = {{44, 1},  {45, 2},  {134, 2}, {135, 3}, {224, 3},
                 {225, 4}, {314, 4}, {315, 1}, {0, 1},   {359, 1}};
    for (const auto& c : cases) {
        for (int number = 1; number <= 4; ++number)
            EXPECT_EQ(number == c.number, HelloWorld3::sectorHolds(4, number, c.r))
                << "r " << c.r << ", number " << number;
    }
}

// On eight sectors the closed ranges put 45, 90 and 315 in two neighbours, while 0 and 359 lie
// only in 1 and 8.
TEST_F(DialTest, SectorsOfTheEightSectorDialShareTheirEdges) {
    const struct {
        int r;
        std::vector<int> numbers;
    } cases[] = {{0, {1}}, {22, {1}}, {45, {1, 2}}, {90, {2, 3}}, {315, {7, 8}}, {359, {8}}};
    for (const auto& c : cases) {
        for (int number = 1; number <= 8; ++number) {
            const bool expected = std::find(c.numbers.begin(), c.numbers.end(), number) != c.numbers.end();
            EXPECT_EQ(expected, HelloWorld3::sectorHolds(8, number, c.r))
                << "r " << c.r << ", number " << number;
        }
    }
}

// Truncation goes toward zero before the modulo: -0.5 becomes 0, -1 becomes 359, and -721 gives -1
// before 360 is added.
TEST_F(DialTest, TheAngleIsTheWholeRotationBroughtInto0To359) {
    const struct {
        float rotation;
        int r;
    } cases[] = {{0, 0},     {44.9f, 44}, {359.5f, 359}, {360, 0},   {725, 5},
                 {-0.5f, 0}, {-1, 359},   {-359, 1},     {-721, 359}};
    for (const auto& c : cases)
        EXPECT_EQ(c.r, HelloWorld3::ballAngle(c.rotation)) << "rotation " << c.rotation;
}

// Traces: on four sectors, 3 + 3 = 6 wraps to 2. On eight, heads while clockwise adds 7, so 1
// becomes 8; tails gives 6 + 5 = 11, which wraps to 3. A k equal to the count returns the current
// number.
TEST_F(DialTest, TheNextNumberByVariantAndCoin) {
    const struct {
        const char* what;
        int variant, sectors, current, direction, k;
        bool heads;
        int next;
    } cases[] = {
        {"four sectors: c + k", 1, 4, 2, 0, 1, false, 3},
        {"four sectors: wrapped", 1, 4, 3, 1, 3, false, 2},
        {"four sectors: k at its top", 1, 4, 3, 0, 4, false, 3},
        {"eight, clockwise, heads: c - 1", 2, 8, 5, 0, 3, true, 4},
        {"eight, clockwise, heads at 1: 8", 2, 8, 1, 0, 3, true, 8},
        {"eight, counter-clockwise, heads: c + 1", 2, 8, 5, 1, 3, true, 6},
        {"eight, counter-clockwise, heads at 8: 1", 2, 8, 8, 1, 3, true, 1},
        {"eight, tails: c + k wrapped", 2, 8, 6, 0, 5, false, 3},
        {"eight, k at its top", 2, 8, 6, 1, 8, false, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.next, HelloWorld3::nextNumber(c.variant, c.sectors, c.current, c.direction, c.k, c.heads))
            << c.what;
    EXPECT_EQ(1, HelloWorld3::ballImageNumber(1));
    EXPECT_EQ(3, HelloWorld3::ballImageNumber(2));
    EXPECT_EQ(4, HelloWorld3::ballImageNumber(3));
    EXPECT_EQ(6, HelloWorld3::ballImageNumber(4));
}

TEST_F(DialTest, BothDialsStartUpWithANumberThatIsNotTheTopSector) {
    for (int gameId : {5, 6}) {
        // Twenty seeds per dial: the first number must stay between 2 and one below the sector
        // count.
        for (unsigned int seed = 1; seed <= 20; ++seed) {
            setRandomSeedOverride(seed);
            HelloWorld3* game = startTurning(gameId);
            const int number = game->getBall()->getTag();
            EXPECT_GE(number, 2) << "id " << gameId << ", seed " << seed;
            EXPECT_LE(number, gameId == 5 ? 4 : 7) << "id " << gameId << ", seed " << seed;
        }
    }
    // The base speeds of the two variants before any hit.
    HelloWorld3* four = startTurning(5);
    EXPECT_EQ(4, four->getSectorCount());
    EXPECT_FLOAT_EQ(240, four->getTurnSpeed());
    HelloWorld3* eight = startTurning(6);
    EXPECT_EQ(8, eight->getSectorCount());
    EXPECT_FLOAT_EQ(150, eight->getTurnSpeed());
}

TEST_F(DialTest, AnUntappedPassEndsInTheFrameTheBallLeavesItsSector) {
    HelloWorld3* game = startTurning(5);
    // From its first frame inside, the ball crosses roughly a whole quarter before it leaves.
    ASSERT_TRUE(runUntilInsideItsSector(game));
    int frames = 0;
    while (game->sectorUnderBall(game->getBall()) && frames < 200) {
        ASSERT_FALSE(game->isOver());
        step();
        ++frames;
    }
    EXPECT_TRUE(game->isOver()) << "in the frame the ball left";
    // 90 / 240 / (1/64) = 24 frames, with 1.5 frames of slack for where the ball entered and for
    // whole-degree angles.
    EXPECT_NEAR(90.0f / 240 / s_dt, frames, 1.5) << "a quarter at 240 degrees per second";

    // Passing NULL works because the handler never reads the touch or the event.
    EXPECT_FALSE(game->ccTouchBegan(NULL, NULL)) << "no tap claimed after the end";
    tapAnywhere();
    // The panel waits s_endDelay, 0.3 s, which is 19.2 frames: it is not shown after 18 frames and
    // is shown by 20.
    step(18);
    EXPECT_FALSE(panelSeen().shown);
    step(2); // 0.3 s = 19.2 frames
    const onetap_test::PanelSeen seen = panelSeen();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(5, seen.gameId);
    // The game always reports failed as false; the score counts hits, and there were none here.
    EXPECT_FALSE(seen.failed);
    EXPECT_EQ(0, seen.score);
}

TEST_F(DialTest, AWrongTapEndsAtOnce) {
    HelloWorld3* game = startTurning(6);
    // At rotation 0 the ball sits in sector 1 while its number is at least 2, so the first judged
    // tap is a miss.
    ASSERT_FALSE(game->sectorUnderBall(game->getBall()))
        << "the ball starts in sector 1 with a number above 1";
    tapAnywhere();
    EXPECT_TRUE(game->isOver());
    const float rotation = game->getBall()->getRotation();
    step(5);
    // update returns at once after the end, so the rotation no longer changes.
    EXPECT_FLOAT_EQ(rotation, game->getBall()->getRotation()) << "the ball stops";
    EXPECT_FALSE(game->ccTouchBegan(NULL, NULL));
}

TEST_F(DialTest, AHitScoresRenumbersAndReversesTheBall) {
    for (int gameId : {5, 6}) {
        HelloWorld3* game = startTurning(gameId);
        for (int hit = 1; hit <= 3; ++hit) {
            ASSERT_TRUE(runUntilInsideItsSector(game)) << "id " << gameId << ", hit " << hit;
            const int before = game->getBall()->getTag();
            const int direction = game->getTurnDirection();
            // The tap comes on the first frame inside the sector, so it is certain to hit.
            tapAnywhere();
            ASSERT_FALSE(game->isOver()) << "id " << gameId << ", hit " << hit;
            EXPECT_EQ(hit, game->getScore());
            // Every hit flips the direction between 0 and 1.
            EXPECT_EQ(1 - direction, game->getTurnDirection()) << "reversed";
            const int after = game->getBall()->getTag();
            EXPECT_GE(after, 1);
            EXPECT_LE(after, game->getSectorCount());
            // Only the eight-sector dial is checked for a changed number.
            if (gameId == 6) {
                EXPECT_NE(before, after) << "k reaches the count only at the generator's very top";
            }
        }
    }
}

// Only the four-sector dial speeds up: to 270 at hit 5, 300 at hit 10 and 330 at hit 20, with no
// further change by hit 40.
TEST_F(DialTest, TheFourSectorDialSpeedsUpTo330AndTheEightSectorDialKeeps150) {
    const struct {
        int gameId;
        std::vector<std::pair<int, float>> speedAfterHits;
    } cases[] = {
        {5, {{4, 240}, {5, 270}, {9, 270}, {10, 300}, {15, 300}, {19, 300}, {20, 330}, {30, 330}, {40, 330}}},
        {6, {{5, 150}, {10, 150}, {20, 150}}},
    };
    for (const auto& c : cases) {
        HelloWorld3* game = startTurning(c.gameId);
        for (const auto& expected : c.speedAfterHits) {
            // Plays hits one by one up to the row's count, failing if the ball ever leaves its
            // sector untapped.
            while (game->getScore() < expected.first) {
                ASSERT_TRUE(runUntilInsideItsSector(game)) << "id " << c.gameId << " at " << game->getScore();
                tapAnywhere();
                ASSERT_FALSE(game->isOver());
            }
            EXPECT_FLOAT_EQ(expected.second, game->getTurnSpeed())
                << "id " << c.gameId << " after " << expected.first << " hits";
        }
    }
}

TEST_F(DialTest, TheHintHoldsTheBallAndTheFirstTouchOnlyStarts) {
    // No counters are preset here, so the first-run hint is shown and the ball waits.
    HelloWorld3* game = startGameAs<HelloWorld3>(6);
    ASSERT_NE(nullptr, game);
    ASSERT_NE(nullptr, game->getHintLayer());
    step(30);
    EXPECT_FALSE(game->isStarted());
    // update is not scheduled before the first touch, so the rotation stays at 0.
    EXPECT_FLOAT_EQ(0, game->getBall()->getRotation());
    tapAnywhere(); // the ball is not over its number: judged, this tap would end the game
    EXPECT_FALSE(game->isOver());
    EXPECT_EQ(nullptr, game->getHintLayer());
    EXPECT_TRUE(game->isStarted());
    // One frame after the start the rotation has grown, since direction 0 adds to it.
    step();
    EXPECT_GT(game->getBall()->getRotation(), 0);
}

} // namespace
