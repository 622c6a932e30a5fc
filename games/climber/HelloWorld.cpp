#include "games/climber/HelloWorld.h"

#include <cstdlib>
#include <iterator>

#include "games/climber/Dungeon.h"
#include "shell/Bridge.h"
#include "shell/GameAnimations.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/Helpers.h"
#include "shell/Localization.h"

USING_NS_CC;
USING_NS_CC_EXT;

// ---------------------------------------------------------------- constants (design units, seconds)
static const float s_jumpHeight = 200;    // height of one jump
static const float s_jumpTime = 0.5f;     // from a tap to the top of the jump
static float s_gravity = 1600;            // 2 x height / time^2, set by computeJumpPhysics
static float s_jumpSpeed = 800;           // gravity x time, set by computeJumpPhysics
static float s_upperBand = 530;           // highest screen height of the bird before the world scrolls down
static float s_lowerBand = 100;           // lowest screen height of the bird before the world scrolls up
static const float s_stealthFade = 1;     // fades of the stealth cycle and of the first darkness cycle
static const float s_darkFade = 1;        // fades of the repeated darkness cycles
static const float s_darkPause = 1;       // clear screen between two darkness cycles
static const float s_darkKeptBelow = 100; // a crash leaves an overlay this dim (or dimmer) as it is
static const int s_countdownSeconds = 15;
static const int s_targetRows = 16;
static const int s_batchSize = 8;           // rows per batch: a batch is built at every eighth point
static const int s_classicBannerBelow = 48; // "faster" shows at batches below this score (variant 1)
static const int s_hardBannerBelow = 16;    // ... and below this one (variant 2)
static const float s_floorInset = 5;
static const float s_endDelay = 1;

static const float s_birdStartHeight = 350; // above the visible origin
static const float s_birdScale = 1.6f;
static const CCSize s_birdFrameSize(34,
                                    24); // the birds' frames (a still one stands in for a missing animation)
static const float s_floorHeight = 80;   // the floor frame's centre above the visible origin
static const CCSize s_floorSize(560, 200);
static const float s_readyTipHeight = 200;
static const float s_readyTileDrop = 1100;  // the ready title drops from here ...
static const float s_readyTileRaise = 1200; // ... and leaves to here
static const float s_bannerAbove = 400;     // the "faster" banner above the bird
static const float s_explosionScale = 0.8f;
static const int s_timerFontSize = 45;

namespace {
const int s_variantIds[] = {0, 13, 14, 15, 16, 27, 28}; // game id by variant

/** Sets the jump's gravity and speed from its height and rise time. */
void computeJumpPhysics() {
    s_gravity = 2 * s_jumpHeight / (s_jumpTime * s_jumpTime);
    s_jumpSpeed = s_gravity * s_jumpTime;
}

CCLabelTTF* makeTimerText(const char* text, const CCPoint& position) {
    CCLabelTTF* label = CCLabelTTF::create(text, "Futura", s_timerFontSize);
    label->setColor(ccc3(0, 0, 0));
    label->setPosition(position);
    return label;
}
} // namespace

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld::scene(int gameId, int /*level*/) {
    return createGameScene<HelloWorld>(gameId);
}

int HelloWorld::variantForGameId(int gameId) {
    for (int variant = kClimberClassic; variant <= kClimberCountdown; ++variant)
        if (s_variantIds[variant] == gameId)
            return variant;
    return 0;
}

CCRect HelloWorld::floorHitRect(CCNode* node) {
    const CCPoint p = node->getPosition();
    const CCSize size = node->getContentSize(); // the preferred size of a nine-slice sprite
    const float s = node->getScale();
    return CCRect(p.x - size.width * s / 2 + s_floorInset, p.y - size.height * s / 2 + s_floorInset,
                  size.width * s - 2 * s_floorInset, size.height * s - 2 * s_floorInset);
}

float HelloWorld::getJumpSpeed() {
    return s_jumpSpeed;
}

float HelloWorld::getGravity() {
    return s_gravity;
}

float HelloWorld::birdRadius() const {
    return m_bird->getContentSize().width / 2 * m_bird->getScale();
}

