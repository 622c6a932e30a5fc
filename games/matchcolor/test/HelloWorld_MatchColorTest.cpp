// Colour match played headless at 640 x 960 with dt 1/64: the row and its shifts, the spawn draws and
// times, catches and the wrong landing, the tie between two blocks, the trails of caught items and an
// item that passes the row within one long frame.
#include <gtest/gtest.h>

#include "games/matchcolor/HelloWorld_MatchColor.h"
#include "shell/GameSkeleton.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;

namespace {

const int s_gameId = 8;
const float s_dt = 1.0f / 64;
const char* const s_hintKey = "matchcolor1intro11hintTimes100";

class MatchColorTest : public onetap_test::GameFixture {
protected:
    /** A game past its first-run hint: play starts as it enters. */
    HelloWorld_MatchColor* start() {
        CCUserDefault::sharedUserDefault()->setIntegerForKey(s_hintKey, 2);
        HelloWorld_MatchColor* game = startGameAs<HelloWorld_MatchColor>(s_gameId);
        EXPECT_NE(nullptr, game);
        return game;
    }

    void step(int frames = 1) { stepFrames(frames, s_dt); }
    void tapAnywhere() { tap(320, 600); }

    /** The colour shown in a screen column (0 .. 7): the tag of the block nearest its centre. */
    static int columnColour(HelloWorld_MatchColor* game, int column) {
        return game->getRowBlocks()[game->nearestBlock(80 * column + 40)]->getTag();
    }
    static std::vector<int> rowColours(HelloWorld_MatchColor* game) {
        std::vector<int> colours;
        for (int column = 0; column < 8; ++column)
            colours.push_back(columnColour(game, column));
        return colours;
    }
    /** An item of colour placed just above the row over column: it lands in the next frame. */
    static CCSprite* dropOnRow(HelloWorld_MatchColor* game, int colour, float x) {
        CCSprite* item = game->addItem(colour, 0);
        item->setPosition(ccp(x, game->getRowY() + 60));
        return item;
    }
    static int streaksOn(HelloWorld_MatchColor* game) {
        int count = 0;
        CCObject* child = NULL;
        CCARRAY_FOREACH(game->getChildren(), child) {
            count += dynamic_cast<CCMotionStreak*>(child) != NULL;
        }
        return count;
    }
};

const std::vector<int> s_startColours = {0, 1, 0, 1, 0, 1, 0, 1};
const std::vector<int> s_shiftedColours = {1, 0, 1, 0, 1, 0, 1, 0};

// ---------------------------------------------------------------- the row

TEST_F(MatchColorTest, ANewRowAlternatesFromRedAtTheLeft) {
    HelloWorld_MatchColor* game = start();
    EXPECT_TRUE(game->isStarted());
    EXPECT_EQ(s_startColours, rowColours(game));
    EXPECT_EQ(10u, game->getRowBlocks().size());
    EXPECT_EQ(9, game->getWrapIndex());
    EXPECT_FLOAT_EQ(200, game->getRowY());
}

TEST_F(MatchColorTest, ShiftsSwapTheColoursAndWrapEveryBlockOnce) {
    HelloWorld_MatchColor* game = start();
    std::vector<float> startX;
    for (CCSprite* block : game->getRowBlocks())
        startX.push_back(block->getPositionX());

    const int wraps[] = {1, 2, 10};
    int done = 0;
    for (int wanted : wraps) {
        for (; done < wanted; ++done) {
            tapAnywhere();
            step(3); // a shift lasts 0.02 s
        }
        EXPECT_EQ(wanted % 2 ? s_shiftedColours : s_startColours, rowColours(game)) << wanted << " shifts";
    }
    EXPECT_FLOAT_EQ(800, game->getRowLayer()->getPositionX());
    EXPECT_EQ(9, game->getWrapIndex());
    for (size_t i = 0; i < startX.size(); ++i)
        EXPECT_FLOAT_EQ(startX[i] - 800, game->getRowBlocks()[i]->getPositionX()) << "block " << i;
}

TEST_F(MatchColorTest, ATapDuringAShiftIsIgnored) {
    HelloWorld_MatchColor* game = start();
    tapAnywhere();
    tapAnywhere(); // the first shift has not even started to move
    EXPECT_EQ(8, game->getWrapIndex());
    step(1);
    tapAnywhere(); // half-way
    EXPECT_EQ(8, game->getWrapIndex());
    step(3);
    EXPECT_FLOAT_EQ(80, game->getRowLayer()->getPositionX());
    EXPECT_EQ(s_shiftedColours, rowColours(game));
    EXPECT_EQ(3, effectCount("tap_1.mp3")); // refused taps still sound
}

TEST_F(MatchColorTest, TheHintsTouchStartsPlayWithoutAShift) {
    HelloWorld_MatchColor* game = startGameAs<HelloWorld_MatchColor>(s_gameId);
    ASSERT_NE(nullptr, game->getHintLayer());
    EXPECT_FALSE(game->isStarted());
    step(120);
    EXPECT_TRUE(game->getItems().empty());
    tapAnywhere();
    EXPECT_TRUE(game->isStarted());
    EXPECT_EQ(nullptr, game->getHintLayer());
    EXPECT_EQ(9, game->getWrapIndex());
    EXPECT_EQ(1, CCUserDefault::sharedUserDefault()->getIntegerForKey(s_hintKey));
}

// ---------------------------------------------------------------- spawning

TEST_F(MatchColorTest, SpawnDrawsReachTheLastColourAndColumnOnlyAtTheTop) {
    struct Case {
        float draw;
        int count;
        int expected;
    };
    const Case cases[] = {{0, 2, 0}, {0.999f, 2, 0}, {1, 2, 1},    {1.999f, 2, 1},
                          {2, 2, 1}, {0, 8, 0},      {7.5f, 8, 7}, {8, 8, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, HelloWorld_MatchColor::wholeDrawBelow(c.draw, c.count))
            << c.draw << "/" << c.count;

    HelloWorld_MatchColor* game = start();
    CCSprite* item = game->addItem(1, 7);
    EXPECT_FLOAT_EQ(600, item->getPositionX());
    EXPECT_FLOAT_EQ(960 + 200, item->getPositionY());
    EXPECT_EQ(1, item->getTag());
    EXPECT_NEAR(80, item->boundingBox().size.width, 0.01f);
    EXPECT_EQ(1u, game->getTrails().count(item));
}

TEST_F(MatchColorTest, ItemsSpawnEveryFiftyFiveHundredthsOfASecond) {
    HelloWorld_MatchColor* game = start();
    std::vector<int> spawnFrames;
    size_t seen = 0;
    for (int frame = 1; frame <= 170 && !game->isOver(); ++frame) {
        step();
        const size_t now = game->getItems().size();
        if (now > seen)
            spawnFrames.push_back(frame);
        seen = now;
    }
    // 0.55 s is 35.2 frames of 1/64 s: a timer fires on the 36th frame it counts, and its first
    // frame only starts it.
    ASSERT_GE(spawnFrames.size(), 4u);
    EXPECT_EQ(37, spawnFrames[0]);
    for (size_t i = 1; i < spawnFrames.size(); ++i)
        EXPECT_EQ(36, spawnFrames[i] - spawnFrames[i - 1]);
}

// ---------------------------------------------------------------- landing

TEST_F(MatchColorTest, AnItemOnItsOwnColourScores) {
    HelloWorld_MatchColor* game = start();
    CCSprite* item = dropOnRow(game, 1, 120); // green over block 1
    item->retain();
    step();
    EXPECT_EQ(1, game->getScore());
    EXPECT_EQ(nullptr, item->getParent());
    EXPECT_TRUE(game->getItems().empty());
    EXPECT_TRUE(game->getTrails().empty());
    EXPECT_FALSE(game->isOver());
    item->release();
}

TEST_F(MatchColorTest, AnItemOnTheOtherColourExplodesAndEndsTheGame) {
    HelloWorld_MatchColor* game = start();
    dropOnRow(game, 0, 40); // red over red: caught first, in list order
    CCSprite* high = game->addItem(1, 3);
    high->setPosition(ccp(280, 700));
    CCSprite* wrong = dropOnRow(game, 0, 120); // red over green
    const CCPoint wrongAt = wrong->getPosition();
    tapAnywhere();
    step();
    EXPECT_TRUE(game->isOver());
    EXPECT_EQ(1, game->getScore());
    EXPECT_EQ(1, effectCount("point.mp3"));
    EXPECT_EQ(1, effectCount("die1.mp3"));
    ASSERT_NE(nullptr, game->getExplosion(0));
    EXPECT_TRUE(game->getExplosion(0)->isActive());
    EXPECT_FALSE(game->getExplosion(1)->isActive());
    EXPECT_TRUE(game->getExplosion(0)->getPosition().equals(wrongAt));

    const float rowX = game->getRowLayer()->getPositionX();
    step(31); // just under 0.5 s
    EXPECT_EQ(nullptr, panel());
    EXPECT_FLOAT_EQ(700, high->getPositionY());
    EXPECT_FLOAT_EQ(rowX, game->getRowLayer()->getPositionX());
    step(2);
    const onetap_test::PanelSeen seen = panelSeen();
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(8, seen.gameId);
    EXPECT_FALSE(seen.failed);
    EXPECT_EQ(1, seen.score);
}

TEST_F(MatchColorTest, AnItemExactlyBetweenTwoBlocksGoesToTheLowerIndex) {
    HelloWorld_MatchColor* game = start();
    tapAnywhere();
    step(1); // the shift takes its first step, still at x 0
    step(1); // 0.78 of the way: the row stands at x 62.5
    ASSERT_FLOAT_EQ(62.5f, game->getRowLayer()->getPositionX());
    // Blocks 1 (green) and 2 (red) stand at 182.5 and 262.5 on screen; between them lies 222.5.
    EXPECT_EQ(1, game->nearestBlock(222.5f));

    // The same tie judged by a landing during a shift: green is caught, not exploded.
    HelloWorld_MatchColor* again = start();
    tapAnywhere();
    step(1);
    dropOnRow(again, 1, 222.5f);
    step(1);
    EXPECT_EQ(1, again->getScore());
    EXPECT_FALSE(again->isOver());
}

// ---------------------------------------------------------------- mended faults

TEST_F(MatchColorTest, CaughtItemsTakeTheirTrailsAlong) {
    HelloWorld_MatchColor* game = start();
    for (int catchNumber = 0; catchNumber < 50; ++catchNumber) {
        dropOnRow(game, 0, 40 + 80 * 2 * (catchNumber % 4)); // red over a red column
        step();
        ASSERT_FALSE(game->isOver());
        EXPECT_LE(game->getTrails().size(), game->getItems().size());
    }
    EXPECT_EQ(50, game->getScore());
    // Spawned items still fall far above the row, each with its own trail; the caught items' trails
    // are gone once they have faded.
    stepSeconds(0.5f + 2 * s_dt, s_dt);
    EXPECT_EQ(game->getItems().size(), game->getTrails().size());
    EXPECT_EQ((int)game->getItems().size(), streaksOn(game));
}

TEST_F(MatchColorTest, AnItemPassingTheRowInOneLongFrameIsStillJudged) {
    HelloWorld_MatchColor* game = start();
    CCSprite* item = game->addItem(0, 0);
    item->setPosition(ccp(40, game->getRowY() + 100)); // not yet landed
    stepFrames(1, 0.5f);                               // falls 200: now 100 below the row
    EXPECT_LT(item->getPositionY(), game->getRowY());
    step();
    EXPECT_EQ(1, game->getScore());
    EXPECT_TRUE(game->getItems().empty());
}

} // namespace
