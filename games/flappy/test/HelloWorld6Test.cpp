// The flappy circle played headless: the rims against the flat first segment, one hop's height, the
// path generator over many seeds, scoring joint by joint, the bounds, the end and a very wide window.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "games/flappy/HelloWorld6.h"
#include "games/flappy/MyLine.h"
#include "shell/GameSkeleton.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;

namespace {

// The flappy circle's game id, the same one the scene is started with and the panel reports.
const int s_gameId = 10;
// One frame at 60 frames per second, the step that stepFrames takes unless a dt is given.
const float s_dt = 1.0f / 60;
// Multiplies degrees into radians (pi / 180), since sprite rotations are in degrees.
const float s_degreesToRadians = 0.017453292f;

class FlappyCircleTest : public onetap_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fixed seed makes every test build the same path; the path test overrides it per game.
        setRandomSeedOverride(1);
    }
    void TearDown() override {
        // Cleared so that later tests in the process get their own randomness.
        clearRandomSeedOverride();
        GameFixture::TearDown();
    }

    // Starts a game and taps once so that play has begun; a null game is returned untapped.
    HelloWorld6* started() {
        HelloWorld6* game = startGameAs<HelloWorld6>(s_gameId);
        if (game)
            tap(320, 480);
        return game;
    }

    // Moves both halves together so the ring stays whole wherever the test puts it.
    static void placeRing(HelloWorld6* game, float y) {
        game->getRingFront()->setPositionY(y);
        game->getRingBack()->setPositionY(y);
    }

    /** Height of the pipe's middle line at screen x, from the last segment starting left of it. */
    static float pipeMiddleAt(HelloWorld6* game, float x) {
        // The path layer scrolls left, so a segment's screen x is its own x plus the layer's x.
        const float shift = game->getPathLayer()->getPositionX();
        // When no segment starts left of x, the ring's own height is returned.
        float y = game->getRingFront()->getPositionY();
        for (MyLine* line : game->getLines()) {
            const float startX = line->getPositionX() + shift;
            // Segments are in path order, so the first one starting right of x ends the search.
            if (startX > x)
                break;
            // Rotation is clockwise, so y falls by tan(angle) per point of x; at 27 degrees, 100
            // points past the start the line is about 51 points lower.
            y = line->getPositionY() - (x - startX) * tanf(line->getRotation() * s_degreesToRadians);
        }
        return y;
    }

    /** Inner-edge points where segment i starts and ends (the edge on the inside of its bend). */
    static CCPoint edgePoint(MyLine* line, bool upper, bool atEnd) {
        // A segment runs along (cos r, -sin r), so its far end is the start plus length times that
        // direction.
        const float r = line->getRotation() * s_degreesToRadians;
        CCPoint p = line->getPosition();
        if (atEnd)
            p = ccp(p.x + line->getLength() * cosf(r), p.y - line->getLength() * sinf(r));
        // 21 is half the pipe's width: the flat first segment at 580 has its edges at 559 and 601.
        const float side = upper ? 21 : -21;
        // (sin r, cos r) is perpendicular to the segment, so a positive side gives the upper edge;
        // with r = 0 it adds 21 to y.
        return ccp(p.x + side * sinf(r), p.y + side * cosf(r));
    }
};

TEST_F(FlappyCircleTest, RimsCrossingAnEdgeOfTheFlatFirstSegmentEndTheGame) {
    struct Case {
        float ringY;
        bool hit;
    };
    // Pipe edges at 559 and 601; the rims reach 108.5 to 143.5 above and below the ring's centre.
    const Case cases[] = {{500, false}, {580, false}, {660, false}, {430, true},
                          {480, true},  {680, true},  {720, true},  {454, false}};
    for (const Case& c : cases) {
        HelloWorld6* game = started();
        ASSERT_NE(nullptr, game);
        // The edge heights used by the cases hold only if the first segment sits flat at 580.
        ASSERT_FLOAT_EQ(580, game->getLines().front()->getPositionY());
        placeRing(game, c.ringY);
        stepFrames(1);
        EXPECT_EQ(c.hit, game->isOver()) << "ring y " << c.ringY;
    }
}

