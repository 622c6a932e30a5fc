// The platform runner played headless: the jump's gravity, what the runner stands on, taps through a
// gap, too early and not at all, taps that are refused, running and wrapping before the first tap,
// scrolling, the gap draw over many seeds, the run animation, the prompt, the topple into the panel and
// a runner whose animation is missing.
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "games/treedash/HelloWorld_Treedash.h"
#include "shell/Config.h"
#include "shell/GameAnimations.h"
#include "shell/GameSkeleton.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;
USING_NS_CC_EXT;

// As a friend this reaches protected members: setScore changes which levels findSupport may count
// without climbing them, and scrollToRunner runs the scroll the way it runs after a point.
struct TreedashTestAccess {
    static void setScore(HelloWorld_Treedash* game, int score) { game->m_score = score; }
    static void scrollToRunner(HelloWorld_Treedash* game) { game->scrollToRunner(true); }
};

namespace {

typedef HelloWorld_Treedash Treedash;
// These are the tops of the ground and of levels 1 and 2, each 250 above the one below (180 + 250
// = 430, 430 + 250 = 680).
const float s_groundTop = 180;
const float s_level1Top = 430;
const float s_level2Top = 680;

class TreedashTest : public onetap_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Seed 1 fixes the gap draw and the run animation for each test, and TearDown clears it so
        // later fixtures draw freely.
        setRandomSeedOverride(1);
    }
    void TearDown() override {
        clearRandomSeedOverride();
        GameFixture::TearDown();
    }

    /** A new game whose prompt has already shown twice. */
    Treedash* ready() {
        // The prompt test reaches a count of 2 after two runs, and its third run makes no prompt,
        // so games opened here start without one.
        CCUserDefault::sharedUserDefault()->setIntegerForKey("hintTimes100", 2);
        return startGameAs<Treedash>(kTreedashGameId);
    }

    /** Left edge of a level's gap (its left platform's x). */
    static float gapLeft(Treedash* game, int level) {
        // Platforms are stored two per level, left then right, so level 3's pair sits at indices 4
        // and 5.
        return game->getPlatforms()[2 * (level - 1)]->getPositionX();
    }
    static float gapRight(Treedash* game, int level) {
        return game->getPlatforms()[2 * (level - 1) + 1]->getPositionX();
    }

    /** Stands the runner at (x, y), standing (not in the air). */
    static void placeRunner(Treedash* game, float x, float y) { game->getRunner()->setPosition(ccp(x, y)); }

    /** A jump from x on a level's top that passes its gap: the box stays in the gap all the way up. */
    static float throughGapStart(Treedash* game, int level) { return gapLeft(game, level) - 11; }
};

// With a take-off speed of 1800 and a run speed of 550, the crossing time is t = 150 / 550 ≈
// 0.2727 s. The rise 1800t − gt²/2 equals 250 only for g = 2(1800t − 250) / t² ≈ 6477.78.
TEST(TreedashGravity, AJumpRisesOneLevelWhileCrossingOneGap) {
    computeJumpGravity();
    const float g = jumpGravity();
    EXPECT_NEAR(6477.78, g, 0.01);
    const float t = 150.0f / 550;
    EXPECT_NEAR(250, 1800 * t - g * t * t / 2, 1e-3);
}

// The rows map out the band findSupport accepts. Within 19.9 above or below a top counts and 20
// does not, the gap's own edges count as gap, and a level above the score is never counted.
TEST_F(TreedashTest, WhatTheRunnerStandsOn) {
    Treedash* game = ready();
    ASSERT_NE(nullptr, game);
    TreedashTestAccess::setScore(game, 1);
    CCScale9Sprite* left = game->getPlatforms()[0];
    CCScale9Sprite* right = game->getPlatforms()[1];
    const float l = gapLeft(game, 1);
    const float r = gapRight(game, 1);
    const struct {
        const char* what;
        float x;
        float y;
        CCScale9Sprite* expected;
    } rows[] = {
        {"on the gap's left edge", l, s_level1Top, NULL},
        {"on the gap's right edge", r, s_level1Top, NULL},
        {"inside the gap", (l + r) / 2, s_level1Top, NULL},
        {"19.9 above the left platform", l - 50, s_level1Top + 19.9f, left},
        {"19.9 below the left platform", l - 50, s_level1Top - 19.9f, left},
        {"19.9 above the right platform", r + 50, s_level1Top + 19.9f, right},
        {"20 above the right platform", r + 50, s_level1Top + 20, NULL},
        {"20 below the left platform", l - 50, s_level1Top - 20, NULL},
        {"19.9 above the ground", l - 50, s_groundTop + 19.9f, game->getGround()},
        {"19.9 below the ground", (l + r) / 2, s_groundTop - 19.9f, game->getGround()},
        {"20 above the ground", l - 50, s_groundTop + 20, NULL},
        {"on level 2, above the score", gapLeft(game, 2) - 50, s_level2Top, NULL},
    };
    for (const auto& row : rows) {
        placeRunner(game, row.x, row.y);
        EXPECT_EQ(row.expected, game->findSupport()) << row.what;
    }
    // With score 0 only the ground may be counted, so level 1's top finds nothing.
    TreedashTestAccess::setScore(game, 0);
    placeRunner(game, l - 50, s_level1Top);
    EXPECT_EQ(nullptr, game->findSupport()) << "level 1 before any point";
}

