// Four runners played headless with several fingers: the quarter of a touch, the spawns by score, the
// hit boxes (turned in the lower-right and upper-left quarters), the jump, the hint, the end and the
// panel, and a game whose run animations are missing.
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "games/fourninja/HelloWorld_FourNinja.h"
#include "shell/GameSkeleton.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;

namespace {

// Game id 4 in the registry; the panel checks expect it back unchanged.
const int s_gameId = 4;
// start() writes this counter before each game: at 0 the hint shows, at 2 both hint runs are used
// up and init starts play at once.
const char* const s_hintCounter = "fourninjashintTimes100";

class FourNinjaTest : public onetap_test::GameFixture {
protected:
    /** Starts game 4; without the hint unless asked for (the hint shows on the first two runs). */
    HelloWorld_FourNinja* start(bool withHint = false) {
        // Must be written before the game is built, because init reads it to decide between the
        // hint and immediate play.
        CCUserDefault::sharedUserDefault()->setIntegerForKey(s_hintCounter, withHint ? 0 : 2);
        HelloWorld_FourNinja* game = startGameAs<HelloWorld_FourNinja>(s_gameId);
        EXPECT_TRUE(game);
        return game;
    }

    // A runner's tag is 1 only while it is in the air; it drops back when the jump ends, which the
    // jump test relies on to stop its loop.
    static int jumping(HelloWorld_FourNinja* game) {
        int count = 0;
        for (int area = 0; area < HelloWorld_FourNinja::kAreaCount; ++area)
            count += game->getRunner(area)->getTag() == 1 ? 1 : 0;
        return count;
    }

