#include "games/flappy/HelloWorld6.h"

#include <cmath>
#include <cstdlib>

#include "games/flappy/MyLine.h"
#include "shell/Bridge.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/Helpers.h"

USING_NS_CC;

// ---------------------------------------------------------------- constants (design units, seconds)
static const float s_ringScale = 0.7f; // both ring halves; ring measures are image pixels x this
static const float s_jumpHeight = 130 * s_ringScale; // height of one jump
static const float s_rimInner = 155 * s_ringScale; // ring centre to the inner end of the top and bottom rims
static const float s_rimOuter = 205 * s_ringScale; // ring centre to their outer end
static const float s_jumpTime = 0.35f;             // from a tap to the top of the jump
static float s_gravity = 0;                        // set by computeJumpPhysics
static float s_jumpSpeed = 0;                      // set by computeJumpPhysics
static const float s_segmentAngleMin = 15;         // a new segment's slope, degrees either way
static const float s_segmentAngleMax = 27;
static const float s_pipeThickness = 42;
static const float s_scrollSpeed = 250; // the path and the bottom strips move left this fast
static float s_borderHeight = 0;        // height of "bottomborder.png", read by init

static const float s_degreesToRadians = 0.017453292f;
static const float s_ringRaise = 100;           // the ring hangs this far above the visible centre
static const float s_bobDistance = 30;          // the ring bobs this far down and back before the start
static const float s_firstSegmentLength = 500;  // flat, from the visible left edge
static const float s_forcedDescentAbove = 700;  // a path end higher than this forces a descent ...
static const float s_forcedDescentLength = 550; //   ... of this length at the steepest angle
static const float s_lowestEnd = 350;           // segment ends stay above this ...
static const float s_highestEndBelowTop = 100;  //   ... and this far below the visible top
static const int s_maxCandidateDraws = 1000;    // then the nearest to the band's middle is taken
static const int s_initialSegments = 30;
static const float s_ringBoundary = 2000; // a ring beyond this height either way ends the game
static const float s_visitAhead = 50;     // segments starting this far past the ring are not tested
static const float s_visitBehind = 600;   // ... nor those starting this far before it
static const float s_trimBehind = -600;   // a first segment starting left of this is removed
static const float s_extendBefore = 1000; // a last segment starting left of this gets a successor
static const float s_stripSpacing = 640;  // the second bottom strip starts this far right
static const float s_endDelay = 0.5f;
static const int s_ringBackZOrder = 10;
static const int s_pathZOrder = 20;
static const int s_ringFrontZOrder = 30;
static const int s_scoreZOrder = 50;

static void computeJumpPhysics() {
    s_gravity = 2 * s_jumpHeight / (s_jumpTime * s_jumpTime);
    s_jumpSpeed = s_gravity * s_jumpTime;
}

namespace {
/** The point d along a segment's direction (clockwise angle in radians) from start. */
CCPoint alongSegment(const CCPoint& start, float radians, float d) {
    return ccp(start.x + d * cosf(-radians), start.y + d * sinf(-radians));
}
} // namespace

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld6::scene(int gameId, int /*level*/) {
    return createGameScene<HelloWorld6>(gameId);
}

float HelloWorld6::jumpSpeed() {
    computeJumpPhysics();
    return s_jumpSpeed;
}

float HelloWorld6::gravity() {
    computeJumpPhysics();
    return s_gravity;
}