TEST_F(TreedashTest, AJumpTimedThroughTheGapLandsALevelUpAndScores) {
    Treedash* game = ready();
    ASSERT_NE(nullptr, game);
    placeRunner(game, throughGapStart(game, 1), s_groundTop);
    tap(320, 480);
    EXPECT_TRUE(game->isJumping());
    // The wait ends on a landing or on the end, so the next assert tells which came first.
    ASSERT_TRUE(runUntil([game]() { return game->isOver() || !game->isJumping(); }, 120));
    ASSERT_FALSE(game->isOver());
    EXPECT_EQ(1, game->getScore());
    EXPECT_FLOAT_EQ(s_level1Top, game->getRunner()->getPositionY()); // snapped to the top
    EXPECT_GT(game->getRunner()->getPositionX(), gapRight(game, 1));
    EXPECT_EQ(1, effectCount("point.mp3"));
    // The 21 levels made at the start plus the one added for the point give 22 pairs.
    EXPECT_EQ(22u * 2, game->getPlatforms().size());           // a level added on top
    EXPECT_FLOAT_EQ(0, game->getWorldLayer()->getPositionY()); // the first point does not scroll
}

TEST_F(TreedashTest, AJumpAGapWidthEarlyStrikesTheUndersideShakesAndEndsJustAfter) {
    Treedash* game = ready();
    ASSERT_NE(nullptr, game);
    // Starting one gap width (150) early, the runner reaches level 1's height while still under
    // its left platform.
    placeRunner(game, throughGapStart(game, 1) - 150, s_groundTop);
    tap(320, 480);
    // isOver turns true at the strike, while the die sound and the panel wait for the delayed end.
    ASSERT_TRUE(runUntil([game]() { return game->isOver(); }, 60));
    EXPECT_EQ(0, effectCount("die1.mp3")); // the shake first
    stepFrames(2);
    EXPECT_GT(game->getWorldLayer()->getPositionX(), 0);                         // shaken
    ASSERT_TRUE(runUntil([this]() { return effectCount("die1.mp3") == 1; }, 4)); // endGame 0.03 s on
    stepFrames(3);
    EXPECT_GT(game->getRunner()->getRotation(), 0); // the topple
    EXPECT_EQ(0, game->getScore());
    ASSERT_TRUE(runUntilPanel(120));
    EXPECT_NEAR(0, game->getWorldLayer()->getPositionY(), 16); // what is left of the shake may stay
}

TEST_F(TreedashTest, RunningIntoItsOwnGapEndsAtOnceAndTheRunnerTopplesIntoThePanel) {
    Treedash* game = ready();
    ASSERT_NE(nullptr, game);
    TreedashTestAccess::setScore(game, 1); // as if level 1 was climbed
    // Standing 5 before its own gap, the runner is still supported after the first frame. The
    // second frame carries it into the gap, where nothing holds it, and the game ends without a
    // shake.
    placeRunner(game, gapLeft(game, 1) - 5, s_level1Top);
    stepFrames(1);
    EXPECT_FALSE(game->isOver());
    stepFrames(1);
    ASSERT_TRUE(game->isOver());
    EXPECT_EQ(1, effectCount("die1.mp3"));
    EXPECT_FLOAT_EQ(0, game->getWorldLayer()->getPositionX()); // no shake

    const float fall = (s_level1Top - 190) / 1250; // 0.192 s, then 0.5 s to the panel
    stepSeconds(fall + 0.5f - 0.05f);
    EXPECT_EQ(nullptr, panel());
    ASSERT_TRUE(runUntilPanel(6));
    // The topple ends with the runner lying on its side, turned 90 degrees and resting at 190.
    EXPECT_NEAR(90, game->getRunner()->getRotation(), 0.01);
    EXPECT_NEAR(190, game->getRunner()->getPositionY(), 0.01);
    const onetap_test::PanelSeen seen = panelSeen();
    EXPECT_EQ(kTreedashGameId, seen.gameId);
    EXPECT_FALSE(seen.failed);
    EXPECT_EQ(1, seen.score);
}

