/*
 * Runs the dial game: a numbered ball swings around the dial's centre, and the player must tap
 * while its angle lies inside the sector of its own number. init picks the four- or eight-sector
 * variant from the game id, draws the dial and a ball numbered 2 or more, and shows the first-run
 * hint. startTurning, called from onEnter or from the first touch, schedules update. Each frame
 * update turns the ball and ends the game when the ball leaves its sector untapped. Each judged
 * touch either scores through addScore, which renumbers and reverses the ball, or ends the game.
 * The ball's tag carries its number, and every sector test reads it.
 */
#include "games/dial/HelloWorld3.h"

#include <cstdlib>

#include "shell/Bridge.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/Helpers.h"

USING_NS_CC;

// ---------------------------------------------------------------- constants (degrees, seconds)
static const int s_fourSectorGameId = 5;
static const float s_endDelay = 0.3f; // from the miss to the result panel

/** What each variant selects. */
struct DialVariant {
    int sectors;
    const char* dialImage;
    float startSpeed;     // degrees per second
    float firstNumberTop; // the starting number is trunc(randomBetween(2.01, this)): 2 .. sectors - 1
    const char* hintWord;
};
// Indexed by m_variant - 1; the hint words also name the first-run counters that the tests preset.
static const DialVariant s_variants[2] = {
    {4, "circlebg.png", 240, 4.99f, "dial1intro11"},
    {8, "circlebg2.png", 150, 7.99f, "dail2intro11"},
};

// Variant 1 speeds up on every fifth hit below 260, else on every tenth below 320: 270, 300, 330.
static const float s_speedStep = 30;
static const float s_fifthHitLimit = 260;
static const float s_tenthHitLimit = 320;

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld3::scene(int gameId) {
    return createGameScene<HelloWorld3>(gameId);
}

int HelloWorld3::ballAngle(float rotation) {
    // The cast truncates toward zero and % keeps the sign, so -721 gives -1 here and 359 after the
    // correction, while -0.5 truncates to 0.
    int r = (int)rotation % 360;
    if (r < 0)
        r += 360;
    return r;
}

bool HelloWorld3::sectorHolds(int sectors, int number, int r) {
    if (sectors == 4) {
        switch (number) {
        case 1:
            return r < 45 || r >= 315;
        case 2:
            return r >= 45 && r < 135;
        case 3:
            return r >= 135 && r < 225;
        case 4:
            return r >= 225 && r < 315;
        default:
            return false;
        }
    }
    return r >= 45 * (number - 1) && r <= 45 * number;
}

int HelloWorld3::nextNumber(int variant, int sectors, int current, int direction, int k, bool heads) {
    int next = current + k;
    if (variant == 2 && heads)
        next = direction == 0 ? current + 7 : current + 1;
    // A k equal to sectors wraps back to current. For example, on four sectors with current 3 and
    // k 4, 7 becomes 6 % 4 + 1 = 3. Both operands are at least 1 here, so the modulo never sees a
    // negative value.
    return (next - 1) % sectors + 1;
}

int HelloWorld3::ballImageNumber(int number) {
    static const int images[] = {1, 3, 4, 6};
    // Numbers outside 1 .. 4 pass through unchanged.
    return number >= 1 && number <= 4 ? images[number - 1] : number;
}

bool HelloWorld3::sectorUnderBall(CCSprite* ball) const {
    return sectorHolds(m_sectorCount, ball->getTag(), ballAngle(ball->getRotation()));
}

// ------------------------------------------------------------------------------------------------

bool HelloWorld3::init(int gameId) {
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);

    m_variant = gameId == s_fourSectorGameId ? 1 : 2;
    const DialVariant& variant = s_variants[m_variant - 1];
    m_sectorCount = variant.sectors;
    m_turnSpeed = variant.startSpeed;
    m_turnDirection = 0;

    CCNode* background = makeStretchedSprite("white.png", CCSize(1000, 2000));
    background->setPosition(m_center);
    addChild(background, 0);

    m_dial = CCNode::create();
    m_dial->setPosition(m_center);
    addChild(m_dial);
    m_dial->addChild(makeGameSprite(variant.dialImage));

    // Truncation keeps the number at 2 or more, so the ball, which starts at rotation 0 inside
    // sector 1, never begins over its own number.
    const int firstNumber = (int)randomBetween(2.01f, variant.firstNumberTop);
    m_ball = makeGameSprite("b_1.png");
    m_ball->setAnchorPoint(ccp(0.5f, 0)); // its bottom centre on the dial's centre: it swings around it
    m_ball->setPosition(CCPointZero);
    m_dial->addChild(m_ball);
    showBallNumber(firstNumber);

    m_scoreLabel = makeNumberLabel(0);
    m_scoreLabel->setPosition(ccp(m_center.x - 10, m_origin.y + m_visibleSize.height - 80));
    addChild(m_scoreLabel);

    m_isStarted = false;
    m_isOver = false;
    m_score = 0;
    showHint();
    showBanner();
    return true;
}