// ------------------------------------------------------------------------------------------------

bool HelloWorld::init(int gameId) {
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);
    computeJumpPhysics();

    m_variant = variantForGameId(gameId);
    if (!m_variant) {
        CCLOG("climber: game id %d has no variant; the classic one plays", gameId);
        m_variant = kClimberClassic;
    }
    const float right = m_origin.x + m_visibleSize.width;
    const float top = m_origin.y + m_visibleSize.height;

    const int background = (int)randomBetween(1, 2.99f);
    CCSprite* backdrop =
        makeGameSprite(CCString::createWithFormat("tavrobg%d.png", background)->getCString());
    backdrop->setPosition(m_center);
    addChild(backdrop, 0);

    m_worldLayer = CCLayer::create();
    m_worldLayer->setPosition(CCPointZero);
    addChild(m_worldLayer, 1);

    makeBird();

    m_rowLayer = CCLayer::create();
    m_rowLayer->setPosition(CCPointZero);
    m_worldLayer->addChild(m_rowLayer);

    m_floorFrame = makeStretchedImage("kuang.png", s_floorSize);
    m_floorFrame->setAnchorPoint(ccp(0.5f, 0.5f));
    m_floorFrame->setPosition(ccp(m_center.x, m_origin.y + s_floorHeight));
    m_worldLayer->addChild(m_floorFrame);

    m_readyTip = makeGameSprite("ready_tip.png");
    m_readyTip->setPosition(ccp(m_center.x, m_origin.y + s_readyTipHeight));
    addChild(m_readyTip, 3);
    m_readyTile = makeGameSprite("ready_tile-hd.png");
    m_readyTile->setPosition(ccp(m_center.x, s_readyTileDrop));
    addChild(m_readyTile, 2);
    m_readyTile->runAction(CCSequence::create(CCMoveTo::create(0.2f, ccp(m_center.x, top - 160)),
                                              CCMoveTo::create(0.02f, ccp(m_center.x, top - 130)), NULL));

    m_scoreLabel = makeNumberLabel(0);
    m_scoreLabel->setPosition(ccp(m_center.x - 20, top - 80));
    m_scoreLabel->setVisible(false);
    addChild(m_scoreLabel);

    m_fasterBanner = makeGameSprite("faster.png");
    m_fasterBanner->setVisible(false);
    m_worldLayer->addChild(m_fasterBanner);

    m_explosion = addHitExplosion(m_worldLayer, 2);
    if (m_explosion)
        m_explosion->setScale(s_explosionScale);

    m_isStarted = false;
    m_isOver = false;
    m_score = 0;
    m_seconds = 0;
    m_timerAccum = 0;
    m_hintLayer = NULL;
    s_upperBand = m_center.y + 50;
    s_lowerBand = m_origin.y + 100;

    if (m_variant == kClimberClassic)
        resetRowTuning(0.4f, 750);
    else
        resetRowTuning(0.8f, 600);
    m_stealthHide = 1.5f;
    m_darkHold = 0.5f;

    if (m_variant == kClimberStealth)
        stealthCycle(m_bird);
    if (m_variant == kClimberDarkness) {
        m_darkness = makeStretchedImage("black.png", CCSize(640, 960));
        m_darkness->setVisible(false);
        m_darkness->setPosition(m_center);
        addChild(m_darkness, 100);
    }
    if (m_variant == kClimberSixteen || m_variant == kClimberCountdown) {
        m_timerTitle = makeTimerText(localizedString("timedesc"), ccp(right - 140, top - 40));
        addChild(m_timerTitle, 10);
        m_timerLabel = makeTimerText(m_variant == kClimberSixteen ? "0" : "15", ccp(right - 50, top - 40));
        addChild(m_timerLabel, 10);
        showHint();
    }

    // NOTE: the batches are shuffled by a generator of their own, seeded from the game's rand() stream,
    // so a seeded game builds the same rows.
    m_rowShuffle.seed((unsigned int)rand());
    spawnDungeons();

    showBanner();
    return true;
}

