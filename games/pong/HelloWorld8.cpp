/*
 * Runs circle pong on one layer. init builds the ring, ball and paddle, and shows the hint. The
 * first claimed tap schedules update, and every claimed tap flips m_paddleClockwise. Each frame,
 * update measures the ball's distance from m_center. Past the out radius it ends the game. At the
 * ring's edge it asks paddleCovers; on a catch it resets m_velocity from bounceStep and scores a
 * point. endGame sets m_isOver, which stops both update and touch handling, and opens the
 * GameOverLayer after s_endDelay.
 */
#include "games/pong/HelloWorld8.h"

#include <cmath>

#include "shell/Bridge.h"
#include "shell/GameOverLayer.h"
#include "shell/GameRegistry.h"
#include "shell/GameSkeleton.h"
#include "shell/GameWidgets.h"
#include "shell/Helpers.h"
#include "shell/Localization.h"

USING_NS_CC;

// ---------------------------------------------------------------- constants (design units, seconds)
static const int s_gameId = 21;
static const float s_paddleSpeed = 180;  // degrees per second
// The ball keeps this length of step after every bounce, because m_ballSpeed is never changed.
static const float s_startSpeed = 6;     // points per frame, straight down at the start
static const float s_maxDeviation = 30;  // degrees off the line to the centre after a bounce
static const float s_outMargin = 40;     // beyond ring and paddle before the ball counts as out
static const float s_paddleGap = 5;      // between the ring's lowest point and the paddle
static const float s_paddleArcTrim = 15; // of the paddle's width, not counted in its arc
static const float s_endDelay = 1.0f;    // from the end to the result panel
static const int s_hintRuns = 3;         // the hint shows on the first three runs
static const double s_degreesPerRadian = 57.29578;
static const char* const s_hintWord = "circlepong_"; // the counter key is "circlepong_hintTimes100"

namespace {
float angleAbout(const CCPoint& point, const CCPoint& centre) {
    // This is the angle counter-clockwise from the positive x axis, in (-180, 180]. Straight below
    // the centre is -90.
    return (float)(atan2(point.y - centre.y, point.x - centre.x) * s_degreesPerRadian);
}
} // namespace

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld8::scene(int gameId) {
    return createGameScene<HelloWorld8>(gameId);
}

bool HelloWorld8::paddleCovers(float ballAngle, float paddleAngle, float halfAngle) {
    float difference = ballAngle - paddleAngle;
    // The loops fold the difference into [-180, 180], so angles on either side of the ±180 line
    // compare correctly. For example, a ball at -178 and a paddle at 175 give -353, which becomes
    // 7.
    while (difference > 180)
        difference -= 360;
    while (difference < -180)
        difference += 360;
    // Both bounds are strict, so a difference of exactly halfAngle is not a catch.
    return difference > -halfAngle && difference < halfAngle;
}

CCPoint HelloWorld8::bounceStep(const CCPoint& ball, const CCPoint& centre, float speed, float deviation) {
    // The unit vector from the ball to the centre is scaled to speed. For example, a ball at (320,
    // 248) with centre (320, 480) and speed 6 gives (0, 6).
    const CCPoint towardCentre = ccpMult(ccpNormalize(ccpSub(centre, ball)), speed);
    // The step is turned about the origin because it is a direction, not a position. A deviation
    // of 30 turns (0, 6) into (-3, 5.196).
    return rotatePointAround(towardCentre, CCPointZero, deviation);
}

// ------------------------------------------------------------------------------------------------

