/*
 * Runs row jumpers as one layer. init lays out four bands, each with a hidden wheel and runner,
 * and addRow reveals one band with a random start angle, one disc half a turn away and possibly a
 * tutorial hand. update runs every frame: it counts whole seconds into the score, reveals bands 1
 * and 2 at set scores, tests each active runner against its band's discs, and then turns runners
 * and discs around their wheel centres and advances any jump. Touches only arm a band's jump, and
 * update does the moving. The first contact calls endGame, which stops both loops through m_isOver
 * and opens the result panel after a delay.
 */
#include "games/rowjumpers/HelloWorld2.h"

#include <cmath>

#include "cocos-ext.h"
#include "shell/Bridge.h"
#include "shell/GameAnimations.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/Helpers.h"

USING_NS_CC;
USING_NS_CC_EXT;

// ---------------------------------------------------------------- constants
// (design units, seconds)
static const float s_rowHeight = 270;   // height of one band
static const float s_rowBase = 150;     // bottom of band 0's playing area
static const float s_rimInset = 25;     // from a wheel's edge inwards to the rim the runner stands on
static const float s_runnerWidth = 42;  // a runner's size before scaling: its position and hit box
static const float s_runnerHeight = 98; // ... come from it, not from its frames
static const float s_runnerInset = 5;   // the hit box is this much smaller on every side
static const float s_runnerScale = 0.4f;
static const float s_wheelScale = 1.0f;
static const float s_jumpHeight = 80;         // points towards the wheel's centre
static const float s_jumpTime = 0.3f;         // from a touch to the top of the jump
// Not const because it is derived from the jump constants at run time; it stays 0 until init calls
// computeJumpPhysics.
static float s_gravity = 0;                   // set by computeJumpPhysics
static float s_jumpSpeed = 0;                 // ... likewise
static const float s_runnerStartSpeed = 80;   // degrees per second, counter-clockwise
static const float s_obstacleStartSpeed = 70; // degrees per second, clockwise
static const float s_obstacleScale = 0.25f;
static const float s_fadeInTime = 0.2f; // a band's wheel, runner and disc fade in
static const float s_endDelay = 1.0f;   // from the hit to the result panel
static const float s_landingSlack = 10; // a runner lands once this far beyond its standing radius
static const int s_runnerZOrder = 2;
static const int s_scoreZOrder = 50;
static const char* const s_runAnimations[] = {"run1", "run2", "run3", "run4", "run5", "run6"};
static const char* const s_hintWords[] = {"1intro", "2intro", "3intro"}; // band 0, band 1, any other

/** Gravity and jump speed from the jump's height and rise time. */
static void computeJumpPhysics() {
    // With h = 80 and t = 0.3, g = 160 / 0.09 ≈ 1777.8 and v = g·t ≈ 533.3 points per second.
    // Under constant g, that speed rises v²/2g = 80 points in 0.3 s and returns to the rim after
    // about 0.6 s.
    s_gravity = 2 * s_jumpHeight / (s_jumpTime * s_jumpTime);
    s_jumpSpeed = s_gravity * s_jumpTime;
}

static const char* randomRunAnimation() {
    // Truncating a value between 0.01 and 5.99 gives an index from 0 to 5, one for each of the six
    // names.
    return s_runAnimations[static_cast<int>(randomBetween(0.01f, 5.99f))];
}

/** The point distance away from `from` in the direction of `to`. */
static CCPoint pointTowards(const CCPoint& from, const CCPoint& to, float distance) {
    // The angle is taken from the direction to `to`, so the distance from `from` is exactly
    // `distance` whatever `to`'s own distance is.
    const float angle = atan2f(to.y - from.y, to.x - from.x);
    return ccp(from.x + distance * cosf(angle), from.y + distance * sinf(angle));
}

/** The runner's hit rectangle, unturned: its fixed size at its scale, inset on
 * every side. */
