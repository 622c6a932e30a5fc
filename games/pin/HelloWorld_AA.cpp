#include "games/pin/HelloWorld_AA.h"

#include <cmath>

#include "games/pin/AALevels.h"
#include "shell/Bridge.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/Helpers.h"
#include "shell/Localization.h"
#include "SimpleAudioEngine.h"

USING_NS_CC;

// ---------------------------------------------------------------- constants (design units, seconds)
static const float s_ringRadius = 325;        // distance of every pin from the circle's centre
static float s_pinRadius = 25;                // half the pin image's width, re-read with each queued pin
static const float s_circleRaise = 100;       // the circle's centre sits this far above the screen centre
static const float s_queueTop = -445;         // front queue slot: 120 below the ring's bottom
static const float s_queueSpacing = 80;       // between queue slots
static const float s_shotTime = 0.05f;        // flight of a shot pin to the ring
static const float s_queueSlideTime = 0.1f;   // the queue moving up one slot
static const float s_halfSpeedPeriod = 2.0f;  // the speed toggle flips this often
static const double s_turnsPerReversal = 2.1; // the direction toggle flips after this many full turns
static const float s_endDelay = 0.5f;         // from the end of the level to the result panel
static const int s_pieceZOrder = 2;           // circle, level number, pins and queue above the spokes

static const char* const s_hintWord = "aaintro11";

namespace {
/** A spoke from the circle's centre, turned clockwise by rotation degrees from straight up. */
CCSprite* makeSpoke(float rotation) {
    CCSprite* spoke = makeGameSprite("tavroline.png");
    spoke->setAnchorPoint(ccp(0.5f, 0));
    spoke->setRotation(rotation);
    spoke->setPosition(CCPointZero);
    return spoke;
}

CCPoint queueSlot(size_t index) {
    return ccp(0, s_queueTop - s_queueSpacing * index);
}

// NOTE: a level outside the list plays as a level with no pins rather than reading past the list.
const AAInfo s_emptyLevel;
} // namespace

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld_AA::scene(int gameId, int level) {
    return createGameScene<HelloWorld_AA>(gameId, level);
}

bool HelloWorld_AA::pinsTouch(const CCPoint& a, const CCPoint& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy < 4 * s_pinRadius * s_pinRadius;
}

// ------------------------------------------------------------------------------------------------

bool HelloWorld_AA::init(int gameId, int level) {
    // The factory adds the layer even when init fails; onEnter and update then play an empty level.
    m_info = &s_emptyLevel;
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);
    m_level = level;

    CCSprite* background = makeGameSprite("tavrobg2.png");
    background->setPosition(m_center);
    const CCSize imageSize = background->getContentSize();
    if (imageSize.width > 0 && imageSize.height > 0)
        background->setScale(
            std::max(m_visibleSize.width / imageSize.width, m_visibleSize.height / imageSize.height));
    addChild(background);

    m_circleLayer = CCLayer::create();
    m_circleLayer->setPosition(ccp(m_center.x, m_center.y + s_circleRaise));
    addChild(m_circleLayer);

    CCSprite* circle = makeGameSprite("tavro_bigCircle.png");
    circle->setPosition(CCPointZero);
    m_circleLayer->addChild(circle, s_pieceZOrder);

    CCLabelTTF* levelLabel =
        CCLabelTTF::create(CCString::createWithFormat("%d", level)->getCString(), "Arial", 80);
    levelLabel->setPosition(CCPointZero);
    m_circleLayer->addChild(levelLabel, s_pieceZOrder);

    m_info = aaLevelAt(level);
    if (!m_info) {
        CCLOG("pin game: no level %d among %d levels; playing an empty level", level, aaLevelCount());
        m_info = &s_emptyLevel;
    }

    const int standing = m_info->m_ballsOnCircle;
    for (int i = 0; i < standing; ++i) {
        const float angle = (float)(360.0 / standing * i);
        CCSprite* pin = makeGameSprite("tavroball.png");
        pin->setPosition(rotatePointAround(ccp(0, s_ringRadius), CCPointZero, angle));
        m_circleLayer->addChild(pin, s_pieceZOrder);
        m_pins.push_back(pin);
        // NOTE: a node turns clockwise for a positive rotation, so this spoke points at the pin of
        // angle -angle; the angles being evenly spaced, every pin still has its spoke.
        CCSprite* spoke = makeSpoke(angle);
        m_circleLayer->addChild(spoke);
        m_lines.push_back(spoke);
    }

    const int toShoot = m_info->m_ballsToShoot;
    for (int i = 0; i < toShoot; ++i) {
        CCSprite* holder = CCSprite::create();
        CCSprite* ball = makeGameSprite("tavroball.png");
        s_pinRadius = ball->getContentSize().width / 2;
        holder->addChild(ball);
        CCLabelTTF* number =
            CCLabelTTF::create(CCString::createWithFormat("%d", toShoot - i)->getCString(), "Arial", 28);
        number->setColor(ccc3(255, 0, 0));
        holder->addChild(number);
        holder->setPosition(queueSlot(i));
        m_circleLayer->addChild(holder, s_pieceZOrder);
        m_queue.push_back(holder);
    }

    m_isOver = false;
    m_won = false;
    m_halfSpeed = false;
    m_reversed = false;
    m_hintLayer = NULL;
    m_pinsInFlight = 0;

    showHint();
    showBanner();
    return true;
}

