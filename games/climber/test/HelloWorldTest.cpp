// The climber played headless: the six variants from start to panel, one jump and the floor, the hint
// tap, passing a row once, the darkness overlay at a crash, and the one end of variant 5.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "games/climber/test/ClimberPlayer.h"
#include "shell/GameAnimations.h"

USING_NS_CC;
using onetap_test::ClimberFixture;

namespace {

const float s_dt = 1.0f / 60;
// The panel is expected this many frames after the end; each runUntilPanel bound adds a few frames
// of slack around it, as +5 here in most tests and -12 then +5 in the floor test.
const int s_endDelayFrames = 60; // 1 s from the end to the panel

/** How a variant's game goes in VariantPlaysToItsPanel. */
struct VariantCase {
    int gameId;
    float firstFactor, firstGap;   // the first batch's speed factor and row gap
    float secondFactor, secondGap; // ... and the second batch's
    // The climb stops at this score, or earlier if the game ends, and the score must then equal it
    // exactly.
    int rowsToClimb;               // rows passed before the end
    // Compared whole and in order with the scores at which the banner moved.
    std::vector<int> bannerAt;     // scores at which "faster" shows
    // Chooses how the end is checked: kCrash crashes into the current row, kSixteenRows expects
    // the climb itself to have ended the game, kCountdown waits out the clock.
    enum End { kCrash, kSixteenRows, kCountdown } end;
    // Also decides the stored best, which is 0 for a failed end and the panel's score otherwise.
    bool failed;      // what the panel gets
    bool scoreIsRows; // rows passed, or else the seconds played
};

class ClimberVariantTest : public ClimberFixture, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(ClimberVariantTest, VariantPlaysToItsPanel) {
    const VariantCase& c = GetParam();
    HelloWorld* game = startClimber(c.gameId);
    ASSERT_TRUE(game);
    EXPECT_FLOAT_EQ(c.firstFactor, HelloWorld::getSpeedFactor());
    EXPECT_FLOAT_EQ(c.firstGap, HelloWorld::getRowGap());
    // Eight rows, the first batch, exist before any tap.
    ASSERT_EQ(8u, game->getRows().size());

    startPlaying(game);
    ASSERT_TRUE(game->isStarted());
    // 130 frames at 1/60 s are about 2.17 s, so at least two whole seconds have passed when the
    // climb starts; the check for ids 27 and 28 below rests on this.
    hover(game, 130); // two whole seconds of the clock in the timed variants

    // Where the banner was last put tells each time it showed (at the bird + 400 of that frame).
    std::vector<int> bannerScores;
    // Baseline position: any later change of y counts as one showing.
    float bannerY = game->getFasterBanner()->getPositionY();
    // The isOver test stops the loop when a variant ends by itself, such as id 27 at its sixteenth
    // row.
    while (game->getScore() < c.rowsToClimb && !game->isOver()) {
        climbTo(game, game->getScore() + 1);
        if (game->getFasterBanner()->getPositionY() != bannerY) {
            bannerY = game->getFasterBanner()->getPositionY();
            bannerScores.push_back(game->getScore());
            EXPECT_TRUE(game->getFasterBanner()->isVisible());
        }
        // From the eighth row on, the second batch's factor and gap must be in force.
        if (game->getScore() == 8) {
            EXPECT_FLOAT_EQ(c.secondFactor, HelloWorld::getSpeedFactor());
            EXPECT_FLOAT_EQ(c.secondGap, HelloWorld::getRowGap());
        }
        // At score 8 the rows must number 16, at 16 they must number 24, and so on; once the game
        // has ended no new batch is expected.
        if (game->getScore() % 8 == 0 && !game->isOver()) {
            EXPECT_EQ((size_t)(game->getScore() + 8), game->getRows().size())
                << "a batch at every eighth row";
        }
    }
    // For id 13, climbing to 48 must move the banner at 8, 16, 24, 32 and 40 only.
    EXPECT_EQ(c.bannerAt, bannerScores);
    EXPECT_EQ(c.rowsToClimb, game->getScore());

    switch (c.end) {
    case VariantCase::kCrash:
        // The climb alone must not have ended a crash variant.
        ASSERT_FALSE(game->isOver());
        // The crash must register within one frame, with the explosion and the die sound.
        crashInto(game, game->getScore());
        stepFrames(1);
        EXPECT_TRUE(game->isOver());
        EXPECT_TRUE(game->getExplosion()->isActive());
        EXPECT_TRUE(played("die1.mp3"));
        break;
    case VariantCase::kSixteenRows:
        // The sixteen-row end is a win: the new-high sound and no die sound.
        EXPECT_TRUE(game->isOver());
        EXPECT_TRUE(played("NewHigh.mp3"));
        EXPECT_FALSE(played("die1.mp3"));
        break;
    case VariantCase::kCountdown:
        // 16 x 62 = 992 frames, about 16.5 s at 1/60, is more than the 15-second clock, which must
        // then read "0" with 15 seconds counted and no explosion.
        hover(game, 16 * 62);
        EXPECT_TRUE(game->isOver());
        EXPECT_STREQ("0", game->getTimerLabel()->getString());
        EXPECT_EQ(15, game->getSeconds());
        EXPECT_FALSE(game->getExplosion()->isActive());
        EXPECT_TRUE(played("die1.mp3"));
        break;
    }