static CCRect runnerHitRect(CCSprite* runner) {
    const CCPoint& p = runner->getPosition();
    const float s = runner->getScale();
    // At scale 0.4 the box is 42·0.4 = 16.8 by 98·0.4 = 39.2, and an inset of 5 per side leaves
    // 6.8 by 29.2 centred on the runner. It does not depend on the animation frames.
    return CCRect(p.x - s_runnerWidth / 2 * s + s_runnerInset, p.y - s_runnerHeight / 2 * s + s_runnerInset,
                  s_runnerWidth * s - 2 * s_runnerInset, s_runnerHeight * s - 2 * s_runnerInset);
}

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld2::scene(int gameId, int /*level*/) {
    return createGameScene<HelloWorld2>(gameId);
}

CCPoint HelloWorld2::wheelCentre(int band) const {
    // The wheel sits mid-band: band 0 at y 150 + 135 = 285, band 1 at 555, band 2 at 825.
    return ccp(m_center.x, s_rowBase + s_rowHeight * band + s_rowHeight / 2);
}

float HelloWorld2::wheelRadius(int band) const {
    CCSprite* wheel = m_wheels[band];
    // Uses the wheel's image height at its scale, so every radius-based position follows the
    // artwork's size.
    return wheel->getContentSize().height * wheel->getScale() / 2;
}

bool HelloWorld2::init(int gameId) {
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);
    computeJumpPhysics();
    setTouchEnabled(true);

    // Band images are numbered from 1 while the arrays are indexed from 0, hence the i - 1 below.
    for (int i = 1; i <= kBandCount; ++i) {
        CCScale9Sprite* band =
            CCScale9Sprite::create(CCString::createWithFormat("bg%d.png", i)->getCString());
        if (band) {
            band->setAnchorPoint(CCPointZero);
            // The lowest image also covers the margin below band 0.
            if (i == 1) {
                // 960 − 540 = 420 = s_rowBase + s_rowHeight, so this image spans y 0 to 420: the
                // margin plus band 0.
                band->setPreferredSize(CCSize(1000, 960 - 2 * s_rowHeight));
                band->setPosition(CCPointZero);
            } else {
                band->setPreferredSize(CCSize(1000, s_rowHeight));
                band->setPosition(ccp(0, s_rowBase + s_rowHeight * (i - 1)));
            }
            addChild(band, 0);
        }
        // The tops are 420, 690, 960 and 1230. bandAt compares touch heights against them.
        m_rowTop[i - 1] = s_rowBase + s_rowHeight * i;
        m_jumping[i - 1] = false;
        m_jumpVelocity[i - 1] = 0;
    }

    for (int band = 0; band < kBandCount; ++band) {
        // All four runners and wheels exist from the start. A band is active only once addRow
        // shows its wheel, because isActive reads the wheel's visibility.
        CCSprite* runner = CCSprite::create();
        addChild(runner, s_runnerZOrder);
        runGameAnimation(runner, randomRunAnimation(), kRunnerFrameSize);
        runner->setScale(s_runnerScale);
        runner->setVisible(false);
        m_runners.push_back(runner);

        CCSprite* wheel = makeGameSprite("circle.png");
        wheel->setPosition(wheelCentre(band));
        wheel->setVisible(false);
        addChild(wheel, 0);
        m_wheels.push_back(wheel);
        wheel->setScale(s_wheelScale);
    }

    m_scoreLabel = makeStageLabel();
    if (m_scoreLabel) {
        m_scoreLabel->setPosition(
            ccp(m_origin.x + m_visibleSize.width - 60, m_origin.y + m_visibleSize.height - 100));
        addChild(m_scoreLabel, s_scoreZOrder);
    }

    m_explosion = addHitExplosion(this, s_runnerZOrder);

    m_isOver = false;
    m_score = 0;
    m_timerAccum = 0;
    for (int band = 0; band < kBandCount; ++band) {
        m_runnerSpeed[band] = s_runnerStartSpeed;
        m_obstacleSpeed[band] = s_obstacleStartSpeed;
        m_jumping[band] = false;
        m_tutorialHands[band] = NULL;
    }

    // Only band 0 plays at first. Bands 1 and 2 are added by update.
    addRow(0);

    showBanner();
    trackEvent("startGame");
    return true;
}