bool HelloWorld6::init(int gameId) {
    computeJumpPhysics();
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);

    CCSprite* background = makeGameSprite("back-hd.png");
    background->setPosition(m_center);
    addChild(background, 0);

    m_pathLayer = CCLayer::create();
    addChild(m_pathLayer, s_pathZOrder);

    const int ring = (int)randomBetween(1.01f, 4.99f);
    m_ringFront = makeGameSprite(CCString::createWithFormat("tuoyuan%d_02.png", ring)->getCString());
    m_ringBack = makeGameSprite(CCString::createWithFormat("tuoyuan%d_01.png", ring)->getCString());
    m_ringFront->setScale(s_ringScale);
    m_ringBack->setScale(s_ringScale);
    const float halfWidth = m_ringFront->getContentSize().width / 2 * s_ringScale;
    m_ringFront->setPosition(ccp(m_center.x + halfWidth, m_center.y + s_ringRaise));
    m_ringBack->setPosition(ccp(m_center.x - halfWidth, m_center.y + s_ringRaise));
    addChild(m_ringFront, s_ringFrontZOrder);
    addChild(m_ringBack, s_ringBackZOrder);
    for (CCSprite* half : {m_ringFront, m_ringBack})
        half->runAction(
            CCRepeatForever::create(CCSequence::create(CCMoveBy::create(0.5f, ccp(0, -s_bobDistance)),
                                                       CCMoveBy::create(0.5f, ccp(0, s_bobDistance)), NULL)));

    for (int i = 0; i < s_initialSegments; ++i)
        addSegment();

    m_scoreLabel = CCLabelBMFont::create("0", "stagelabel.fnt");
    m_scoreLabel->setPosition(
        ccp(m_origin.x + m_visibleSize.width / 2, m_origin.y + m_visibleSize.height - 80));
    m_scoreLabel->setScale(0.5f);
    m_scoreLabel->setVisible(false);
    addChild(m_scoreLabel, s_scoreZOrder);

    m_readyTip = makeGameSprite("ready_tip.png");
    m_readyTip->setPosition(ccp(m_center.x, m_origin.y + 250));
    addChild(m_readyTip, 2);
    m_readyTile = makeGameSprite("ready_tile-hd.png");
    m_readyTile->setPosition(ccp(m_center.x, 1100));
    addChild(m_readyTile, 2);
    const float top = m_origin.y + m_visibleSize.height;
    m_readyTile->runAction(CCSequence::create(CCMoveTo::create(0.5f, ccp(m_center.x, top - 180)),
                                              CCMoveTo::create(0.1f, ccp(m_center.x, top - 150)), NULL));

    for (int i = 0; i < 2; ++i) {
        m_borders[i] = makeGameSprite("bottomborder.png");
        addChild(m_borders[i], 1);
    }
    s_borderHeight = m_borders[0]->getContentSize().height;
    m_borders[0]->setPosition(ccp(m_center.x, s_borderHeight / 2));
    m_borders[1]->setPosition(ccp(m_center.x + s_stripSpacing, s_borderHeight / 2));

    m_score = 0;
    m_velocity = 0;
    m_isStarted = false;
    m_isOver = false;

    showBanner();
    return true;
}

// ---------------------------------------------------------------- the path

MyLine* HelloWorld6::createPipe(float length, float angle) {
    return MyLine::create(length, angle);
}