bool HelloWorld8::init(int gameId) {
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);
    setTouchEnabled(true);
    const float top = m_origin.y + m_visibleSize.height;

    // The value is truncated to an integer, which picks one of IMG_0 to IMG_8, the nine
    // backgrounds in the required files.
    const int background = (int)randomBetween(0, 8.99f);
    addChild(makeNineSliceBackground(CCString::createWithFormat("IMG_%d.PNG", background)->getCString(),
                                     CCSize(1000, 2000), m_center),
             0);

    m_ring = makeGameSprite("pong_circle.png");
    m_ring->setPosition(m_center);
    addChild(m_ring);
    m_ball = makeGameSprite("pong_ball.png");
    m_ball->setPosition(m_center);
    addChild(m_ball);
    m_paddle = makeGameSprite("bar2.png");
    const float ringHalfHeight = m_ring->getContentSize().height / 2 * m_ring->getScaleY();
    // The paddle starts straight below the centre, at angle -90, just outside the ring's lowest
    // point.
    m_paddle->setPosition(ccp(m_center.x, m_center.y - ringHalfHeight - s_paddleGap));
    addChild(m_paddle);

    const float ringWidth = m_ring->getContentSize().width;
    // The trimmed paddle width taken as a chord of the ring sets the arc that catches. For
    // example, a paddle 140 wide on a ring 500 wide gives 125/500 = 0.25, so asin gives 14.48
    // degrees. A ring of width 0 gives a half angle of 0, and nothing is ever caught.
    const float arcRatio =
        ringWidth > 0 ? (m_paddle->getContentSize().width - s_paddleArcTrim) / ringWidth : 0;
    // Clamping keeps asin's argument in its domain when the paddle is wider than the ring.
    m_paddleHalfAngle = (float)(asin(std::max(-1.0f, std::min(1.0f, arcRatio))) * s_degreesPerRadian);

    m_scoreLabel = CCLabelTTF::create("0", "Anton", 100);
    m_scoreLabel->setPosition(ccp(m_center.x, top - 80));
    m_scoreLabel->setVisible(false);
    addChild(m_scoreLabel, 50);

    m_readyTip = makeGameSprite("ready_tip.png");
    m_readyTip->setPosition(ccp(m_center.x, m_origin.y + 200));
    addChild(m_readyTip, 2);
    m_readyTitle = makeGameSprite("ready_tile-hd.png");
    m_readyTitle->setPosition(ccp(m_center.x, 1100));
    addChild(m_readyTitle, 2);
    // The title slides from y 1100 to top - 150, then settles at top - 120.
    m_readyTitle->runAction(CCSequence::create(CCMoveTo::create(0.5f, ccp(m_center.x, top - 150)),
                                               CCMoveTo::create(0.1f, ccp(m_center.x, top - 120)), NULL));

    m_isOver = false;
    m_score = 0;
    m_hintLayer = NULL;
    // Starting at 1 means the first tap's flip makes the paddle run counter-clockwise.
    m_paddleClockwise = 1;
    m_ballSpeed = s_startSpeed;
    // The ball's first step is straight down from the centre, and it only moves once update is
    // scheduled.
    m_velocity = ccp(0, -s_startSpeed);

    showHint();
    showBanner();
    return true;
}

void HelloWorld8::showHint() {
    // When showFirstRunHint returns NULL, no hint shows on this run and the labels are not built.
    m_hintLayer = showFirstRunHint(this, hintKey(s_hintWord), s_hintRuns);
    if (!m_hintLayer)
        return;
    CCLabelTTF* first = CCLabelTTF::create(localizedString("circleponghint1"), "Arial", 35);
    first->setColor(ccc3(255, 0, 0));
    first->setPosition(ccp(m_center.x, m_origin.y + 700));
    m_hintLayer->addChild(first);
    CCLabelTTF* second = CCLabelTTF::create(localizedString("circleponghint2"), "Arial", 35);
    second->setColor(ccc3(0, 255, 0));
    second->setPosition(ccp(m_center.x, m_origin.y + 600));
    m_hintLayer->addChild(second);
}

void HelloWorld8::onEnter() {
    CCLayer::onEnter();
    // Touches reach ccTouchBegan only while the layer is on stage. onExit drops the delegates
    // before the base exit runs.
    addTargetedGameDelegate(this);
}

void HelloWorld8::onExit() {
    removeAllTouchDelegates();
    CCLayer::onExit();
}

// ------------------------------------------------------------------------------------------------

bool HelloWorld8::ccTouchBegan(CCTouch*, CCEvent*) {
    // A tap on the hint is not claimed, so it neither starts the game nor flips the paddle.
    if (m_hintLayer) {
        removeFirstRunHint(m_hintLayer);
        return false;
    }
    // After the end, taps are refused, so the paddle direction stays as it was.
    if (m_isOver)
        return false;
    if (!m_isStarted) {
        m_isStarted = true;
        trackEvent("startGame");
        // Nothing moves until this point, because update is only scheduled here on the first
        // claimed tap.
        scheduleUpdate();
        m_readyTitle->stopAllActions();
        m_readyTitle->runAction(CCMoveTo::create(0.5f, ccp(m_center.x, 1500)));
        m_readyTip->setVisible(false);
        m_scoreLabel->setVisible(true);
    }
    // The flip alternates between 1 and 0.
    m_paddleClockwise = 1 - m_paddleClockwise;
    playGameEffect("flapSFX.mp3");
    return true;
}

void HelloWorld8::ccTouchMoved(CCTouch*, CCEvent*) {}

void HelloWorld8::ccTouchEnded(CCTouch*, CCEvent*) {}