TEST_F(FlappyCircleTest, OneHopRisesBySpeedBeforePositionAndClearsThePipeOnlyAtSixtiethSteps) {
    EXPECT_NEAR(520, HelloWorld6::jumpSpeed(), 1e-3f);
    EXPECT_NEAR(1485.714f, HelloWorld6::gravity(), 1e-2f);

    struct Case {
        float dt;
        float rise;       // height of the hop's top above the start
        bool touchesPipe; // the lower rim meets the flat pipe's upper edge near the top
    };
    // Speed is lowered by gravity before y moves: at 1/60 the speed drops 24.76 per frame and
    // reaches 0 after 21 frames, giving 86.67; at 1/120 it takes 42 frames and gives 88.83, so the
    // lower rim reaches 668.83 - 143.5 = 525.33 to 560.33 and crosses 559, whereas 666.67 leaves
    // it at 558.17.
    const Case cases[] = {{1.0f / 60, 86.67f, false}, {1.0f / 120, 88.83f, true}};
    for (const Case& c : cases) {
        HelloWorld6* game = started();
        ASSERT_NE(nullptr, game);
        placeRing(game, 580); // the top of the bob
        float highest = 580;
        bool ended = false;
        // 0.4 seconds of frames covers the whole rise, which ends after 0.35 seconds; the loop
        // also stops once the game ends.
        for (int frame = 0; frame < (int)(0.4f / c.dt) && !ended; ++frame) {
            stepFrames(1, c.dt);
            highest = std::max(highest, game->getRingFront()->getPositionY());
            ended = game->isOver();
        }
        EXPECT_EQ(c.touchesPipe, ended) << "dt " << c.dt;
        if (!c.touchesPipe) {
            EXPECT_NEAR(580 + c.rise, highest, 0.01f);
        }
    }
}

TEST_F(FlappyCircleTest, PathSegmentsEndInsideTheBandAndJoinOnTheInnerEdge) {
    const float top = 960;
    // Sixty seeds exercise both branches of the generator, the forced descent and the random
    // segments.
    for (unsigned int seed = 1; seed <= 60; ++seed) {
        setRandomSeedOverride(seed);
        HelloWorld6* game = startGameAs<HelloWorld6>(s_gameId);
        ASSERT_NE(nullptr, game);
        const std::vector<MyLine*>& lines = game->getLines();
        // The game starts with 30 segments and one joint cap between each pair of neighbours.
        ASSERT_EQ(30u, lines.size());
        EXPECT_EQ(lines.size() - 1, game->getJoints().size());
        // The first segment is always flat and 500 long, the one the ring bobs on before the
        // start.
        EXPECT_FLOAT_EQ(500, lines[0]->getLength());
        EXPECT_FLOAT_EQ(0, lines[0]->getRotation());

        for (size_t i = 1; i < lines.size(); ++i) {
            MyLine* last = lines[i - 1];
            MyLine* line = lines[i];
            const float r = line->getRotation() * s_degreesToRadians;
            // Height of the segment's far end; every far end must stay above 350 and below 860.
            const float farY = line->getPositionY() - line->getLength() * sinf(r);
            EXPECT_GT(farY, 350) << "seed " << seed << " segment " << i;
            EXPECT_LT(farY, top - 100) << "seed " << seed << " segment " << i;

            const float lastR = last->getRotation() * s_degreesToRadians;
            const float lastEndY = last->getPositionY() - last->getLength() * sinf(lastR);
            // When the last segment ends above 700 the next is forced 550 long at 27 degrees
            // clockwise, dropping it by about 250 points.
            if (lastEndY > 700) {
                EXPECT_FLOAT_EQ(550, line->getLength());
                EXPECT_FLOAT_EQ(27, line->getRotation());
            } else {
                // Otherwise a segment is 200 to 300 long and turned 15 to 27 degrees either way.
                EXPECT_GE(line->getLength(), 200);
                EXPECT_LE(line->getLength(), 300);
                EXPECT_GE(std::fabs(line->getRotation()), 15);
                EXPECT_LE(std::fabs(line->getRotation()), 27);
            }
            if (line->getRotation() != last->getRotation()) {
                // Turning down bends about the lower edge, turning up about the upper one.
                const bool upper = line->getRotation() < last->getRotation();
                const CCPoint lastEnd = edgePoint(last, upper, true);
                const CCPoint start = edgePoint(line, upper, false);
                EXPECT_NEAR(lastEnd.x, start.x, 1e-3f) << "seed " << seed << " segment " << i;
                EXPECT_NEAR(lastEnd.y, start.y, 1e-3f) << "seed " << seed << " segment " << i;
            }
        }
    }
}