    // Read before the panel, because for a variant scored in seconds the panel's score is compared
    // with this value.
    const int seconds = game->getSeconds();
    // The 60-frame end delay plus 5 frames of slack.
    ASSERT_TRUE(runUntilPanel(s_endDelayFrames + 5));
    const onetap_test::PanelSeen seen = panelSeen();
    EXPECT_EQ(c.gameId, seen.gameId);
    EXPECT_EQ(c.failed, seen.failed);
    // Rows passed for most variants, seconds played for id 27.
    EXPECT_EQ(c.scoreIsRows ? c.rowsToClimb : seconds, seen.score);
    if (c.gameId == 27 || c.gameId == 28) {
        EXPECT_GE(seconds, 2);
    }
    // A failed end stores 0; otherwise the best equals the panel's score.
    EXPECT_EQ(c.failed ? 0 : seen.score, storedBest(c.gameId));
}

// Expected banner list for variants whose banner never moves.
const std::vector<int> s_noBanner;

INSTANTIATE_TEST_SUITE_P(
    EveryVariant, ClimberVariantTest,
    ::testing::Values(
        VariantCase{13, 0.5f, 700, 0.6f, 650, 48, {8, 16, 24, 32, 40}, VariantCase::kCrash, false, true},
        VariantCase{14, 0.9f, 550, 1, 500, 16, {8}, VariantCase::kCrash, false, true},
        VariantCase{15, 0.9f, 550, 1, 500, 9, s_noBanner, VariantCase::kCrash, false, true},
        VariantCase{16, 0.9f, 550, 1, 500, 9, s_noBanner, VariantCase::kCrash, false, true},
        VariantCase{27, 0.9f, 550, 1, 500, 16, s_noBanner, VariantCase::kSixteenRows, false, false},
        VariantCase{28, 0.9f, 550, 1, 500, 3, s_noBanner, VariantCase::kCountdown, false, true}),
    [](const ::testing::TestParamInfo<VariantCase>& info) {
        // Test names become id13 through id28, one per game id.
        return "id" + std::to_string(info.param.gameId);
    });

// ------------------------------------------------------------------------------------------------

class ClimberTest : public ClimberFixture {};

TEST_F(ClimberTest, OneTapRisesFallsAndCrashesOnTheFloorFrame) {
    HelloWorld* game = startClimber(13);
    ASSERT_TRUE(game);
    // The bird starts 350 points above the visible origin.
    const float startY = game->getBird()->getPositionY();
    EXPECT_FLOAT_EQ(director()->getVisibleOrigin().y + 350, startY);
    stepFrames(1); // the bird's animation shows its first frame
    // 27.2 is half of 34 x 1.6 = 54.4.
    EXPECT_FLOAT_EQ(27.2f, game->birdRadius()) << "a 34-wide frame at scale 1.6";
    EXPECT_FALSE(game->getScoreLabel()->isVisible());

    // The first tap both starts the game and jumps, hiding the ready tip and showing the score.
    tapScreen();
    EXPECT_TRUE(game->isStarted());
    EXPECT_FALSE(game->getReadyTip()->isVisible());
    EXPECT_TRUE(game->getScoreLabel()->isVisible());
    EXPECT_TRUE(played("tap_1.mp3"));

    float peak = startY;
    int frames = 0;
    // The 300-frame cap makes a game that never ends fail instead of hanging.
    while (!game->isOver() && frames < 300) {
        stepFrames(1);
        ++frames;
        peak = std::max(peak, game->getBird()->getPositionY());
    }
    // One jump's peak is about 193.3 points above the start.
    EXPECT_NEAR(193.3f, peak - startY, 0.2f);
    ASSERT_TRUE(game->isOver());
    const CCRect floor = HelloWorld::floorHitRect(game->getFloorFrame());
    // The floor frame's hit rect tops out 175 points above the visible origin.
    EXPECT_FLOAT_EQ(director()->getVisibleOrigin().y + 175, floor.getMaxY());
    EXPECT_GT(game->getBird()->getPositionY(), game->getFloorFrame()->getPositionY()) << "hit, did not fall";
    // The bird's bottom is at most 1 point below the hit rect's top: it stopped on contact.
    EXPECT_LE(game->getBird()->getPositionY() - game->birdRadius(), floor.getMaxY() + 1);
    EXPECT_TRUE(game->getExplosion()->isActive());
    EXPECT_EQ(0, game->getScore());
    EXPECT_TRUE(played("die1.mp3"));

    // Taps after the end are not claimed; the bird stays where it crashed.
    const CCPoint crashedAt = game->getBird()->getPosition();
    tapScreen();
    stepFrames(10);
    EXPECT_TRUE(game->getBird()->getPosition().equals(crashedAt));

    // Counting the 10 frames already stepped, no panel by frame 58 after the crash, but one by
    // frame 63.
    EXPECT_FALSE(runUntilPanel(s_endDelayFrames - 12));
    EXPECT_TRUE(runUntilPanel(5));
    // A crash on the floor in variant 13 is not a failure and scores 0.
    EXPECT_FALSE(panelSeen().failed);
    EXPECT_EQ(0, panelSeen().score);
}

TEST_F(ClimberTest, AMissingBirdAnimationStillLeavesABirdThatCanBeHit) {
    // Without its animation (or its sheet as well) the bird stands still at the frames' size: its hit
    // radius stays 27.2 and the floor frame stops it.
    loadGameAnimationSheets({"birds.plist"}); // read as opening the game does, then taken away
    // The first pass removes only the bird1 to bird4 animations; the second also removes the
    // sheet's frames.
    for (const bool sheetToo : {false, true}) {
        for (int kind = 1; kind <= 4; ++kind)
            CCAnimationCache::sharedAnimationCache()->removeAnimationByName(
                CCString::createWithFormat("bird%d", kind)->getCString());
        if (sheetToo)
            CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile("birds.plist");

        HelloWorld* game = startClimber(13);
        ASSERT_TRUE(game);
        stepFrames(1);
        // The radius stays 27.2 in both passes, the same as with the animation present.
        EXPECT_FLOAT_EQ(27.2f, game->birdRadius()) << (sheetToo ? "no sheet" : "no animation");
        tapScreen();
        // The 200-frame cap makes a bird that never reaches the floor fail instead of hanging.
        EXPECT_TRUE(runUntil([game]() { return game->isOver(); }, 200));
        EXPECT_TRUE(game->getExplosion()->isActive()) << "crashed on the frame";
    }
    // Restores the animations for the tests that follow.
    loadGameAnimations();
}

TEST_F(ClimberTest, AFallBelowTheFrameCentreEndsWithoutTheExplosion) {
    HelloWorld* game = startClimber(16);
    ASSERT_TRUE(game);
    tapScreen();
    stepFrames(1);
    // One point below the floor frame's position is below its centre, so the bird is past the
    // frame: the game ends with the die sound but without the explosion.
    placeBird(game, 0, game->getFloorFrame()->getPositionY() - 1);
    stepFrames(1);
    EXPECT_TRUE(game->isOver());
    EXPECT_FALSE(game->getExplosion()->isActive());
    EXPECT_TRUE(played("die1.mp3"));
    EXPECT_TRUE(runUntilPanel(s_endDelayFrames + 5));
}

TEST_F(ClimberTest, TheHintTapStartsNothingAndTheNextTapJumps) {
    HelloWorld* game = startClimber(28);
    ASSERT_TRUE(game);
    // The hint shows only to a fresh player, which the fixture gives.
    ASSERT_TRUE(game->getHintLayer()) << "a fresh player sees the hint";
    const float startY = game->getBird()->getPositionY();

    // The hint tap removes the hint and nothing else.
    tapScreen();
    EXPECT_FALSE(game->getHintLayer());
    EXPECT_FALSE(game->isStarted());
    // For 90 frames, 1.5 s, the bird does not move and the clock stays at 15 with no second
    // counted.
    stepFrames(90);
    EXPECT_FLOAT_EQ(startY, game->getBird()->getPositionY());
    EXPECT_EQ(0, game->getSeconds());
    EXPECT_STREQ("15", game->getTimerLabel()->getString());

    // Only the tap after the hint starts play, setting the velocity to the jump speed.
    tapScreen();
    EXPECT_TRUE(game->isStarted());
    EXPECT_FLOAT_EQ(HelloWorld::getJumpSpeed(), game->getVelocity());
    stepFrames(1);
    EXPECT_GT(game->getBird()->getPositionY(), startY);
}

TEST_F(ClimberTest, ARowScoresOnceEvenWhenTheBirdTurnsBackBelowIt) {
    HelloWorld* game = startClimber(13);
    ASSERT_TRUE(game);
    tapScreen();
    const float rowY = rowAt(game, 0)->getPositionY();

    // 100 points below the first row's line, then 100 above it, scores exactly once.
    placeBird(game, 0, rowY - 100);
    stepFrames(1);
    EXPECT_EQ(0, game->getScore()) << "below the line";
    placeBird(game, 0, rowY + 100);
    stepFrames(1);
    EXPECT_EQ(1, game->getScore());
    EXPECT_TRUE(played("point.mp3"));
    // Going back below and up again must not score the same row a second time.
    placeBird(game, 0, rowY - 100);
    stepFrames(1);
    placeBird(game, 0, rowY + 100);
    stepFrames(1);
    EXPECT_EQ(1, game->getScore()) << "the same row again";
    EXPECT_FALSE(game->isOver());
}

TEST_F(ClimberTest, VariantFiveCrashEndsFailedWithTheSecondsPlayed) {
    HelloWorld* game = startClimber(27);
    ASSERT_TRUE(game);
    startPlaying(game);
    hover(game, 130);
    climbTo(game, 3);
    crashInto(game, 3);
    stepFrames(1);
    ASSERT_TRUE(game->isOver());
    ASSERT_TRUE(runUntilPanel(s_endDelayFrames + 5));
    EXPECT_TRUE(panelSeen().failed);
    // In variant 5 the score is whole seconds played, and a failed end leaves the stored best at
    // 0.
    EXPECT_EQ(2, panelSeen().score);
    EXPECT_EQ(0, storedBest(27));
}

TEST_F(ClimberTest, VariantFiveWinAndCrashInOneFrameEndOnce) {
    HelloWorld* game = startClimber(27);
    ASSERT_TRUE(game);
    startPlaying(game);
    hover(game, 130);
    climbTo(game, 15);
    // Above the sixteenth row's line and on its left pivot: it passes the row and touches a part.
    placeBird(game, -130, rowAt(game, 15)->getPositionY() + 1);
    stepFrames(1);
    EXPECT_TRUE(game->isOver());
    EXPECT_EQ(16, game->getScore());
    // The win takes the end: new-high sound, no die sound, no explosion.
    EXPECT_TRUE(played("NewHigh.mp3"));
    EXPECT_FALSE(played("die1.mp3"));
    EXPECT_FALSE(game->getExplosion()->isActive());

    ASSERT_TRUE(runUntilPanel(s_endDelayFrames + 5));
    EXPECT_FALSE(panelSeen().failed);
    EXPECT_EQ(2, panelSeen().score);
    EXPECT_EQ(2, storedBest(27));
    stepFrames(120);
    // 120 more frames must not bring a second panel.
    EXPECT_EQ(1, GameOverLayer::getGameOverCount()) << "one end, one panel";
}

// ------------------------------------------------------------------------------------------------

/** Variant 4: the overlay starts its cycle on the first point; a crash keeps or fades it. */
class ClimberDarknessTest : public ClimberFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ClimberDarknessTest, ACrashKeepsADimOverlayAndFadesADarkOneFromWhereItWas) {
    const int framesIntoFadeIn = GetParam();
    HelloWorld* game = startClimber(16);
    ASSERT_TRUE(game);
    EXPECT_FALSE(game->getDarkness()->isVisible());
    tapScreen();
    // The first point makes the overlay visible and starts its cycle.
    climbTo(game, 1);
    EXPECT_TRUE(game->getDarkness()->isVisible());
    tapScreen();
    // The parameter sets how far into its fade-in the overlay is at the crash: 10 frames gives a
    // dim overlay, 45 a dark one.
    stepFrames(framesIntoFadeIn);

