// Circle pong played headless: the hint tap, the first tap's start, the catch across the +-180 line,
// the out distance, the bounce, the hint counter and the end.
#include <cmath>

#include <gtest/gtest.h>

#include "games/pong/HelloWorld8.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;

namespace {

const int s_pongId = 21;
const float s_dt = 1.0f / 60;
const char* const s_hintCounter = "circlepong_hintTimes100";

// This matches the game's angleAbout, so test angles line up with the catch test.
float angleOf(const CCPoint& point, const CCPoint& centre) {
    return (float)(atan2(point.y - centre.y, point.x - centre.x) * 57.29578);
}

// This is the inverse of angleOf: it gives the point at radius and degrees from centre.
CCPoint onCircle(const CCPoint& centre, float radius, float degrees) {
    const double radians = degrees / 57.29578;
    return ccp((float)(centre.x + radius * cos(radians)), (float)(centre.y + radius * sin(radians)));
}

class CirclePongTest : public onetap_test::GameFixture {
protected:
    // The counter is written before the start, so showFirstRunHint sees it. The default of 3 is
    // past the three hint runs, so no hint blocks the first tap.
    HelloWorld8* startPong(int hintCounter = 3) {
        CCUserDefault::sharedUserDefault()->setIntegerForKey(s_hintCounter, hintCounter);
        return startGameAs<HelloWorld8>(s_pongId);
    }

    /** The game's own answer to a tap, as the dispatcher would see it. */
    bool touchGame(HelloWorld8* game) {
        // The touch goes straight to ccTouchBegan, bypassing the dispatcher. Its return value
        // tells whether the game claims the tap.
        CCTouch touch;
        touch.setTouchInfo(0, 320, 480);
        return game->ccTouchBegan(&touch, NULL);
    }