void HelloWorld::makeBird() {
    m_bird = CCSprite::create();
    const int kind = (int)randomBetween(1.01f, 4.99f);
    // The sprite has no frame yet (its animation sets one on its first step), so the half width is 0.
    m_bird->setPosition(ccp(m_center.x, m_origin.y + s_birdStartHeight + m_bird->getContentSize().width / 2));
    m_bird->setScale(s_birdScale);
    m_worldLayer->addChild(m_bird, 1);
    // NOTE: a missing animation would leave an empty sprite of no width, a bird nothing could hit; the
    // still stand-in keeps the animation's size and so its hit radius.
    runGameAnimation(m_bird, CCString::createWithFormat("bird%d", kind)->getCString(), s_birdFrameSize);
}

void HelloWorld::showHint() {
    const char* word = m_variant == kClimberSixteen ? "mode5" : "mode6";
    m_hintLayer = showFirstRunHint(this, hintKey(word), kHintRuns);
    if (!m_hintLayer)
        return;
    CCLabelTTF* text = CCLabelTTF::create(
        localizedString(m_variant == kClimberSixteen ? "mode5hint" : "mode6hint"), "Arial", 35);
    text->setColor(ccc3(255, 0, 0));
    text->setPosition(ccp(m_origin.x + m_visibleSize.width / 2, m_origin.y + 700));
    m_hintLayer->addChild(text);
}

// ------------------------------------------------------------------------------------------------

void HelloWorld::onEnter() {
    CCLayer::onEnter();
    addTargetedGameDelegate(this);
}

void HelloWorld::onExit() {
    removeAllTouchDelegates();
    CCLayer::onExit();
}

bool HelloWorld::ccTouchBegan(CCTouch*, CCEvent*) {
    if (m_isOver)
        return false;
    if (m_hintLayer) {
        removeFirstRunHint(m_hintLayer); // this tap neither starts nor jumps
        return false;
    }
    if (!m_isStarted) {
        scheduleUpdate();
        m_isStarted = true;
        m_readyTile->stopAllActions();
        m_readyTile->runAction(CCMoveTo::create(0.5f, ccp(m_center.x, s_readyTileRaise)));
        m_readyTip->setVisible(false);
        m_scoreLabel->setVisible(true);
    }
    m_velocity = s_jumpSpeed;
    playGameEffect("tap_1.mp3");
    return true;
}

// ------------------------------------------------------------------------------------------------

void HelloWorld::update(float dt) {
    if (m_isOver)
        return;
    if (advanceTimer(dt))
        return;

    passRow();
    // NOTE: the sixteenth row of variant 5 ends the game here; nothing else may end it again.
    if (m_isOver)
        return;

    if (m_bird->getPositionY() < m_floorFrame->getPositionY()) {
        endGame(); // fell past the frame: no explosion
        return;
    }
    if (birdHitsSomething()) {
        crash();
        return;
    }

    m_velocity -= s_gravity * dt;
    m_bird->setPosition(ccp(m_bird->getPositionX(), m_bird->getPositionY() + m_velocity * dt));

    const float birdY = m_bird->getPositionY();
    const float onScreen = birdY + m_worldLayer->getPositionY();
    if (onScreen > s_upperBand)
        m_worldLayer->setPosition(ccp(0, s_upperBand - birdY));
    else if (onScreen < s_lowerBand)
        m_worldLayer->setPosition(ccp(0, s_lowerBand - birdY));
}

bool HelloWorld::advanceTimer(float dt) {
    if (m_variant != kClimberSixteen && m_variant != kClimberCountdown)
        return false;
    m_timerAccum += dt;
    if (m_timerAccum <= 1)
        return false;
    m_seconds += 1;
    m_timerAccum = 0; // the part beyond the second is dropped
    if (m_variant == kClimberSixteen) {
        setLabelNumber(m_timerLabel, m_seconds);
        return false;
    }
    setLabelNumber(m_timerLabel, s_countdownSeconds - m_seconds);
    if (m_seconds >= s_countdownSeconds) {
        endGame();
        return true;
    }
    return false;
}