void HelloWorld2::addRow(int band) {
    // Out-of-range bands are ignored, so callers need no check of their own.
    if (band < 0 || band >= kBandCount)
        return;
    CCSprite* wheel = m_wheels[band];
    CCSprite* runner = m_runners[band];
    wheel->setVisible(true);
    runner->setVisible(true);
    runner->setAnchorPoint(ccp(0.5f, 0.5f));

    const CCPoint w = wheelCentre(band);
    const float r = wheelRadius(band);
    const CCPoint runnerStart =
        ccp(w.x,
            w.y - r + s_rimInset + s_runnerHeight / 2 * runner->getScale()); // upright at the bottom
    const float angle = randomBetween(0, 360);
    // Both the runner and the disc are turned by the same random angle about the centre. This
    // keeps them on opposite sides wherever they start.
    runner->setPosition(rotatePointAround(runnerStart, w, angle));
    runner->setRotation(-angle); // head towards the centre
    runner->setOpacity(0);
    runner->runAction(CCFadeIn::create(s_fadeInTime));
    wheel->setOpacity(0);
    wheel->runAction(CCFadeIn::create(s_fadeInTime));

    CCSprite* obstacle = makeGameSprite("circle1.png");
    obstacle->setAnchorPoint(ccp(0.5f, 0.5f));
    obstacle->setScale(s_obstacleScale);
    const CCPoint obstacleStart =
        ccp(w.x, w.y + r - s_rimInset - obstacle->getContentSize().height * obstacle->getScale() / 2);
    obstacle->setPosition(rotatePointAround(obstacleStart, w, angle)); // half a turn from the runner
    obstacle->setRotation(angle);
    addChild(obstacle, 0);
    m_obstacles[band].push_back(obstacle);
    obstacle->setOpacity(0);
    obstacle->runAction(CCFadeIn::create(s_fadeInTime));

    // Band 0 and band 1 each have their own hint key, and every higher band shares the third. A
    // hand is made only when takeFirstRunHint reports it due.
    if (takeFirstRunHint(hintKey(s_hintWords[band < 2 ? band : 2]), kHintRuns)) {
        const bool first = band == 0;
        CCSprite* hand = makeGameSprite(first ? "tutorial_hand_right.png" : "tutorial_hand_left.png");
        // The hand sits 250 points to the right of band 0's wheel, or to the left of any other
        // band's wheel, and 50 below its centre.
        hand->setPosition(ccpAdd(w, first ? ccp(250, -50) : ccp(-250, -50)));
        addChild(hand);
        m_tutorialHands[band] = hand;
    }
}

// ------------------------------------------------------------------------------------------------

void HelloWorld2::onEnter() {
    CCLayer::onEnter();
    scheduleUpdate();
}

void HelloWorld2::onExit() {
    removeAllTouchDelegates();
    CCLayer::onExit();
}

void HelloWorld2::registerWithTouchDispatcher() {
    addStandardGameDelegate(this);
}

int HelloWorld2::bandAt(float y) const {
    // The last band is excluded from the loop so that any height above m_rowTop[2] = 960 falls to
    // band 3. For example, y 420 gives band 0, 420.5 gives band 1 and 961 gives band 3.
    for (int band = 0; band < kBandCount - 1; ++band)
        if (y <= m_rowTop[band])
            return band;
    return kBandCount - 1;
}

void HelloWorld2::ccTouchesBegan(CCSet* touches, CCEvent*) {
    if (m_isOver)
        return;
    // The sound plays once per event, before the loop, however many fingers the event holds.
    playGameEffect("tap_1.mp3");
    for (CCSetIterator it = touches->begin(); it != touches->end(); ++it) {
        CCTouch* touch = static_cast<CCTouch*>(*it);
        const CCPoint location = CCDirector::sharedDirector()->convertToGL(touch->getLocationInView());
        const int band = bandAt(location.y);
        // A band already in the air ignores further touches, so two fingers in one band give a
        // single jump.
        if (m_jumping[band])
            continue;
        // NOTE: a band not active yet is armed too; its runner jumps as soon as the
        // band joins.
        m_jumping[band] = true;
        m_jumpVelocity[band] = s_jumpSpeed;
        if (m_tutorialHands[band])
            m_tutorialHands[band]->setVisible(false);
    }
}

void HelloWorld2::ccTouchesMoved(CCSet*, CCEvent*) {}