// ------------------------------------------------------------------------------------------------

void HelloWorld8::update(float dt) {
    if (m_isOver)
        return;
    // The catch test uses the ring's half width, while the out test and the put-back use its half
    // height.
    const float ringHalfWidth = m_ring->getContentSize().width / 2 * m_ring->getScaleX();
    const float ringHalfHeight = m_ring->getContentSize().height / 2 * m_ring->getScaleY();
    const float ballRadius = m_ball->getContentSize().width / 2 * m_ball->getScaleX();
    const float paddleHeight = m_paddle->getContentSize().height;

    const CCPoint ball = m_ball->getPosition();
    const float distance = ccpDistance(ball, m_center);
    // The comparison is strict, so a ball exactly at the out distance still plays on. An out ball
    // returns before its step, so it stays where it was.
    if (distance > ringHalfHeight + paddleHeight + s_outMargin) {
        endGame();
        return;
    }

    // This is true once the ball's outer edge passes the ring's half width.
    if (distance + ballRadius > ringHalfWidth) {
        const float ballAngle = angleAbout(ball, m_center);
        const float paddleAngle = angleAbout(m_paddle->getPosition(), m_center);
        // NOTE: no catch is no loss yet: the ball keeps going, and a paddle that arrives before it is
        // out still catches it on a later frame.
        if (paddleCovers(ballAngle, paddleAngle, m_paddleHalfAngle)) {
            playGameEffect("point.mp3");
            m_velocity =
                bounceStep(ball, m_center, m_ballSpeed, randomBetween(-s_maxDeviation, s_maxDeviation));
            // The ball is moved back onto a circle one ball radius inside the ring, at its own
            // angle. The new step, applied below in the same frame, then carries it inward.
            const double inside = ringHalfHeight - ballRadius;
            const double radians = ballAngle / s_degreesPerRadian;
            m_ball->setPosition(ccp((float)(m_center.x + inside * cos(radians)),
                                    (float)(m_center.y + inside * sin(radians))));
            ++m_score;
            setLabelNumber(m_scoreLabel, m_score);
        }
    }

    // The ball's step is per frame, not scaled by dt.
    m_ball->setPosition(ccpAdd(m_ball->getPosition(), m_velocity));

    // At 180 deg/s and 1/60 s per frame this is 3 degrees a frame. Unlike the ball's step, it is
    // scaled by dt.
    const float step = s_paddleSpeed * dt;
    if (m_paddleClockwise == 1) {
        // Clockwise turns the position by -step and adds step to the sprite's rotation, so the
        // paddle keeps facing the centre. Ten counter-clockwise frames take it from -90 to -60
        // with a rotation of -30.
        m_paddle->setPosition(rotatePointAround(m_paddle->getPosition(), m_center, -step));
        m_paddle->setRotation(m_paddle->getRotation() + step);
    } else {
        m_paddle->setPosition(rotatePointAround(m_paddle->getPosition(), m_center, step));
        m_paddle->setRotation(m_paddle->getRotation() - step);
    }
}

void HelloWorld8::endGame() {
    markGameEnded(this);
    m_isOver = true;
    playGameEffect("die1.mp3");
    // After this one-shot timer, delayedGameOver shows the panel. update has already stopped at
    // the m_isOver check.
    scheduleOnce(schedule_selector(HelloWorld8::delayedGameOver), s_endDelay);
}

void HelloWorld8::delayedGameOver(float) {
    showGameOver(NULL);
}

void HelloWorld8::showGameOver(CCObject*) {
    // The panel receives false for failed along with the score.
    GameOverLayer::showOn(this, m_gameId, false, (float)m_score);
}

// ------------------------------------------------------------------------------------------------

void registerCirclePong() {
    GameRecord record;
    record.gameId = s_gameId;
    record.name = "circle pong";
    // The second int passed by the registry is ignored.
    record.makeScene = [](int gameId, int) { return HelloWorld8::scene(gameId); };
    record.designSize = CCSize(640, 960);
    // The 640-by-960 design with a fixed width is what the test's tap at (320, 480) and the
    // expected centre rely on.
    record.policy = kResolutionFixedWidth;
    record.requiredFiles = {"IMG_0.PNG",         "IMG_1.PNG",       "IMG_2.PNG",     "IMG_3.PNG",
                            "IMG_4.PNG",         "IMG_5.PNG",       "IMG_6.PNG",     "IMG_7.PNG",
                            "IMG_8.PNG",         "pong_circle.png", "pong_ball.png", "bar2.png",
                            "ready_tile-hd.png", "ready_tip.png"};
    registerGame(record);
}