void HelloWorld::passRow() {
    if (m_score < 0 || (size_t)m_score >= m_rows.size())
        return;
    Dungeon* next = *std::next(m_rows.begin(), m_score);
    if (m_bird->getPositionY() <= next->getPositionY())
        return;
    addScore();
    if (m_isOver || m_score % s_batchSize != 0)
        return;
    const bool banner = (m_variant == kClimberClassic && m_score < s_classicBannerBelow) ||
                        (m_variant == kClimberHard && m_score < s_hardBannerBelow);
    if (banner) {
        m_fasterBanner->setPosition(ccpAdd(m_bird->getPosition(), ccp(0, s_bannerAbove)));
        m_fasterBanner->setVisible(true);
        m_fasterBanner->setScale(0);
        m_fasterBanner->runAction(CCScaleTo::create(0.5f, 1));
    }
    spawnDungeons();
}

bool HelloWorld::birdHitsSomething() {
    const CCPoint centre = m_bird->getPosition();
    const float radius = birdRadius();
    if (circleHitsRotatedRect(centre, floorHitRect(m_floorFrame), radius, 0))
        return true;
    for (Dungeon* row : m_rows)
        for (DungeonPipe* pipe : row->getPipes())
            if (circleHitsRotatedRect(centre, pipe->hitRect(), radius, pipe->getRotation()))
                return true;
    return false;
}

void HelloWorld::crash() {
    fireHitExplosion(m_explosion, m_bird->getPosition());
    if (m_darkness) {
        m_darkness->stopAllActions();
        // NOTE: fades from the overlay's present darkness; a plain fade-out would first jump to black.
        const GLubyte opacity = m_darkness->getOpacity();
        if (opacity > s_darkKeptBelow)
            m_darkness->runAction(CCFadeTo::create(opacity / 255.0f, 0));
    }
    endGame();
}

void HelloWorld::addScore() {
    playGameEffect("point.mp3");
    m_score += 1;
    setLabelNumber(m_scoreLabel, m_score);

    if (m_variant == kClimberDarkness && m_score == 1) {
        m_darkness->setVisible(true);
        m_darkness->setOpacity(0);
        m_darkness->runAction(CCSequence::create(
            CCFadeIn::create(s_stealthFade), CCDelayTime::create(m_darkHold),
            CCFadeOut::create(s_stealthFade),
            CCCallFuncN::create(this, callfuncN_selector(HelloWorld::darknessCycle)), NULL));
    }
    if (m_variant == kClimberSixteen && m_score == s_targetRows) {
        markGameEnded(this); // the goal reached ends this variant without endGame
        m_isOver = true;
        playGameEffect("NewHigh.mp3");
        scheduleOnce(schedule_selector(HelloWorld::delayedGameOver), s_endDelay);
    }
}

void HelloWorld::stealthCycle(CCNode* node) {
    node->runAction(CCSequence::create(
        CCFadeOut::create(s_stealthFade), CCDelayTime::create(m_stealthHide), CCFadeIn::create(s_stealthFade),
        CCCallFuncN::create(this, callfuncN_selector(HelloWorld::stealthCycle)), NULL));
}

void HelloWorld::darknessCycle(CCNode* node) {
    node->runAction(
        CCSequence::create(CCDelayTime::create(s_darkPause), CCFadeIn::create(s_darkFade),
                           CCDelayTime::create(m_darkHold), CCFadeOut::create(s_darkFade),
                           CCCallFuncN::create(this, callfuncN_selector(HelloWorld::darknessCycle)), NULL));
}

// ------------------------------------------------------------------------------------------------

void HelloWorld::endGame() {
    if (m_isOver)
        return;
    markGameEnded(this);
    m_isOver = true;
    playGameEffect("die1.mp3");
    scheduleOnce(schedule_selector(HelloWorld::delayedGameOver), s_endDelay);
}

void HelloWorld::delayedGameOver(float) {
    showGameOver(NULL);
}

void HelloWorld::showGameOver(CCObject*) {
    const bool sixteen = m_variant == kClimberSixteen;
    const bool failed = sixteen && m_score != s_targetRows;
    GameOverLayer::showOn(this, m_gameId, failed, (float)(sixteen ? m_seconds : m_score));
}