    static size_t blockCount(HelloWorld_FourNinja* game) {
        size_t count = 0;
        for (int area = 0; area < HelloWorld_FourNinja::kAreaCount; ++area)
            count += game->getBlocks(area).size();
        return count;
    }
};

// Points exactly on a centre line fall to the lower or left quarter: (cx, cy) is area 0, (cx + 1,
// cy) area 1, (cx, cy + 1) area 3. Each finger stays down while the next lands, so the count of
// jumping runners grows by one per finger.
TEST_F(FourNinjaTest, EachFingerJumpsTheRunnerOfItsQuarterAndCentreLinesCountLowAndLeft) {
    HelloWorld_FourNinja* game = start();
    ASSERT_TRUE(game);
    const CCPoint c = game->getCenter();
    const struct {
        float x, y;
        int area;
    } fingers[] = {{c.x, c.y, 0}, {c.x + 1, c.y, 1}, {c.x, c.y + 1, 3}, {c.x + 1, c.y + 1, 2}};

    int id = 0;
    for (const auto& finger : fingers) {
        touchDown(id, finger.x, finger.y);
        EXPECT_EQ(1, game->getRunner(finger.area)->getTag()) << "finger " << id;
        EXPECT_EQ(id + 1, jumping(game)) << "finger " << id << " jumps one runner more";
        ++id;
    }
    for (id = 0; id < 4; ++id)
        touchUp(id, fingers[id].x, fingers[id].y);
    // Four touches play four taps; lifting the fingers adds none.
    EXPECT_EQ(4, effectCount("tap_1.mp3"));
}

// Each score is drawn with 400 seeds, enough that every count in range and every quarter turns up.
TEST_F(FourNinjaTest, SpawnsOneBlockAtFirstThenTwoThenOneToFourInDistinctQuarters) {
    const struct {
        int score;
        int fewest, most;
    } rows[] = {{0, 1, 1}, {1, 2, 2}, {2, 2, 2}, {3, 1, 4}, {40, 1, 4}};
    for (const auto& row : rows) {
        std::set<size_t> counts;
        std::set<int> areasSeen;
        for (unsigned int seed = 1; seed <= 400; ++seed) {
            srand(seed);
            const std::vector<int> areas = HelloWorld_FourNinja::chooseSpawnAreas(row.score);
            ASSERT_GE(static_cast<int>(areas.size()), row.fewest) << "score " << row.score;
            ASSERT_LE(static_cast<int>(areas.size()), row.most) << "score " << row.score;
            for (size_t i = 0; i < areas.size(); ++i) {
                ASSERT_TRUE(areas[i] >= 0 && areas[i] <= 3);
                if (i > 0) {
                    ASSERT_LT(areas[i - 1], areas[i]) << "in area order, never one area twice";
                }
                areasSeen.insert(areas[i]);
            }
            counts.insert(areas.size());
        }
        EXPECT_EQ(4u, areasSeen.size()) << "score " << row.score << ": every quarter gets blocks";
        // The number of distinct sizes seen must equal the whole range, e.g. score 3 gives 4 - 1 +
        // 1 = 4 sizes, one to four blocks.
        EXPECT_EQ(static_cast<size_t>(row.most - row.fewest + 1), counts.size()) << "score " << row.score;
    }
}

// Each pair puts a block's box edge exactly on the runner's box edge, then one point short of it.
// Area 0: the runner's right edge is cx - 250 + 5.5 = cx - 244.5, and a block at cx - 219.5 has
// its left edge at cx - 219.5 - 25 = cx - 244.5, which touches.
TEST_F(FourNinjaTest, ABlockTouchingItsRunnersBoxEndsTheGameOnePointApartDoesNot) {
    // Runners stand at (cx - 250, cy - 34.5), (cx + 34.5, cy - 300), (cx + 250, cy + 34.5) and
    // (cx - 34.5, cy + 300) with boxes of 11 x 39, turned to 39 x 11 in areas 1 and 3; blocks' boxes
    // are 50 x 50. `along` is the block's coordinate along its arm, measured from the centre.
    const float onRunner0 = -10000; // marks the row that puts the block on runner 0 itself
    const struct {
        int blockArea;
        float along;
        bool ends;
    } rows[] = {
        {0, -219.5f, true},    {0, -218.5f, false}, // coming from the right
        {1, -269.5f, true},    {1, -268.5f, false}, // from above: 39 x 11 reaches up to cy - 294.5
        {2, 219.5f, true},     {2, 218.5f, false},  // from the left
        {3, 269.5f, true},     {3, 268.5f, false},  // from below
        {2, onRunner0, false},                      // right over runner 0: another quarter's block
    };
    for (const auto& row : rows) {
        HelloWorld_FourNinja* game = start();
        ASSERT_TRUE(game);
        // The spawn made when play starts is moved out of reach so that only the added block can
        // hit.
        for (int area = 0; area < HelloWorld_FourNinja::kAreaCount; ++area) // the first spawn, far away
            for (CCSprite* block : game->getBlocks(area))
                block->setPosition(ccp(-5000, -5000));
        // addBlock sets the block on its arm; only the coordinate along the arm is changed, so the
        // block stays on its arm.
        game->addBlock(row.blockArea);
        CCSprite* block = game->getBlocks(row.blockArea).back();
        const CCPoint c = game->getCenter();
        const bool horizontal = row.blockArea == 0 || row.blockArea == 2;
        // A block of area 2 on top of runner 0 does not end the game, since a block only hits its
        // own quarter's runner.
        if (row.along == onRunner0)
            block->setPosition(game->getRunner(0)->getPosition());
        else if (horizontal)
            block->setPositionX(c.x + row.along);
        else
            block->setPositionY(c.y + row.along);

        // The outcome depends on the position set above: a block one point short still misses
        // after this frame's slide.
        stepFrames(1);
        EXPECT_EQ(row.ends, game->isOver()) << "block of area " << row.blockArea << " at " << row.along;
        if (!row.ends && row.along != onRunner0) {
            const float moved = horizontal ? block->getPositionX() - (c.x + row.along)
                                           : block->getPositionY() - (c.y + row.along);
            // Blocks slide 200 points a second, so at 60 frames a second one frame moves them 200
            // / 60 ≈ 3.333 points.
            EXPECT_NEAR(200.0f / 60, std::fabs(moved), 1e-3f) << "a block that misses slides on";
        }
    }
}

TEST_F(FourNinjaTest, AJumpLandsBackExactlyAfterOneSecondAndATouchInTheAirOnlySounds) {
    HelloWorld_FourNinja* game = start();
    ASSERT_TRUE(game);
    CCSprite* runner = game->getRunner(HelloWorld_FourNinja::kUpperRight);
    const CCPoint standing = runner->getPosition();
    const CCPoint c = game->getCenter();

    // This touch lands in the upper-right quarter, so it jumps runner 2, which rises in +y away
    // from its arm.
    tap(c.x + 100, c.y + 100);
    float highest = standing.y;
    int frames = 0;
    // The 120-frame cap stops the loop if the runner never lands.
    while (runner->getTag() == 1 && frames < 120) {
        stepFrames(1);
        ++frames;
        highest = std::max(highest, runner->getPositionY());
        EXPECT_FLOAT_EQ(standing.x, runner->getPositionX()) << "straight up and down";
        if (frames == 15) {
            // A second touch in the same quarter plays the tap sound, but the runner keeps its
            // first jump and still lands on time.
            tap(c.x + 100, c.y + 100, 1); // in the air: only the sound
            EXPECT_EQ(2, effectCount("tap_1.mp3"));
        }
    }
    EXPECT_FLOAT_EQ(standing.y + 200, highest) << "200 points away from the arm";
    // The move starts on the frame after the touch, the engine's first step of an action.
    EXPECT_NEAR(61, frames, 1) << "the jump lasts one second";
    EXPECT_FLOAT_EQ(standing.x, runner->getPositionX());
    EXPECT_FLOAT_EQ(standing.y, runner->getPositionY()) << "back exactly where it stood";
}

TEST_F(FourNinjaTest, TheTouchThatHidesTheHintAlsoJumpsAndStartsTheSpawns) {
    HelloWorld_FourNinja* game = start(true);
    ASSERT_TRUE(game);
    CCLayerColor* hint = game->getHintLayer();
    ASSERT_TRUE(hint);
    // The hint layer holds four children, which the message calls the hands; it holds no text.
    EXPECT_EQ(4u, hint->getChildrenCount()) << "four hands, no text";
    // With the hint up, no blocks are spawned and the score stays 0 for three seconds.
    stepSeconds(3);
    EXPECT_EQ(0u, blockCount(game)) << "nothing moves while the hint shows";
    EXPECT_EQ(0, game->getScore());

    const CCPoint c = game->getCenter();
    // A lower-left touch hides the hint, jumps runner 0 and starts play, whose first spawn at
    // score 0 gives exactly one block.
    touchDown(0, c.x - 100, c.y - 100);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(game, hint->getParent()) << "hidden, not removed";
    EXPECT_EQ(1, game->getRunner(HelloWorld_FourNinja::kLowerLeft)->getTag());
    EXPECT_EQ(1u, blockCount(game)) << "the first spawn comes with the touch";
    touchUp(0, c.x - 100, c.y - 100);
    // 62 frames is just over one second, so the score has reached its first point.
    stepFrames(62);
    EXPECT_EQ(1, game->getScore());
    // The counter rises from 0 to 1 once the hint has shown.
    EXPECT_EQ(1, CCUserDefault::sharedUserDefault()->getIntegerForKey(s_hintCounter));
}

TEST_F(FourNinjaTest, AHitEndsTheGameAndThePanelGetsTheSecondsOneSecondLater) {
    HelloWorld_FourNinja* game = start();
    ASSERT_TRUE(game);
    // Plays on without touches for up to ten seconds of frames until a block hits.
    ASSERT_TRUE(runUntil([&]() { return game->isOver(); }, 60 * 10));
    const int seconds = game->getScore();
    // The first block needs at least 3 s to reach its runner, so the score is 2 or more at the
    // hit.
    EXPECT_GE(seconds, 2) << "the first block needs at least 3 s to reach its runner";
    EXPECT_EQ(1, effectCount("die1.mp3"));

    // The panel is delayed one second; 58 frames keeps this check short of it.
    stepFrames(58);
    EXPECT_FALSE(panelSeen().shown) << "the panel waits one second";
    // Once the game is over, touches are ignored: no sound and no jump.
    tap(10, 10);
    EXPECT_EQ(0, effectCount("tap_1.mp3")) << "touches after the end do nothing";
    ASSERT_TRUE(runUntilPanel(4));
    const onetap_test::PanelSeen seen = panelSeen();
    EXPECT_EQ(s_gameId, seen.gameId);
    EXPECT_FALSE(seen.failed);
    EXPECT_EQ(seconds, seen.score);
    EXPECT_EQ(seconds, game->getScore()) << "the score stops at the hit";
    // The score at the hit reaches the panel and becomes the stored best.
    EXPECT_EQ(seconds, storedBest(s_gameId));
}

TEST_F(FourNinjaTest, RunnersWithoutTheirAnimationStandStillAndTheGamePlaysToThePanel) {
    // Removing all six run animations makes every runner fall back to a still 42 x 98 sprite.
    for (const char* name : {"run1", "run2", "run3", "run4", "run5", "run6"})
        CCAnimationCache::sharedAnimationCache()->removeAnimationByName(name);
    HelloWorld_FourNinja* game = start();
    ASSERT_TRUE(game);
    for (int area = 0; area < HelloWorld_FourNinja::kAreaCount; ++area) {
        EXPECT_EQ(CCSize(42, 98), game->getRunner(area)->getContentSize()) << "a still runner, area " << area;
        EXPECT_TRUE(game->getRunner(area)->isVisible());
    }
    // Without animations the game still runs to its end and the panel within twelve seconds of
    // frames.
    EXPECT_TRUE(runUntilPanel(60 * 12));
    EXPECT_EQ(s_gameId, panelSeen().gameId);
}

} // namespace