void HelloWorld2::ccTouchesEnded(CCSet*, CCEvent*) {}

// ------------------------------------------------------------------------------------------------

void HelloWorld2::update(float dt) {
    if (m_isOver)
        return;

    m_timerAccum += dt;
    // Any overflow past one second is dropped. Each point therefore takes slightly more than a
    // second of play, and the band timings below drift later by that much.
    if (m_timerAccum > 1) {
        ++m_score;
        m_timerAccum = 0; // the part beyond the second is dropped
        setLabelNumber(m_scoreLabel, m_score);
    }

    // Band 1 joins 0.4 s into the sixth second (about 5.4 s), and band 2 0.8 s into the ninth
    // (about 8.8 s). The !isActive check stops addRow from running again on later frames with the
    // same score.
    if (m_score == 5 && m_timerAccum >= 0.4f && !isActive(1))
        addRow(1);
    if (m_score == 8 && m_timerAccum >= 0.8f && !isActive(2))
        addRow(2);

    for (int band = 0; band < kBandCount; ++band) {
        if (!isActive(band))
            continue;
        CCSprite* runner = m_runners[band];
        const CCRect hitRect = runnerHitRect(runner);
        // Contact is tested before this frame's movement, against the positions the previous frame
        // left. The first hit returns at once, so nothing moves afterwards.
        for (CCSprite* obstacle : m_obstacles[band]) {
            const float radius = obstacle->getContentSize().width / 2 * obstacle->getScale();
            if (circleHitsRotatedRect(obstacle->getPosition(), hitRect, radius, runner->getRotation())) {
                fireHitExplosion(m_explosion, runner->getPosition());
                endGame();
                return;
            }
        }
    }

    for (int band = 0; band < kBandCount; ++band) {
        if (!isActive(band))
            continue;
        const CCPoint w = wheelCentre(band);
        CCSprite* runner = m_runners[band];
        const float turn = m_runnerSpeed[band] * dt;
        runner->setPosition(rotatePointAround(runner->getPosition(), w, turn));
        // The rotation is reduced by the same angle the position turned, which keeps the runner's
        // head facing the centre.
        runner->setRotation(runner->getRotation() - turn); // still standing on the rim

        if (m_jumping[band]) {
            m_jumpVelocity[band] -= s_gravity * dt;
            // A sprite rotated by θ degrees has its up direction (sin θ, cos θ). Moving along it
            // carries the runner towards the centre while the velocity is positive and back out
            // once gravity has made it negative.
            const float up = CC_DEGREES_TO_RADIANS(runner->getRotation());
            const float step = m_jumpVelocity[band] * dt;
            runner->setPosition(ccpAdd(runner->getPosition(), ccp(step * sinf(up), step * cosf(up))));
            const float standing = wheelRadius(band) - s_rimInset - s_runnerHeight / 2 * s_runnerScale;
            // A jump ends only once the runner has passed 10 points beyond its standing radius on
            // the way back. It is then snapped onto that radius along its current direction.
            if (ccpDistance(runner->getPosition(), w) > standing + s_landingSlack) {
                m_jumping[band] = false;
                runner->setPosition(pointTowards(w, runner->getPosition(), standing));
            }
        }

        for (CCSprite* obstacle : m_obstacles[band])
            obstacle->setPosition(rotatePointAround(obstacle->getPosition(), w, -m_obstacleSpeed[band] * dt));
    }
}

void HelloWorld2::endGame() {
    markGameEnded(this);
    // Setting this makes update and ccTouchesBegan return early from now on, so nothing moves or
    // jumps while the panel waits.
    m_isOver = true;
    trackEvent("endGame");
    playGameEffect("crash.mp3");
    // The one-second delay leaves the explosion and crash sound on screen before the result panel
    // appears.
    scheduleOnce(schedule_selector(HelloWorld2::delayedGameOver), s_endDelay);
}

void HelloWorld2::delayedGameOver(float) {
    showGameOver();
}

void HelloWorld2::showGameOver() {
    // The score, a whole number of seconds, is passed as a float.
    GameOverLayer::showOn(this, m_gameId, false, (float)m_score);
}