TEST_F(TreedashTest, TapsInTheAirAfterTheEndOrWithNothingUnderfootAreRefused) {
    Treedash* game = ready();
    ASSERT_NE(nullptr, game);
    // The first tap is claimed and starts the jump; only this tap plays the tap sound, as the
    // count at the end shows.
    placeRunner(game, throughGapStart(game, 1), s_groundTop);
    EXPECT_TRUE(touchClaimedBy(game, 320, 480));
    stepFrames(3);
    const float velocity = game->getVelocity();
    EXPECT_FALSE(touchClaimedBy(game, 320, 480)) << "in the air";
    EXPECT_FLOAT_EQ(velocity, game->getVelocity());
    EXPECT_EQ(1, effectCount("tap_1.mp3"));

    ASSERT_TRUE(runUntil([game]() { return game->isOver() || !game->isJumping(); }, 120));
    ASSERT_FALSE(game->isOver());
    // A height of 300 is 120 above the ground's top and 130 below level 1's, both outside the 20
    // band, so nothing holds the runner.
    placeRunner(game, 100, 300);
    EXPECT_FALSE(touchClaimedBy(game, 320, 480)) << "unsupported after the start";
    EXPECT_FALSE(game->isJumping());

    stepFrames(1); // nothing underfoot: the end
    ASSERT_TRUE(game->isOver());
    EXPECT_FALSE(touchClaimedBy(game, 320, 480)) << "after the end";
    EXPECT_FALSE(game->isJumping());
    EXPECT_EQ(1, effectCount("tap_1.mp3"));
}

TEST_F(TreedashTest, BeforeTheFirstTapTheRunnerRunsAndWrapsOnTheGround) {
    Treedash* game = ready();
    ASSERT_NE(nullptr, game);
    const float left = director()->getVisibleOrigin().x;
    // This is half the runner's width: 42 wide at scale 0.8 gives 16.8, so a wrap puts the runner
    // just off the left edge.
    const float halfWidth = 42 * 0.8f / 2;
    int wraps = 0;
    // Before the first tap the frame step already moves the runner along the ground, but the game
    // never counts as started.
    for (int frame = 0; frame < 900; ++frame) {
        const float before = game->getRunner()->getPositionX();
        stepFrames(1);
        const CCPoint now = game->getRunner()->getPosition();
        if (now.x < before) {
            ++wraps;
            EXPECT_FLOAT_EQ(left - halfWidth, now.x);
        }
        ASSERT_FLOAT_EQ(s_groundTop, now.y);
    }
    EXPECT_GE(wraps, 6);
    EXPECT_FALSE(game->isOver());
    EXPECT_FALSE(game->isStarted());
}

TEST_F(TreedashTest, LaterPointsScrollTheRunnerTo430AndTheWorldNeverAboveItsStart) {
    Treedash* game = ready();
    ASSERT_NE(nullptr, game);
    placeRunner(game, throughGapStart(game, 1), s_groundTop);
    tap(320, 480);
    ASSERT_TRUE(runUntil([game]() { return game->isOver() || !game->isJumping(); }, 120));
    ASSERT_EQ(1, game->getScore());

    const float start = throughGapStart(game, 2);
    // The start for level 2's gap must lie outside level 1's gap, or the runner would be standing
    // over nothing.
    ASSERT_TRUE(start < gapLeft(game, 1) || start > gapRight(game, 1))
        << "the seed's level 1 holds the runner";
    placeRunner(game, start, s_level1Top);
    tap(320, 480);
    float scoredAt = 0;
    for (int frame = 0; frame < 120 && game->getScore() < 2; ++frame) {
        scoredAt = game->getRunner()->getPositionY(); // scoring looks at the position before the move
        stepFrames(1);
    }
    ASSERT_EQ(2, game->getScore());
    stepFrames(30);
    ASSERT_FALSE(game->isOver());
    // After the second point the world scrolls so that the runner's screen height (world y plus
    // its y at scoring) equals keepY, 430. A point scored at 680 would leave the world at −250.
    EXPECT_NEAR(game->getKeepY(), game->getWorldLayer()->getPositionY() + scoredAt, 0.01);

    // A point scored low on the screen would lift the world above its start: it goes back to 0.
    game->getWorldLayer()->setPositionY(-100);
    // With the world at −100, the runner at 180 shows at 80. Keeping it at 430 would lift the
    // world to +250, so the scroll stops at 0 instead.
    placeRunner(game, 100, s_groundTop); // 80 on screen
    TreedashTestAccess::setScore(game, 3);
    TreedashTestAccess::scrollToRunner(game);
    stepFrames(40);
    EXPECT_NEAR(0, game->getWorldLayer()->getPositionY(), 0.01);
    TreedashTestAccess::setScore(game, 1);
    TreedashTestAccess::scrollToRunner(game); // the first point never scrolls
    EXPECT_EQ(0u, game->getWorldLayer()->numberOfRunningActions());
}