void HelloWorld6::addSegment() {
    if (m_lines.empty()) {
        MyLine* first = createPipe(s_firstSegmentLength, 0);
        first->setPosition(ccp(m_origin.x, m_center.y + s_ringRaise));
        m_pathLayer->addChild(first);
        m_lines.push_back(first);
        return;
    }

    MyLine* last = m_lines.back();
    const CCPoint start = last->getPosition();
    const float a = last->getRotation();
    const float r = a * s_degreesToRadians;
    const float h = s_pipeThickness / 2;
    const CCPoint end = alongSegment(start, r, last->getLength());
    const CCPoint lowerEnd = ccp(end.x - h * sinf(r), end.y - h * cosf(r));
    const CCPoint upperEnd = ccp(end.x + h * sinf(r), end.y + h * cosf(r));

    const float lowest = s_lowestEnd;
    const float highest = m_origin.y + m_visibleSize.height - s_highestEndBelowTop;
    const float middle = (lowest + highest) / 2;

    float length = 0;
    float angle = 0;
    CCPoint segmentStart;
    float bestDistance = -1;
    float bestLength = 0, bestAngle = 0;
    CCPoint bestStart;
    for (int draw = 0;; ++draw) {
        length = randomBetween(200, 300);
        angle = randomBetween(s_segmentAngleMin, s_segmentAngleMax);
        if (rand() / 2147483648.0 < 0.5)
            angle = -angle; // a negative angle climbs, a positive one descends
        if (end.y > s_forcedDescentAbove) {
            length = s_forcedDescentLength;
            angle = s_segmentAngleMax;
        }
        // The two segments share the edge point on the inner side of the bend.
        if (angle > a)
            segmentStart = rotatePointAround(end, lowerEnd, a - angle);
        else if (angle < a)
            segmentStart = rotatePointAround(end, upperEnd, a - angle);
        else
            segmentStart = end;

        const float farY = segmentStart.y + length * sinf(-angle * s_degreesToRadians);
        if (farY > lowest && farY < highest)
            break;

        // NOTE: a visible band narrower than the smallest step (a very wide, flat window) has no
        // acceptable candidate; after enough draws the one ending nearest the band's middle is taken.
        const float distance = fabsf(farY - middle);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            bestLength = length;
            bestAngle = angle;
            bestStart = segmentStart;
        }
        if (draw + 1 >= s_maxCandidateDraws) {
            if (!m_reportedNarrowBand) {
                CCLOG(
                    "flappy circle: no segment end fits between %g and %g after %d draws; taking the nearest",
                    lowest, highest, s_maxCandidateDraws);
                m_reportedNarrowBand = true;
            }
            length = bestLength;
            angle = bestAngle;
            segmentStart = bestStart;
            break;
        }
    }

    MyLine* segment = createPipe(length, angle);
    segment->setPosition(segmentStart);
    m_pathLayer->addChild(segment);
    m_lines.push_back(segment);

    CCSprite* cap = makeGameSprite("head.png");
    cap->setPosition(ccpMult(ccpAdd(end, segmentStart), 0.5f));
    cap->setRotation(0.5f * (a + segment->getRotation()));
    cap->setScale(0.5f);
    m_pathLayer->addChild(cap); // after the segment: drawn over both ends
    m_joints.push_back(cap);
}

// ---------------------------------------------------------------- touch

void HelloWorld6::onEnter() {
    CCLayer::onEnter();
    addTargetedGameDelegate(this);
}

void HelloWorld6::onExit() {
    removeAllTouchDelegates();
    CCLayer::onExit();
}

bool HelloWorld6::ccTouchBegan(CCTouch*, CCEvent*) {
    if (m_isOver)
        return false;
    if (!m_isStarted) {
        trackEvent("startGame");
        scheduleUpdate();
        m_isStarted = true;
        m_ringFront->stopAllActions(); // the ring stays where its bob left it
        m_ringBack->stopAllActions();
        m_readyTile->stopAllActions();
        m_readyTile->runAction(CCMoveTo::create(0.5f, ccp(m_center.x, 1200)));
        m_readyTip->setVisible(false);
        m_scoreLabel->setVisible(true);
    }
    m_velocity = s_jumpSpeed; // set, not added: quick taps do not stack
    playGameEffect("tap_1.mp3");
    return true;
}

// ---------------------------------------------------------------- frame step

