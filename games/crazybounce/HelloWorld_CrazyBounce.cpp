#include "games/crazybounce/HelloWorld_CrazyBounce.h"

#include "shell/Bridge.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/Helpers.h"

USING_NS_CC;

// ---------------------------------------------------------------- constants (design units, seconds)
static const float s_jumpHeight = 250; // every bounce rises this far above the landing line
static const float s_jumpTime = 0.6f;  // ... in this time
static float s_gravity = 0;            // set by initBounceJump: 2 h / t^2
static float s_launchSpeed = 0;        // set by initBounceJump: gravity x t
static const float s_turnAngle = -360.0f / HelloWorld_CrazyBounce::kSides; // counter-clockwise
static const float s_turnTime = 0.06f;
static const float s_bandDepth = 40;  // a landing meets the figure's bottom band
static const float s_endDelay = 0.5f; // from the missed landing to the result panel
static const int s_scoreZOrder = 10;

// Colour k of the ball shows the side that comes to the bottom after k turns.
static const char* const s_ballTextures[HelloWorld_CrazyBounce::kSides] = {
    "ball_red.png",  "ball_orange.png", "ball_yellow.png", "ball_green.png",
    "ball_cyan.png", "ball_blue.png",   "ball_purple.png",
};
static const char* const s_hintWord = "crazybouncehint";

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld_CrazyBounce::scene(int gameId) {
    return createGameScene<HelloWorld_CrazyBounce>(gameId);
}

void HelloWorld_CrazyBounce::initBounceJump() {
    s_gravity = 2 * s_jumpHeight / (s_jumpTime * s_jumpTime);
    s_launchSpeed = s_gravity * s_jumpTime;
}

float HelloWorld_CrazyBounce::gravity() {
    return s_gravity;
}

float HelloWorld_CrazyBounce::launchSpeed() {
    return s_launchSpeed;
}

int HelloWorld_CrazyBounce::nextColour(int colour, float step) {
    return (colour + (int)step) % kSides;
}

bool HelloWorld_CrazyBounce::init(int gameId) {
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);
    initBounceJump();
    for (const char* file : s_ballTextures) {
        if (!CCTextureCache::sharedTextureCache()->addImage(file))
            CCLOG("heptagon bounce: ball image %s missing", file);
    }

    CCNode* background = makeStretchedSprite("white.png", CCSize(1000, 2000));
    background->setPosition(m_center);
    addChild(background, 0);

    m_scoreLabel = makeNumberLabel(0);
    m_scoreLabel->setPosition(ccp(m_center.x - 10, m_origin.y + m_visibleSize.height - 80));
    addChild(m_scoreLabel, s_scoreZOrder);

    m_heptagon = makeGameSprite("7bianxing.png");
    m_heptagon->setPosition(m_center);
    addChild(m_heptagon, 0);

    m_sideIndex = 0;
    m_ball = makeGameSprite(s_ballTextures[0]);
    m_ball->setTag(0);
    m_ball->setPosition(m_center);
    addChild(m_ball, 0); // after the figure, so drawn above it

    m_velocity = 0;
    m_isStarted = false;
    m_isOver = false;
    m_score = 0;
    m_hintLayer = NULL;
    showHint();
    showBanner();
    return true;
}

void HelloWorld_CrazyBounce::showHint() {
    m_hintLayer = showFirstRunHint(this, hintKey(s_hintWord), kHintRuns);
    if (!m_hintLayer)
        return;
    addHintText(m_hintLayer, "crazybouncehint", 35, ccc3(255, 0, 0), ccp(m_center.x, m_origin.y + 700));
}

// ---------------------------------------------------------------- touches

void HelloWorld_CrazyBounce::onEnter() {
    CCLayer::onEnter();
    addTargetedGameDelegate(this);
    if (!m_ball) // init failed: nothing to bounce
        return;
    if (!m_hintLayer)
        startBouncing();
}

void HelloWorld_CrazyBounce::onExit() {
    removeAllTouchDelegates();
    CCLayer::onExit();
}

void HelloWorld_CrazyBounce::startBouncing() {
    m_isStarted = true;
    scheduleUpdate();
}

bool HelloWorld_CrazyBounce::ccTouchBegan(CCTouch*, CCEvent*) {
    if (m_isOver || !m_ball)
        return false;
    if (!m_isStarted) {
        removeFirstRunHint(m_hintLayer); // this touch does not turn the figure
        startBouncing();
        return true;
    }
    rotateHeptagon();
    playGameEffect("tap_1.mp3"); // also when the turn is refused
    return true;
}

void HelloWorld_CrazyBounce::ccTouchMoved(CCTouch*, CCEvent*) {}

void HelloWorld_CrazyBounce::ccTouchEnded(CCTouch*, CCEvent*) {}

void HelloWorld_CrazyBounce::rotateHeptagon() {
    if (m_heptagon->numberOfRunningActions() > 0)
        return;
    m_heptagon->runAction(CCSequence::create(
        CCRotateBy::create(s_turnTime, s_turnAngle),
        CCCallFunc::create(this, callfunc_selector(HelloWorld_CrazyBounce::advanceSide)), NULL));
}

void HelloWorld_CrazyBounce::advanceSide() {
    m_sideIndex = (m_sideIndex + 1) % kSides;
}

// ---------------------------------------------------------------- play

float HelloWorld_CrazyBounce::landingY() const {
    return m_center.y - m_heptagon->getContentSize().height / 2 + s_bandDepth +
           m_ball->getContentSize().height / 2 * m_ball->getScale();
}

void HelloWorld_CrazyBounce::update(float dt) {
    if (m_isOver)
        return;
    m_velocity -= s_gravity * dt;
    m_ball->setPositionY(m_ball->getPositionY() + m_velocity * dt);
    if (m_velocity >= 0 || m_ball->getPositionY() >= landingY())
        return;

    m_velocity = s_launchSpeed;
    // NOTE: a landing during a turn is judged against the side from before it; the side changes only
    // when the turn has finished.
    if (m_ball->getTag() != m_sideIndex) {
        endGame();
        return;
    }
    addScore();
    const int colour = nextColour(m_ball->getTag(), randomBetween(1, 5.99f));
    setGameSpriteImage(m_ball, s_ballTextures[colour]);
    m_ball->setTag(colour);
}

void HelloWorld_CrazyBounce::addScore() {
    playGameEffect("point.mp3");
    ++m_score;
    setLabelNumber(m_scoreLabel, m_score);
}

void HelloWorld_CrazyBounce::endGame() {
    markGameEnded(this);
    m_isOver = true;
    m_heptagon->stopAllActions(); // a turn in progress stops where it is; its side change never comes
    playGameEffect("die1.mp3");
    scheduleOnce(schedule_selector(HelloWorld_CrazyBounce::delayedGameOver), s_endDelay);
}

void HelloWorld_CrazyBounce::delayedGameOver(float) {
    showGameOver();
}

void HelloWorld_CrazyBounce::showGameOver() {
    GameOverLayer::showOn(this, m_gameId, false, (float)m_score);
}
