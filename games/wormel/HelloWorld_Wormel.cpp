/*
 * Runs a one-tap game in which a worm crawls round the rim of a circle while logs stand out from
 * the rim at growing angles. Each frame the head stretches further ahead (Player2::bend). A tap
 * with the head within reach of the aimed log, m_logs[m_score], scores and adds the next log, then
 * lets the tail catch up (unbend) while taps are refused. A tap out of reach, or a head that has
 * passed the log, zooms onto the head and ends the game, with the panel 1.3 s later.
 */
#include "games/wormel/HelloWorld_Wormel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "shell/Bridge.h"
#include "shell/Config.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/Helpers.h"
#include "shell/Localization.h"

USING_NS_CC;
USING_NS_CC_EXT;

// ---------------------------------------------------------------- constants (design units, degrees, seconds)
static const int s_segmentCount = 12;
static const float s_wormScale = 0.65f; // extra scale of every worm part
static const float s_bendRate = 120;    // orbit rate of the leading part, degrees per second
static float s_circleRadius = 0;        // set by init: half the circle sprite's width x its scale
static float s_orbitRadius = 0;         // set by init: the radius on which the worm crawls

static const char* const s_skinImages[] = {"segment_red2.png", "segment_green.png", "segment_happy.png",
                                           "segment_sexy.png", "segment_blue.png",  "segment_expensive.png"};
static const char* const s_backgroundImages[] = {"wormel_bg1.png", "wormel_bg2.png", "wormel_bg3.png",
                                                 "wormel_bg4.png"};

static const float s_restSpan = 22; // head rotation minus tail rotation of a straight worm
static const float s_circleScale = 0.7f;
static const float s_circleRaise = 120;   // the circle's centre above the visible centre
static const float s_crawlHeight = 50;    // the worm crawls this far outside the rim
static const float s_logLength = 200;     // along the spoke
static const float s_logSlideTime = 0.5f; // a log sliding out from the centre, or back in
static const float s_tapTolerance = 0.8f; // a tap scores while the head is within reach + this
static const float s_passedTolerance = 2; // the head has passed the log once beyond reach + this
static const float s_fallTime = 1;        // the zoom onto the head
static const float s_fallZoom = 3;
static const float s_endDelay = 1.3f;
static const char* const s_hintWord = "wormel2";

namespace {
/** The pivot of every worm part, in the worm's coordinates: the circle's centre. */
CCPoint wormPivot() {
    // Every part orbits this point, which lies s_orbitRadius below the worm's origin because init
    // places the worm that far above the circle's centre.
    return ccp(0, -s_orbitRadius);
}
} // namespace

// ================================================================ Player2

Player2* Player2::create() {
    Player2* worm = new Player2();
    worm->init();
    worm->autorelease();
    return worm;
}

bool Player2::init() {
    if (!CCNode::init())
        return false;
    // The first skin is forced only while the player has not rated and g_configUnlock is nonzero.
    // Otherwise randomBetween(0, 5.99) truncates to one of the six skins.
    const bool firstSkinOnly =
        !CCUserDefault::sharedUserDefault()->getBoolForKey(g_keyHasRate) && g_configUnlock != 0;
    m_skin = firstSkinOnly ? 0 : (int)randomBetween(0, 5.99f);
    const CCPoint pivot = wormPivot();

    for (int k = 1; k <= s_segmentCount; ++k) {
        CCSprite* segment = makeGameSprite(s_skinImages[m_skin]);
        // Segment k sits k − 1 degrees round the orbit and is turned 90 + 2(k − 1). The twelfth
        // therefore ends at 11 degrees and 112, the angle and turn the mouth and eyes take, giving
        // a straight worm a span of 22.
        segment->setPosition(rotatePointAround(CCPointZero, pivot, -(float)(k - 1)));
        segment->setRotation(90 + 2.0f * (k - 1));
        // Thinnest at the sixth segment, 1/6 at the head.
        const float taper = k < 6 ? 1 - 0.02f * k : 1 - 0.02f * (12 - k);
        segment->setScale(taper / 6 * s_wormScale);
        // Draw order rises to 7 at the seventh segment and falls to 2 at the twelfth, so middle
        // segments cover the ends.
        addChild(segment, k <= 6 ? k : 14 - k);
        m_segments.push_back(segment);
    }

    m_mouth = makeGameSprite("mouth.png");
    m_mouth->setScale(1.0f / 6 * s_wormScale);
    m_mouth->setPosition(rotatePointAround(ccp(38 * s_wormScale, 0), pivot, -11));
    m_mouth->setRotation(112);
    addChild(m_mouth, 100);

    const CCPoint eyeSpots[2] = {ccp(10, 18), ccp(10, -18)};
    for (int i = 0; i < 2; ++i) {
        m_eyes[i] = makeGameSprite("eye.png");
        m_eyes[i]->setScale(1.0f / 3 * s_wormScale);
        m_eyes[i]->setPosition(rotatePointAround(eyeSpots[i], pivot, -11));
        addChild(m_eyes[i], 90);
    }
    return true;
}