    // These sizes are unscaled and read from the sprites, so they match the game only while the
    // ring, ball and paddle keep a scale of 1.
    float ringRadius(HelloWorld8* game) { return game->getRing()->getContentSize().height / 2; }
    float ballRadius(HelloWorld8* game) { return game->getBall()->getContentSize().width / 2; }
    float outDistance(HelloWorld8* game) {
        // The margin of 40 mirrors the game's s_outMargin.
        return ringRadius(game) + game->getPaddle()->getContentSize().height + 40;
    }
};

TEST_F(CirclePongTest, ATapOnTheHintOnlyRemovesIt) {
    HelloWorld8* game = startPong(0);
    ASSERT_NE(nullptr, game);
    ASSERT_NE(nullptr, game->getHintLayer());
    // The hint tap returns false and leaves the paddle direction unflipped.
    EXPECT_FALSE(touchGame(game));
    EXPECT_EQ(nullptr, game->getHintLayer());
    EXPECT_FALSE(game->isStarted());
    EXPECT_TRUE(game->isPaddleClockwise());
    EXPECT_TRUE(touchGame(game));
    EXPECT_TRUE(game->isStarted());
}

TEST_F(CirclePongTest, TheHintShowsOnTheFirstThreeRuns) {
    // The hint shows for counters 0 to 2, and only a shown hint raises the counter by one.
    const bool shown[] = {true, true, true, false};
    for (int counter = 0; counter < 4; ++counter) {
        HelloWorld8* game = startPong(counter);
        ASSERT_NE(nullptr, game);
        EXPECT_EQ(shown[counter], game->getHintLayer() != nullptr) << "counter " << counter;
        EXPECT_EQ(shown[counter] ? counter + 1 : counter,
                  CCUserDefault::sharedUserDefault()->getIntegerForKey(s_hintCounter));
    }
}

TEST_F(CirclePongTest, TheFirstTapStartsThePaddleCounterClockwiseAndDropsTheBall) {
    HelloWorld8* game = startPong();
    ASSERT_NE(nullptr, game);
    const CCPoint centre = game->getCenter();
    // A paddle 140 wide gives (140 - 15) / 500 = 0.25, and asin(0.25) is 14.48 degrees.
    EXPECT_NEAR(14.48f, game->getPaddleHalfAngle(), 0.01f) << "asin(125 / 500)";
    EXPECT_FALSE(game->getScoreLabel()->isVisible());
    stepFrames(30, s_dt);
    // Thirty frames pass with the ball still at the centre, which shows update is not scheduled
    // before the first tap.
    EXPECT_TRUE(game->getBall()->getPosition().equals(centre)) << "nothing moves before the first tap";

    EXPECT_TRUE(touchGame(game));
    EXPECT_FALSE(game->isPaddleClockwise());
    EXPECT_TRUE(game->getScoreLabel()->isVisible());
    stepFrames(10, s_dt);
    // Ten frames at 3 degrees each take the paddle from -90 to -60. The ball falls 10 × 6 = 60
    // points in the same time.
    EXPECT_NEAR(-60, angleOf(game->getPaddle()->getPosition(), centre), 0.01f) << "3 degrees a frame";
    EXPECT_NEAR(-30, game->getPaddle()->getRotation(), 0.01f);
    EXPECT_NEAR(centre.y - 60, game->getBall()->getPositionY(), 1e-3f);
    EXPECT_FLOAT_EQ(centre.x, game->getBall()->getPositionX());

    EXPECT_TRUE(touchGame(game));
    EXPECT_TRUE(game->isPaddleClockwise());
}

TEST_F(CirclePongTest, TheCatchTest) {
    struct Case {
        float ball, paddle, halfAngle;
        bool caught;
    } cases[] = {
        {-178, 175, 7.5f, true}, {178, -175, 7.5f, true},     {-178, 175, 7, false},
        {-90, -90, 14.5f, true}, {-75.5f, -90, 14.5f, false}, {-104.5f, -90, 14.5f, false},
        {-76, -90, 14.5f, true}, {90, -90, 14.5f, false},
    };
    // The -75.5 and -104.5 cases sit exactly on the ±14.5 bounds and are not caught, while -76 is.
    // The ±178 pair against ±175 crosses the wrap line and is caught.
    for (const Case& c : cases)
        EXPECT_EQ(c.caught, HelloWorld8::paddleCovers(c.ball, c.paddle, c.halfAngle))
            << c.ball << " against " << c.paddle << " +-" << c.halfAngle;
}

TEST_F(CirclePongTest, ABounceTurnsTheBallBackThroughTheCentre) {
    const CCPoint centre = ccp(320, 480);
    const CCPoint ball = ccp(320, 480 - 232);
    // Thirty degrees either way turns (0, 6) into (∓3, 6·cos 30) = (∓3, 5.19615).
    struct Case {
        float deviation;
        CCPoint step;
    } cases[] = {{-30, ccp(3, 5.19615f)}, {0, ccp(0, 6)}, {30, ccp(-3, 5.19615f)}};
    for (const Case& c : cases) {
        const CCPoint step = HelloWorld8::bounceStep(ball, centre, 6, c.deviation);
        EXPECT_NEAR(c.step.x, step.x, 1e-4f) << c.deviation;
        EXPECT_NEAR(c.step.y, step.y, 1e-4f) << c.deviation;
    }

    // In play: a ball at the paddle is caught, put back inside the ring and sent off at 6 a frame.
    HelloWorld8* game = startPong();
    ASSERT_NE(nullptr, game);
    touchGame(game);
    const CCPoint paddle = game->getPaddle()->getPosition();
    const float paddleAngle = angleOf(paddle, centre);
    // The ball is put 10 inside the ring, 5 degrees off the paddle, well within its 14.48-degree
    // half arc, so that frame's edge test catches it.
    game->getBall()->setPosition(onCircle(centre, ringRadius(game) - 10, paddleAngle + 5));
    stepFrames(1, s_dt);
    EXPECT_EQ(1, game->getScore());
    EXPECT_STREQ("1", game->getScoreLabel()->getString());
    const CCPoint velocity = game->getVelocity();
    EXPECT_NEAR(6, ccpLength(velocity), 1e-4f);
    // Within the frame the put-back comes before the step, so subtracting the velocity recovers
    // where the ball was placed.
    const CCPoint caughtAt = ccpSub(game->getBall()->getPosition(), velocity);
    EXPECT_NEAR(ringRadius(game) - ballRadius(game), ccpDistance(caughtAt, centre), 1e-3f);
    EXPECT_NEAR(paddleAngle + 5, angleOf(caughtAt, centre), 1e-3f);
    // The angle between the new step and the line to the centre must stay within s_maxDeviation,
    // with a small tolerance.
    const float turned =
        (float)(acos(ccpDot(ccpNormalize(velocity), ccpNormalize(ccpSub(centre, caughtAt)))) * 57.29578);
    EXPECT_LE(turned, 30.01f);
}

TEST_F(CirclePongTest, TheBallIsOutPastRingPaddleAndMargin) {
    struct Case {
        float beyond;
        bool out;
    } cases[] = {{0, false}, {0.01f, true}};
    for (const Case& c : cases) {
        HelloWorld8* game = startPong();
        ASSERT_NE(nullptr, game);
        touchGame(game);
        // The ball is set straight above the centre, well away from the paddle.
        const CCPoint at = ccpAdd(game->getCenter(), ccp(0, outDistance(game) + c.beyond)); // at the top
        game->getBall()->setPosition(at);
        stepFrames(1, s_dt);
        EXPECT_EQ(c.out, game->isOver()) << c.beyond;
        // Only an out ball is still at its placed point, because a ball that plays on takes its
        // step.
        EXPECT_EQ(c.out, game->getBall()->getPosition().equals(at)) << "an out ball does not move";
    }
}

TEST_F(CirclePongTest, TheEndOpensThePanelASecondLaterAndTakesNoMoreTaps) {
    HelloWorld8* game = startPong();
    ASSERT_NE(nullptr, game);
    touchGame(game);
    // The paddle runs away counter-clockwise; the ball falls past the bottom.
    ASSERT_TRUE(runUntil([&]() { return game->isOver(); }, 120, s_dt));
    EXPECT_EQ(0, game->getScore());
    // Once the game is over, taps are refused.
    EXPECT_FALSE(touchGame(game));
    // Fifty-nine frames are under the one-second delay, so the panel must not have appeared yet.
    stepFrames(59, s_dt);
    EXPECT_FALSE(panelSeen().shown);
    ASSERT_TRUE(runUntilPanel(2, s_dt));
    const onetap_test::PanelSeen seen = panelSeen();
    EXPECT_EQ(21, seen.gameId);
    // The game always passes false for failed, even when the game has ended.
    EXPECT_FALSE(seen.failed);
    EXPECT_EQ(0, seen.score);
}

} // namespace