    crashInto(game, 1);
    stepFrames(1);
    ASSERT_TRUE(game->isOver());
    const int atCrash = game->getDarkness()->getOpacity();
    ASSERT_GT(atCrash, 0);

    stepFrames(1);
    // At or below 100 the crash leaves the opacity as it was; above it the overlay fades out.
    if (atCrash <= 100) {
        stepFrames(120);
        EXPECT_EQ(atCrash, game->getDarkness()->getOpacity()) << "a dim overlay stays as it was";
        return;
    }
    // After one frame the opacity is at most its value at the crash, never reset to full before
    // fading.
    EXPECT_LE(game->getDarkness()->getOpacity(), atCrash) << "fades from where it was, never from black";
    // The fade is taken as 255 per second, so an opacity of 150 would take about 0.59 s to reach
    // 0.
    stepSeconds(atCrash / 255.0f);
    EXPECT_EQ(0, game->getDarkness()->getOpacity());
    // 240 more frames at 0 show the cycle did not start again after the crash.
    stepFrames(240);
    EXPECT_EQ(0, game->getDarkness()->getOpacity()) << "its cycle stopped at the crash";
}

INSTANTIATE_TEST_SUITE_P(Opacities, ClimberDarknessTest, ::testing::Values(10, 45),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Parameter 10 is named Dim and 45 is named Dark, split at 30.
                             return info.param < 30 ? std::string("Dim") : std::string("Dark");
                         });

} // namespace