CCPoint Player2::mouthPosition() const {
    return m_mouth->getPosition();
}

// Moves a part along the orbit by rate × dt degrees and turns it by the same amount, so it keeps
// facing along the circle; at 120 per second and dt 0.5 that is 60 degrees.
void Player2::orbitPart(CCNode* part, float rate, float dt) {
    const float turn = rate * dt;
    part->setPosition(rotatePointAround(part->getPosition(), wormPivot(), -turn));
    part->setRotation(part->getRotation() + turn);
}

void Player2::bend(float dt) {
    const int last = s_segmentCount - 1;
    for (int i = 0; i <= last; ++i)
        orbitPart(m_segments[i], s_bendRate * i / last, dt);
    orbitPart(m_mouth, s_bendRate, dt);
    for (CCSprite* eye : m_eyes)
        orbitPart(eye, s_bendRate, dt);
}

bool Player2::unbend(float dt) {
    const int last = s_segmentCount - 1;
    for (int i = 0; i <= last; ++i)
        orbitPart(m_segments[i], s_bendRate * (last - i) / last, dt);
    return m_segments[last]->getRotation() - m_segments[0]->getRotation() < s_restSpan;
}

// ================================================================ HelloWorld_Wormel

CCScene* HelloWorld_Wormel::scene(int gameId, int /*level*/) {
    return createGameScene<HelloWorld_Wormel>(gameId);
}

float HelloWorld_Wormel::logThicknessFor(double r) {
    // The draw r is expected in [0, 1): below 0.5 gives 40, below 0.8 gives 30, and the rest give
    // 20. For example, r = 0.6 gives 30.
    if (r < 0.5)
        return 40;
    if (r < 0.8)
        return 30;
    return 20;
}

bool HelloWorld_Wormel::init(int gameId) {
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);

    CCSprite* background = makeGameSprite(s_backgroundImages[(int)randomBetween(0, 3.99f)]);
    background->setPosition(m_center);
    const CCSize imageSize = background->getContentSize();
    // Scaling by the larger ratio makes the image cover the whole visible area; an image of zero
    // size keeps its scale.
    if (imageSize.width > 0 && imageSize.height > 0)
        background->setScale(
            std::max(m_visibleSize.height / imageSize.height, m_visibleSize.width / imageSize.width));
    addChild(background, 0);

    m_world = CCLayer::create();
    addChild(m_world, 1);

    m_circleCenter = ccp(m_center.x, m_center.y + s_circleRaise);
    m_circle = makeGameSprite("wormelcircle.png");
    m_circle->setScale(s_circleScale);
    m_circle->setPosition(m_circleCenter);
    m_world->addChild(m_circle, 3);
    s_circleRadius = m_circle->getContentSize().width * s_circleScale * 0.5f;
    s_orbitRadius = s_circleRadius + s_crawlHeight;

    // The start log stands at the rim's top under the worm and is kept out of m_logs; addScore
    // retires it at the first point.
    m_startLog = makeLog(40, 0);
    m_startLog->setPosition(ccp(m_circleCenter.x, m_circleCenter.y + s_circleRadius));
    m_world->addChild(m_startLog, 0);

    m_worm = Player2::create();
    m_worm->setPosition(ccp(m_circleCenter.x, m_circleCenter.y + s_orbitRadius));
    m_world->addChild(m_worm, 2);

    m_readyTip = makeGameSprite("ready_tip.png");
    m_readyTip->setPosition(ccp(m_center.x, m_origin.y + 280));
    addChild(m_readyTip, 3);

    m_scoreLabel = makeNumberLabel(0);
    m_scoreLabel->setPosition(
        ccp(m_origin.x + m_visibleSize.width - 120, m_origin.y + m_visibleSize.height - 80));
    m_scoreLabel->setVisible(false);
    addChild(m_scoreLabel, 2);

    m_isStarted = false;
    m_isOver = false;
    m_score = 0;
    m_phase = kBending;
    // Two logs are made at the start, so m_logs[0] is aimed at first and m_logs[1] is already
    // visible ahead.
    addLog();
    addLog();

    showHint();
    showBanner();
    return true;
}