bool HelloWorld6::ringHitsPipe(float ringY) const {
    const float column = m_center.x;
    const CCPoint rims[2][2] = {{ccp(column, ringY + s_rimInner), ccp(column, ringY + s_rimOuter)},
                                {ccp(column, ringY - s_rimInner), ccp(column, ringY - s_rimOuter)}};
    const auto rimsCross = [&rims](const CCPoint& from, const CCPoint& to) {
        for (const auto& rim : rims) {
            if (ccpSegmentIntersect(rim[0], rim[1], from, to))
                return true;
        }
        return false;
    };

    const float ringX = m_ringFront->getPositionX();
    const float shift = m_pathLayer->getPositionX();
    const float h = s_pipeThickness / 2;
    for (MyLine* line : m_lines) {
        const CCPoint start = ccp(line->getPositionX() + shift, line->getPositionY());
        if (start.x > ringX + s_visitAhead)
            break;
        if (start.x + s_visitBehind < ringX)
            continue;
        const float r = line->getRotation() * s_degreesToRadians;
        const CCPoint run = ccp(line->getLength() * cosf(r), -line->getLength() * sinf(r));
        const CCPoint upper = ccp(start.x + h * sinf(r), start.y + h * cosf(r));
        const CCPoint lower = ccp(start.x - h * sinf(r), start.y - h * cosf(r));
        if (rimsCross(upper, ccpAdd(upper, run)) || rimsCross(lower, ccpAdd(lower, run)))
            return true;

        for (CCSprite* cap : m_joints) {
            const CCPoint centre = ccp(cap->getPositionX() + shift, cap->getPositionY());
            const float halfWidth = cap->getContentSize().width * cap->getScaleX() * 0.5f;
            const float halfHeight = cap->getContentSize().height * cap->getScaleY() * 0.5f;
            const float turn = -cap->getRotation();
            const CCPoint topLeft =
                rotatePointAround(ccp(centre.x - halfWidth, centre.y + halfHeight), centre, turn);
            const CCPoint topRight =
                rotatePointAround(ccp(centre.x + halfWidth, centre.y + halfHeight), centre, turn);
            const CCPoint bottomLeft =
                rotatePointAround(ccp(centre.x - halfWidth, centre.y - halfHeight), centre, turn);
            const CCPoint bottomRight =
                rotatePointAround(ccp(centre.x + halfWidth, centre.y - halfHeight), centre, turn);
            if (rimsCross(topLeft, topRight) || rimsCross(bottomLeft, bottomRight))
                return true;
        }
    }
    return false;
}

void HelloWorld6::update(float dt) {
    if (m_isOver)
        return;

    const float ringY = m_ringFront->getPositionY();
    if (ringY < -s_ringBoundary || ringY > s_ringBoundary) {
        endGame();
        return;
    }
    if (ringHitsPipe(ringY)) {
        endGame();
        return;
    }

    // NOTE: the speed changes before the position, so one hop at 1/60 s rises 86.67, not 91.
    m_velocity -= s_gravity * dt;
    m_ringFront->setPositionY(ringY + m_velocity * dt);
    m_ringBack->setPositionY(m_ringFront->getPositionY());

    m_pathLayer->setPositionX(m_pathLayer->getPositionX() - s_scrollSpeed * dt);
    const float shift = m_pathLayer->getPositionX();

    if (m_score >= 0 && m_score < (int)m_joints.size() &&
        m_joints[m_score]->getPositionX() + shift < m_center.x)
        addScore();

    if (!m_lines.empty() && m_lines.front()->getPositionX() + shift < s_trimBehind) {
        m_lines.front()->removeFromParent();
        m_lines.erase(m_lines.begin());
    }
    if (!m_lines.empty() && m_lines.back()->getPositionX() + shift < s_extendBefore)
        addSegment();

    const float halfStrip = m_borders[0]->getContentSize().width / 2;
    for (CCSprite* strip : m_borders)
        strip->setPositionX(strip->getPositionX() - s_scrollSpeed * dt);
    if (m_borders[0]->getPositionX() < -halfStrip)
        m_borders[0]->setPosition(
            ccp(m_borders[1]->getPositionX() + m_visibleSize.width, s_borderHeight / 2));
    if (m_borders[1]->getPositionX() < -halfStrip)
        m_borders[1]->setPosition(
            ccp(m_borders[0]->getPositionX() + m_visibleSize.width, s_borderHeight / 2));
}

// ---------------------------------------------------------------- score and end

void HelloWorld6::addScore() {
    playGameEffect("point.mp3");
    ++m_score;
    setLabelNumber(m_scoreLabel, m_score);
}

void HelloWorld6::endGame() {
    markGameEnded(this);
    m_isOver = true;
    playGameEffect("crash.mp3");
    trackEvent("endGame");
    scheduleOnce(schedule_selector(HelloWorld6::delayedGameOver), s_endDelay);
}

void HelloWorld6::delayedGameOver(float) {
    showGameOver(NULL);
}

void HelloWorld6::showGameOver(CCObject*) {
    GameOverLayer::showOn(this, m_gameId, false, (float)m_score);
}