TEST_F(TreedashTest, GapsFollowTheirRulesOverManySeeds) {
    for (unsigned int seed = 1; seed <= 40; ++seed) {
        setRandomSeedOverride(seed);
        Treedash* game = ready();
        ASSERT_NE(nullptr, game);
        ASSERT_EQ(42u, game->getPlatforms().size());
        for (int level = 1; level <= 21; ++level) {
            const float centre = gapLeft(game, level) + 75;
            EXPECT_NEAR(150, gapRight(game, level) - gapLeft(game, level), 1e-3);
            EXPECT_FLOAT_EQ(150 + 250 * level, game->getPlatforms()[2 * (level - 1)]->getPositionY());
            EXPECT_EQ(level, game->getPlatforms()[2 * (level - 1)]->getTag());
            EXPECT_GE(centre, 200 - 1e-3) << "seed " << seed << " level " << level;
            EXPECT_LE(centre, 500 + 1e-3) << "seed " << seed << " level " << level;
            if (level <= 2)
                continue; // the first two come from the layout draw
            const float below = gapLeft(game, level - 1) + 75;
            // From level 3 on, a centre below 280 pushes the next gap at least 220 to the right,
            // and any other centre pushes it at least 35 to the left. A centre of 250 below leaves
            // 470..500; a centre of 400 below leaves 200..365.
            if (below < 280) {
                EXPECT_GE(centre, below + 220 - 1e-3) << "seed " << seed << " level " << level;
            } else {
                EXPECT_LE(centre, below - 35 + 1e-3) << "seed " << seed << " level " << level;
            }
        }
        EXPECT_FLOAT_EQ(430, game->getKeepY());
    }
}

TEST_F(TreedashTest, RunOneWhileUnratedAnyCycleOnceRated) {
    std::set<std::string> rated;
    for (unsigned int seed = 1; seed <= 30; ++seed) {
        setRandomSeedOverride(seed);
        CCUserDefault::sharedUserDefault()->setBoolForKey(g_keyHasRate, false);
        Treedash* game = ready();
        ASSERT_NE(nullptr, game);
        EXPECT_EQ("run1", game->getRunAnimation());
        CCUserDefault::sharedUserDefault()->setBoolForKey(g_keyHasRate, true);
        // A second game with the same seed, now rated, draws a cycle; the set gathers these names
        // over all seeds.
        rated.insert(ready()->getRunAnimation());
    }
    for (const std::string& name : rated)
        EXPECT_TRUE(name.size() == 4 && name.compare(0, 3, "run") == 0 && name[3] >= '1' && name[3] <= '6')
            << name;
    EXPECT_GE(rated.size(), 4u);
}

TEST_F(TreedashTest, ThePromptShowsOnTheFirstTwoRunsUntilTheFirstJump) {
    for (int run = 1; run <= 3; ++run) {
        // No count is set here, so the first two runs show the prompt and the third makes none;
        // the count stays at 2.
        Treedash* game = startGameAs<Treedash>(kTreedashGameId);
        ASSERT_NE(nullptr, game);
        CCLabelTTF* prompt = game->getJumpPrompt();
        if (run == 3) {
            EXPECT_EQ(nullptr, prompt);
            continue;
        }
        ASSERT_NE(nullptr, prompt) << run;
        EXPECT_STREQ("Tap  To  Jump", prompt->getString());
        EXPECT_EQ(game->getWorldLayer(), prompt->getParent());
        EXPECT_TRUE(prompt->isVisible());
        // The first tap hides the prompt within the same touch.
        tap(320, 480);
        EXPECT_FALSE(prompt->isVisible());
    }
    EXPECT_EQ(2, CCUserDefault::sharedUserDefault()->getIntegerForKey("hintTimes100"));
}

TEST_F(TreedashTest, AMissingRunAnimationLeavesAStillRunnerOfItsSize) {
    // run1 is the cycle chosen until the player has rated, so removing it leaves the runner with
    // no animation.
    loadGameAnimationSheets({"runners.plist"}); // read as opening the game does, then taken away
    CCAnimationCache::sharedAnimationCache()->removeAnimationByName("run1");
    Treedash* game = ready();
    ASSERT_NE(nullptr, game);
    const CCSize size = game->getRunner()->getContentSize();
    // The still runner keeps the 42 × 98 size of the animated one, so the jump below still passes
    // the gap.
    EXPECT_FLOAT_EQ(42, size.width);
    EXPECT_FLOAT_EQ(98, size.height);
    placeRunner(game, throughGapStart(game, 1), s_groundTop);
    tap(320, 480);
    ASSERT_TRUE(runUntil([game]() { return game->isOver() || !game->isJumping(); }, 120));
    EXPECT_EQ(1, game->getScore());
    loadGameAnimations(); // back for the tests that follow
}

} // namespace