void HelloWorld_Wormel::showHint() {
    m_hintLayer = showFirstRunHint(this, hintKey(s_hintWord), kHintRuns);
    if (!m_hintLayer)
        return;
    CCLabelTTF* text = CCLabelTTF::create(localizedString("wormelhint"), "Arial", 35);
    text->setColor(ccc3(255, 0, 0));
    text->setPosition(m_center);
    m_hintLayer->addChild(text);
}

// ---------------------------------------------------------------- logs

CCScale9Sprite* HelloWorld_Wormel::makeLog(float thickness, float rotation) {
    CCScale9Sprite* log = CCScale9Sprite::create("Log2.png");
    if (!log) {
        CCLOG("worm game: log image Log2.png missing; an empty log stands in");
        log = CCScale9Sprite::create();
    }
    log->setPreferredSize(CCSize(thickness, s_logLength));
    log->setRotation(rotation);

    CCSprite* cap = makeGameSprite("oval_right.png");
    const float capWidth = cap->getContentSize().width;
    // The cap is scaled to 1.02 × the log's thickness. Placing it at half its scaled width centres
    // it across the log's far end at y 200. A cap of zero width keeps scale 1.
    const float capScale = capWidth > 0 ? thickness / capWidth * 1.02f : 1;
    cap->setScale(capScale);
    cap->setPosition(ccp(capWidth * capScale / 2, s_logLength));
    log->addChild(cap);
    return log;
}

void HelloWorld_Wormel::addLog() {
    CCPoint start;
    float step = 0;
    float rotation = 0;
    float thickness = 0;
    // The first log stands a quarter turn from the rim's top with rotation 90. Each later log
    // starts from the previous end, steps 30..60 degrees further and turns by the same step, so a
    // 45 step after the first gives rotation 135.
    if (m_logs.empty()) {
        start = ccp(m_circleCenter.x, m_circleCenter.y + s_circleRadius); // the top of the rim
        step = 90;
        rotation = 90;
        thickness = 40;
    } else {
        start = m_lastLogEnd;
        step = randomBetween(30, 60);
        rotation = m_logs.back()->getRotation() + step;
        thickness = logThicknessFor(rand() / 2147483648.0);
    }
    m_lastLogEnd = rotatePointAround(start, m_circleCenter, -step);

    CCScale9Sprite* log = makeLog(thickness, rotation);
    log->setPosition(m_circleCenter);
    m_world->addChild(log, 0);
    log->runAction(CCMoveTo::create(s_logSlideTime, m_lastLogEnd)); // slides out from the centre
    m_logs.push_back(log);
}

// ---------------------------------------------------------------- the reach test

CCScale9Sprite* HelloWorld_Wormel::aimedLog() const {
    // m_score logs have been passed, so m_logs[m_score] is the next one; the result is NULL
    // outside the list.
    return m_score >= 0 && m_score < (int)m_logs.size() ? m_logs[m_score] : NULL;
}

CCPoint HelloWorld_Wormel::headPosition() const {
    return ccpAdd(m_worm->getPosition(), m_worm->mouthPosition());
}

float HelloWorld_Wormel::distanceToAimedLog() const {
    CCScale9Sprite* log = aimedLog();
    return log ? ccpDistance(log->getPosition(), headPosition()) : 0;
}

float HelloWorld_Wormel::reach() const {
    CCScale9Sprite* log = aimedLog();
    if (!log)
        return 0;
    CCSprite* mouth = m_worm->getMouth();
    const float halfSpan = log->getContentSize().width * log->getScaleX() / 2 +
                           mouth->getContentSize().height * mouth->getScale() / 2;
    const float lift = s_orbitRadius - s_circleRadius;
    // The head crawls lift = 50 outside the rim and touches the log at halfSpan across, so reach
    // is the hypotenuse. With a half span of 30, reach = √(2500 + 900) ≈ 58.3.
    return sqrtf(lift * lift + halfSpan * halfSpan);
}