TEST_F(FlappyCircleTest, EachJointScoresOnceWhenItsCapPassesTheCentreColumn) {
    HelloWorld6* game = started();
    ASSERT_NE(nullptr, game);
    // The centre column of the 640-point design width, where the ring hangs.
    const float column = 320;
    int lastScore = 0;
    // Fifteen seconds of frames, long enough to pass at least ten joints.
    for (int frame = 0; frame < 60 * 15; ++frame) {
        // A perfect player: the ring's centre kept on the pipe's middle line.
        placeRing(game, pipeMiddleAt(game, column));
        stepFrames(1);
        ASSERT_FALSE(game->isOver()) << "frame " << frame;
        const int score = game->getScore();
        // A single frame never scores more than one joint.
        ASSERT_LE(score - lastScore, 1) << "frame " << frame;
        lastScore = score;

        const float shift = game->getPathLayer()->getPositionX();
        const std::vector<CCSprite*>& caps = game->getJoints();
        // The score also indexes the next cap: the cap just scored is left of the column and the
        // next one is at or right of it.
        if (score > 0) {
            ASSERT_LT(caps[score - 1]->getPositionX() + shift, column) << "frame " << frame;
        }
        // Reading caps[score] also checks that a cap ahead of the ring always exists.
        ASSERT_GE(caps[score]->getPositionX() + shift, column) << "frame " << frame;
    }
    EXPECT_GE(lastScore, 10);
    // Trimmed behind, extended ahead: the path stays short while the caps stay.
    EXPECT_LT(game->getLines().size(), 40u);
}

TEST_F(FlappyCircleTest, RingBeyondTwoThousandEndsAndThePanelGetsTheJointsPassed) {
    struct Case {
        float ringY;
        bool ends;
    };
    // The bound is strict: 2000 either way still plays, 2001 ends.
    const Case cases[] = {{2001, true}, {-2001, true}, {2000, false}, {-2000, false}};
    for (const Case& c : cases) {
        HelloWorld6* game = started();
        ASSERT_NE(nullptr, game);
        placeRing(game, c.ringY);
        stepFrames(1);
        EXPECT_EQ(c.ends, game->isOver()) << c.ringY;
    }

    HelloWorld6* game = started();
    placeRing(game, 2500);
    stepFrames(1);
    ASSERT_TRUE(game->isOver());
    const float frozenX = game->getPathLayer()->getPositionX();
    const float velocity = game->getVelocity();
    // After the end the touch handler refuses any touch by returning false.
    EXPECT_FALSE(game->ccTouchBegan(NULL, NULL));
    tap(320, 480);
    // A tap after the end leaves the speed as it was at the end.
    EXPECT_FLOAT_EQ(velocity, game->getVelocity());
    // The panel must appear within 40 frames of the end.
    ASSERT_TRUE(runUntilPanel(40));
    // The path stops scrolling once the game has ended.
    EXPECT_FLOAT_EQ(frozenX, game->getPathLayer()->getPositionX());
    const onetap_test::PanelSeen seen = panelSeen();
    EXPECT_EQ(s_gameId, seen.gameId);
    EXPECT_FALSE(seen.failed);
    // No joint was passed, so the panel gets 0 and a result that is not a failure.
    EXPECT_EQ(0, seen.score);
}

TEST_F(FlappyCircleTest, FirstTapStartsAndHopsWhileTheReadySpritesLeave) {
    HelloWorld6* game = startGameAs<HelloWorld6>(s_gameId);
    ASSERT_NE(nullptr, game);
    // The score stays hidden until the first tap starts play.
    EXPECT_FALSE(game->getScoreLabel()->isVisible());
    stepFrames(20); // bobbing, nothing scrolls
    EXPECT_FLOAT_EQ(0, game->getPathLayer()->getPositionX());
    const float y = game->getRingFront()->getPositionY();

    tap(320, 480);
    EXPECT_TRUE(game->isStarted());
    EXPECT_TRUE(game->getScoreLabel()->isVisible());
    EXPECT_FLOAT_EQ(520, game->getVelocity());
    stepFrames(1);
    // One frame after the tap the ring has risen (520 - 24.76) / 60, about 8.25 points.
    EXPECT_NEAR(y + (520 - HelloWorld6::gravity() * s_dt) * s_dt, game->getRingFront()->getPositionY(),
                1e-3f);
    tap(320, 480); // taps set the speed, they do not add up
    tap(320, 480);
    EXPECT_FLOAT_EQ(520, game->getVelocity());
}

class FlappyCircleWideWindowTest : public FlappyCircleTest {
protected:
    // A window far wider than it is tall, so the visible area differs a lot from the usual
    // portrait shape.
    onetap_test::HeadlessOptions options() const override {
        onetap_test::HeadlessOptions options;
        options.frameWidth = 1280;
        options.frameHeight = 200;
        return options;
    }
};

TEST_F(FlappyCircleWideWindowTest, AVeryWideWindowStillBuildsItsPathAndPlaysToThePanel) {
    HelloWorld6* game = started();
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(30u, game->getLines().size());
    // With no taps after the first, the ring must fall out of play and reach the panel within 30
    // seconds of frames.
    ASSERT_TRUE(runUntilPanel(60 * 30));
    EXPECT_EQ(s_gameId, panelSeen().gameId);
}

} // namespace