void HelloWorld_AA::showHint() {
    m_hintLayer = showFirstRunHint(this, hintKey(s_hintWord), kHintRuns);
    if (!m_hintLayer)
        return;
    CCLabelTTF* text = CCLabelTTF::create(localizedString("aahint1"), "Arial", 50);
    text->setColor(ccc3(255, 0, 0));
    text->setPosition(ccp(m_origin.x + m_visibleSize.width / 2, m_origin.y + 700));
    m_hintLayer->addChild(text);
}

// ------------------------------------------------------------------------------------------------

void HelloWorld_AA::onEnter() {
    CCLayer::onEnter();
    addTargetedGameDelegate(this);
    // The circle turns from the moment the level is shown, before any tap.
    scheduleUpdate();
    if (m_info->m_speedToggle)
        schedule(schedule_selector(HelloWorld_AA::toggleHalfSpeed), s_halfSpeedPeriod);
    if (m_info->m_directionToggle) {
        // 2.1 full turns at the level's speed, whichever way it turns (a negative speed turns the other
        // way with the same period). A speed of 0 gives an infinite period, which never fires.
        const float period = (float)((360.0f / std::fabs(m_info->m_speed)) * s_turnsPerReversal);
        schedule(schedule_selector(HelloWorld_AA::toggleDirection), period);
    }
}

void HelloWorld_AA::onExit() {
    removeAllTouchDelegates();
    CCLayer::onExit();
}

void HelloWorld_AA::toggleHalfSpeed(float) {
    m_halfSpeed = !m_halfSpeed;
}

void HelloWorld_AA::toggleDirection(float) {
    m_reversed = !m_reversed;
}

// ------------------------------------------------------------------------------------------------

bool HelloWorld_AA::ccTouchBegan(CCTouch*, CCEvent*) {
    if (m_isOver)
        return false;
    removeFirstRunHint(m_hintLayer); // the same touch also shoots
    shootBall();
    playGameEffect("tap_1.mp3");
    return true;
}

void HelloWorld_AA::shootBall() {
    if (m_queue.empty())
        return;
    CCSprite* pin = m_queue.front();
    m_queue.erase(m_queue.begin());
    ++m_pinsInFlight;

    // NOTE: moves add up in this engine; a pin still sliding up the queue keeps no earlier move, so it
    // ends exactly on the ring. The queue's targets come from the slots, not from where pins are now.
    pin->stopAllActions();
    pin->runAction(CCSequence::create(
        CCMoveTo::create(s_shotTime, ccp(0, -s_ringRadius)),
        CCCallFuncN::create(this, callfuncN_selector(HelloWorld_AA::onBallArrived)), NULL));
    for (size_t i = 0; i < m_queue.size(); ++i) {
        m_queue[i]->stopAllActions();
        m_queue[i]->runAction(CCMoveTo::create(s_queueSlideTime, queueSlot(i)));
    }
}

void HelloWorld_AA::onBallArrived(CCNode* node) {
    CCSprite* pin = static_cast<CCSprite*>(node);
    --m_pinsInFlight;
    pin->setPosition(ccp(0, -s_ringRadius));
    m_pins.push_back(pin);
    CCSprite* spoke = makeSpoke(180);
    m_circleLayer->addChild(spoke);
    m_lines.push_back(spoke);

    // A pin shot just before the end still sticks but changes no result.
    if (m_isOver)
        return;

    for (CCSprite* other : m_pins) {
        if (other != pin && pinsTouch(other->getPosition(), pin->getPosition())) {
            m_won = false;
            endGame();
            return;
        }
    }
    // NOTE: won only once no pin is still in flight: a pin shot right after this one may still touch.
    if (m_queue.empty() && m_pinsInFlight == 0) {
        m_won = true;
        endGame();
    }
}

// ------------------------------------------------------------------------------------------------

void HelloWorld_AA::update(float dt) {
    if (m_isOver)
        return;
    float speed = m_info->m_speed;
    if (m_halfSpeed)
        speed *= 0.5f;
    if (m_reversed)
        speed = -speed;
    const float turn = speed * dt;
    for (CCSprite* pin : m_pins)
        pin->setPosition(rotatePointAround(pin->getPosition(), CCPointZero, turn));
    for (CCSprite* spoke : m_lines)
        spoke->setRotation(spoke->getRotation() - turn);
}

void HelloWorld_AA::endGame() {
    markGameEnded(this);
    m_isOver = true;
    unscheduleAllSelectors(); // update and both toggles; pins in flight finish their moves
    playGameEffect("die1.mp3");
    scheduleOnce(schedule_selector(HelloWorld_AA::delayedGameOver), s_endDelay);
}

void HelloWorld_AA::delayedGameOver(float) {
    showGameOver(NULL);
}

void HelloWorld_AA::showGameOver(CCObject*) {
    GameOverLayer::showOn(this, m_gameId, !m_won, (float)m_level);
}