// ---------------------------------------------------------------- frame step and touch

void HelloWorld_Wormel::update(float dt) {
    if (m_isOver)
        return;
    CCScale9Sprite* log = aimedLog();
    // The passed test runs before the bend and needs both a distance beyond reach + 2 and the log
    // on the far side, so a log still ahead never ends the game.
    if (log) {
        const CCPoint circle = m_circle->getPosition();
        const CCPoint toHead = ccpSub(headPosition(), circle);
        const CCPoint toLog = ccpSub(log->getPosition(), circle);
        // The log lies counter-clockwise of the head: the head has gone past it.
        if (distanceToAimedLog() - reach() > s_passedTolerance && ccpCross(toHead, toLog) > 0) {
            playFall(log);
            endGame();
            return;
        }
    }
    // While unbending the mouth is not moved, so the head stands still as long as taps are
    // refused.
    if (m_phase == kBending) {
        m_worm->bend(dt);
    } else if (m_worm->unbend(dt)) {
        m_phase = kBending;
    }
}

void HelloWorld_Wormel::onEnter() {
    CCLayer::onEnter();
    addTargetedGameDelegate(this);
}

void HelloWorld_Wormel::onExit() {
    removeAllTouchDelegates();
    CCLayer::onExit();
}

bool HelloWorld_Wormel::ccTouchBegan(CCTouch*, CCEvent*) {
    if (m_isOver || m_phase == kUnbending)
        return false;
    if (m_hintLayer && m_hintLayer->isVisible()) {
        m_hintLayer->setVisible(false); // hidden, not removed; the tap does nothing else
        return false;
    }
    if (!m_isStarted) {
        // The first tap only starts the frame step; the worm does not move until then.
        scheduleUpdate();
        m_isStarted = true;
        m_readyTip->setVisible(false);
        m_scoreLabel->setVisible(true);
    } else if (distanceToAimedLog() < reach() + s_tapTolerance) {
        addScore();
        m_phase = kUnbending;
        addLog();
    } else {
        playFall(aimedLog());
        endGame();
    }
    // The tap sound plays alike for the starting tap, a scoring tap and a failing tap.
    playGameEffect("tap_1.mp3");
    return true;
}

// ---------------------------------------------------------------- score, fall and end

void HelloWorld_Wormel::addScore() {
    playGameEffect("point.mp3");
    ++m_score;
    setLabelNumber(m_scoreLabel, m_score);
    // The log the tail leaves slides back into the centre and goes.
    CCScale9Sprite* retired = m_score < 2 ? m_startLog : m_logs[m_score - 2];
    retired->runAction(CCSequence::create(
        CCMoveTo::create(s_logSlideTime, m_circleCenter),
        CCCallFuncN::create(this, callfuncN_selector(HelloWorld_Wormel::removeNode)), NULL));
}

void HelloWorld_Wormel::removeNode(CCNode* node) {
    node->removeFromParent();
}

void HelloWorld_Wormel::playFall(CCNode* /*aimedLog*/) {
    // NOTE: the world is a layer, so it scales about the window's centre; moving it by three times
    // (visible centre - head) brings the head to the visible centre as it zooms in.
    const CCPoint target = ccpMult(ccpSub(m_center, headPosition()), s_fallZoom);
    m_world->runAction(CCSpawn::create(CCScaleTo::create(s_fallTime, s_fallZoom),
                                       CCMoveTo::create(s_fallTime, target), NULL));
}

void HelloWorld_Wormel::endGame() {
    // Setting m_isOver stops the frame step and refuses further taps.
    markGameEnded(this);
    m_isOver = true;
    playGameEffect("die1.mp3");
    scheduleOnce(schedule_selector(HelloWorld_Wormel::delayedGameOver), s_endDelay);
}

void HelloWorld_Wormel::delayedGameOver(float) {
    showGameOver(NULL);
}

void HelloWorld_Wormel::showGameOver(CCObject*) {
    GameOverLayer::showOn(this, m_gameId, false, (float)m_score);
}