void HelloWorld3::showBallNumber(int number) {
    const int image = m_variant == 1 ? ballImageNumber(number) : number;
    setGameSpriteImage(m_ball, CCString::createWithFormat("b_%d.png", image)->getCString());
    // The tag keeps the number, not the image number, because sectorUnderBall reads it.
    m_ball->setTag(number);
}

void HelloWorld3::showHint() {
    m_hintLayer = showFirstRunHint(this, hintKey(s_variants[m_variant - 1].hintWord), kHintRuns);
    // A NULL result skips the hint text, and onEnter then starts the turn at once.
    if (!m_hintLayer)
        return;
    addHintText(m_hintLayer, "dialhint", 35, ccc3(255, 0, 0), ccp(m_center.x, m_origin.y + 700));
}

// ---------------------------------------------------------------- touches

void HelloWorld3::onEnter() {
    CCLayer::onEnter();
    // Registered before the check, so touches still reach ccTouchBegan, which refuses them itself
    // while m_ball is NULL.
    addTargetedGameDelegate(this);
    if (!m_ball) // init failed: nothing to turn
        return;
    if (!m_hintLayer)
        startTurning();
}

void HelloWorld3::onExit() {
    removeAllTouchDelegates();
    CCLayer::onExit();
}

void HelloWorld3::startTurning() {
    m_isStarted = true;
    scheduleUpdate();
}

bool HelloWorld3::ccTouchBegan(CCTouch*, CCEvent*) {
    // Returning false leaves the touch unclaimed once the game is over.
    if (m_isOver || !m_ball)
        return false;
    if (!m_isStarted) {
        removeFirstRunHint(m_hintLayer); // this touch is not judged
        startTurning();
        return true;
    }
    if (sectorUnderBall(m_ball))
        addScore();
    else
        endGame();
    // The tap sound plays on a hit and on a miss alike.
    playGameEffect("tap_1.mp3");
    return true;
}

void HelloWorld3::ccTouchMoved(CCTouch*, CCEvent*) {}

void HelloWorld3::ccTouchEnded(CCTouch*, CCEvent*) {}

// ---------------------------------------------------------------- play

void HelloWorld3::update(float dt) {
    if (m_isOver)
        return;
    // The sector is tested before and after the move. Only a frame that starts inside and ends
    // outside counts as a missed pass; a frame in which the ball enters its sector does not end
    // anything.
    const bool wasInside = sectorUnderBall(m_ball);
    const float turn = m_turnSpeed * dt;
    // Direction 0 adds to the rotation; at 240 degrees per second and dt 1/64, one frame turns
    // 3.75 degrees.
    m_ball->setRotation(m_ball->getRotation() + (m_turnDirection == 0 ? turn : -turn));
    if (wasInside && !sectorUnderBall(m_ball))
        endGame(); // passed through its sector untapped
}

void HelloWorld3::addScore() {
    playGameEffect("point.mp3");
    ++m_score;
    setLabelNumber(m_scoreLabel, m_score);

    // k is drawn first, then the eight-sector dial's coin.
    const int k = (int)randomBetween(1.01f, (float)m_sectorCount);
    // On every hit the draws happen in this order, k then the coin, so a seeded run repeats the
    // same numbers. On the four-sector dial the && stops before rand, so no coin is drawn.
    const bool heads = m_variant == 2 && rand() / 2147483648.0 < 0.5;
    // nextNumber needs the direction the ball was turning, so the reversal comes after it.
    showBallNumber(nextNumber(m_variant, m_sectorCount, m_ball->getTag(), m_turnDirection, k, heads));
    m_turnDirection = 1 - m_turnDirection;

    if (m_variant != 1)
        return;
    // Trace from 240: hit 5 gives 270. Hit 10 fails the first test (270 is not below 260) and
    // takes the second, giving 300. Hit 20 gives 330, and from then on neither limit lets the
    // speed grow.
    if (m_score % 5 == 0 && m_turnSpeed < s_fifthHitLimit)
        m_turnSpeed += s_speedStep;
    else if (m_score % 10 == 0 && m_turnSpeed < s_tenthHitLimit)
        m_turnSpeed += s_speedStep;
}

void HelloWorld3::endGame() {
    markGameEnded(this);
    // Once set, update returns before turning the ball and ccTouchBegan refuses touches, though
    // the update stays scheduled.
    m_isOver = true;
    playGameEffect("die1.mp3");
    scheduleOnce(schedule_selector(HelloWorld3::delayedGameOver), s_endDelay);
}

void HelloWorld3::delayedGameOver(float) {
    showGameOver();
}

void HelloWorld3::showGameOver() {
    // The panel gets failed as false and the hit count as the score.
    GameOverLayer::showOn(this, m_gameId, false, (float)m_score);
}
