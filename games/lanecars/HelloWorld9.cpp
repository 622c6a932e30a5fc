/*
 * Runs lane cars. init looks up the game id's mode in a table, then builds the road, the markings,
 * the cars with their trails, the score label, the crash effect and the first-run hint. Each
 * frame, update adds a point per whole second, spawns a circle on every road once the circles have
 * come down one gap, tests each road's car against its circles, and then scrolls the circles and
 * drops those below the screen. A touch flips the car of its zone between lanes, and each car's
 * tag holds its lane. The circle speed and the spawn gap are statics that init overwrites from the
 * mode, so every instance shares them. endGame freezes play and shows the result panel 1 s later.
 */
#include "games/lanecars/HelloWorld9.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "shell/Bridge.h"
#include "shell/Config.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/GameWidgets.h"
#include "shell/Helpers.h"
#include "shell/Localization.h"

USING_NS_CC;

// ---------------------------------------------------------------- constants (design units, seconds)
static float s_itemGap = 400;       // spawn gap: the circles come down this far between two spawns
// A node scaled to 60 x 100, for example, tests as a box of 40 x 80 around its position.
static const float s_hitInset = 10; // hit boxes are this much smaller on every side
static const float s_carY = 300;    // every car drives at this height
static const float s_carScale = 0.2f;
static const float s_circleScale = 0.6f;
static const float s_trailScale = 2.5f;
static const float s_crashScale = 0.5f;
static const float s_laneMoveTime = 0.2f;      // a lane change
static const float s_fastLaneMoveTime = 0.01f; // ... once the circles come faster than s_fastSpeed
static const float s_fastSpeed = 1000;
// In mode 1 the speed starts at 500 and gains 100 at scores 6, 8, 10 and so on, reaching 1100 at
// score 16 and stopping at 1400 at score 22.
static const float s_speedStep = 100; // mode 1 speeds up by this at every even score above 5
static const float s_topSpeed = 1400;
static const float s_endDelay = 1.0f;     // from the end to the result panel
static const float s_belowCarMargin = 10; // a blue circle this far wholly below its car was missed
static const int s_carZOrder = 10;
static const int s_crashZOrder = 2;
static const int s_scoreZOrder = 50;

static const ccColor4F s_crashColour = {1, 0, 0, 1};

// init truncates a draw between 0.01 and 3.99 to pick one of these four, indexes 0 to 3.
static const char* const s_roadImages[] = {"IMG_9.png", "IMG_5.PNG", "IMG_6.PNG", "blue2.png"};

/** Trail colour of each car image 1 .. 6. */
static const ccColor4F s_carColours[6] = {
    {1, 0, 0, 1},
    {1, 1, 0, 1},
    {0, 0, 1, 1},
    {236 / 255.0f, 117 / 255.0f, 46 / 255.0f, 1},
    {196 / 255.0f, 126 / 255.0f, 232 / 255.0f, 1},
    {0, 1, 0, 1},
};

namespace {
/** A lane marking: its x from the visible centre, and its scale across (3 between two roads). */
struct Marking {
    float offset;
    float scaleX;
};

/** Everything a mode (one, two or three cars) sets up. */
struct LaneMode {
    int gameId;
    // Number of cars and roads; only that many entries of roadOffsets are read.
    int cars;
    float laneWidth;
    float roadOffsets[3]; // road centres from the visible centre, left to right
    Marking markings[5];
    // How many entries of markings are filled.
    int markingCount;
    float speed;
    float itemGap;
    const char* hintWord;
};

// One car: lanes at ±100 from the centre. Two cars: roads at ±150 with lanes 150 wide, so the
// lanes sit at −225, −75, 75 and 225. Three cars: lanes 90 wide at −225, −135, −45, 45, 135 and
// 225.
const LaneMode s_modes[3] = {
    {22, 1, 200, {0}, {{-200, 1}, {0, 1}, {200, 1}}, 3, 500, 400, "twocars_1intro11"},
    {11, 2, 150, {-150, 150}, {{-150, 1}, {0, 3}, {150, 1}}, 3, 600, 300, "twocars_2intro11"},
    {23,
     3,
     90,
     {-180, 0, 180},
     {{-90, 3}, {90, 3}, {0, 1}, {-180, 1}, {180, 1}},
     5,
     300,
     400,
     "twocars_3intro11"},
};

// A linear search of the three modes; an unknown id is logged and plays the one-car mode.
const LaneMode& modeFor(int gameId) {
    for (const LaneMode& mode : s_modes)
        if (mode.gameId == gameId)
            return mode;
    CCLOG("lane cars: game id %d has no mode; playing one car", gameId);
    return s_modes[0];
}

/** rand() as a fraction of 2^31, as the circle draws take it. */
float randomFraction() {
    // Divides in double by 2^31 before narrowing to float.
    return (float)(rand() / 2147483648.0);
}
} // namespace

// Shared by every instance; init resets it to the mode's speed.
float HelloWorld9::m_speed = 500;

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld9::scene(int gameId, int) {
    return createGameScene<HelloWorld9>(gameId);
}

// The float draws are truncated: 1.01 to 2.99 gives 1 or 2, and 1.01 to 6.99 gives 1 to 6.
int HelloWorld9::chooseCarImage() {
    const bool rated = CCUserDefault::sharedUserDefault()->getBoolForKey(g_keyHasRate);
    if (!rated && g_configUnlock != 0)
        return (int)randomBetween(1.01f, 2.99f);
    return (int)randomBetween(1.01f, 6.99f);
}

std::string HelloWorld9::carImageName(int imageNumber) {
    char name[32];
    snprintf(name, sizeof(name), "car%d.png", imageNumber);
    return name;
}

// Treats the position as the node's centre. With content 300 x 500 at scale 0.2, the box is 40 x
// 80 and starts at (x − 20, y − 40).
CCRect HelloWorld9::hitBox(CCNode* node) {
    const CCPoint at = node->getPosition();
    const CCSize size = node->getContentSize();
    const float width = size.width * node->getScaleX();
    const float height = size.height * node->getScaleY();
    return CCRect(at.x - width / 2 + s_hitInset, at.y - height / 2 + s_hitInset, width - 2 * s_hitInset,
                  height - 2 * s_hitInset);
}

float HelloWorld9::getItemGap() {
    return s_itemGap;
}

// Lane 0 lies half a lane left of the road's centre line and lane 1 half a lane right. For two
// cars, road 0's lane 1 is at centre − 150 + 75.
float HelloWorld9::laneX(int road, int lane) const {
    return m_roadCenters[road] + (lane == 0 ? -m_laneWidth / 2 : m_laneWidth / 2);
}

// ------------------------------------------------------------------------------------------------

bool HelloWorld9::init(int gameId) {
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);
    setTouchEnabled(true);

    const LaneMode& mode = modeFor(gameId);
    m_mode = mode.cars;

    const char* roadImage = s_roadImages[(int)randomBetween(0.01f, 3.99f)];
    addChild(makeNineSliceBackground(roadImage, CCSizeMake(1000, 2000), m_center), 0);

    m_laneWidth = mode.laneWidth;
    // Only the first m_mode road centres are set; the others stay 0.
    for (int i = 0; i < m_mode; ++i)
        m_roadCenters[i] = m_center.x + mode.roadOffsets[i];
    for (int i = 0; i < mode.markingCount; ++i) {
        CCSprite* marking = makeGameSprite("line.png");
        marking->setPosition(ccp(m_center.x + mode.markings[i].offset, m_center.y));
        marking->setScaleX(mode.markings[i].scaleX);
        addChild(marking);
    }

    for (int i = 0; i < m_mode; ++i) {
        const int image = chooseCarImage();
        // Side +1 places the car half a lane left, which is lane 0, so the tag given as the car is
        // added always matches its lane.
        const int side = randomBetween(0, 1) < 0.5f ? 1 : -1;
        CCSprite* car = makeGameSprite(carImageName(image).c_str());
        car->setPosition(ccp(m_roadCenters[i] - m_laneWidth / 2 * side, s_carY));
        addChild(car, s_carZOrder, side == 1 ? 0 : 1);
        // The trail is optional; when it is created, it takes the colour of the car image drawn.
        if (CCParticleSystemQuad* trail = CCParticleSystemQuad::create("particle-car-red.plist")) {
            trail->setStartColor(s_carColours[image - 1]);
            trail->setEndColor(s_carColours[image - 1]);
            trail->setBlendAdditive(false);
            trail->setScale(s_trailScale);
            trail->setPosition(ccp(car->getContentSize().width / 2, 0));
            car->addChild(trail);
        }
        m_cars[i] = car;
    }
    // Scaling after the trail is attached scales the trail with its car.
    for (int i = 0; i < m_mode; ++i)
        m_cars[i]->setScale(s_carScale);

    m_scoreLabel = CCLabelBMFont::create("0", "stagelabel.fnt");
    m_scoreLabel->setPosition(ccp(m_center.x, m_origin.y + m_visibleSize.height - 100));
    m_scoreLabel->setScale(0.5f);
    m_scoreLabel->setVisible(true);
    addChild(m_scoreLabel, s_scoreZOrder);

    // Stopped until a red hit moves it there and resets it.
    m_crashEffect = CCParticleSystemQuad::create("particle-car-red-explode.plist");
    if (m_crashEffect) {
        m_crashEffect->stopSystem();
        m_crashEffect->setStartColor(s_crashColour);
        m_crashEffect->setEndColor(s_crashColour);
        m_crashEffect->setBlendAdditive(false);
        m_crashEffect->setScale(s_crashScale);
        addChild(m_crashEffect, s_crashZOrder);
    }

    m_score = 0;
    m_clock = 0;
    m_travel = 0;
    m_speed = mode.speed;
    // Overwrites the file-wide gap that spawnItem and update use.
    s_itemGap = mode.itemGap;

    showHint();
    // While a hint shows, the first touch starts the frame updates.
    if (!m_hintLayer)
        scheduleUpdate();
    showBanner();
    return true;
}

void HelloWorld9::showHint() {
    m_hintLayer = showFirstRunHint(this, hintKey(modeFor(m_gameId).hintWord), kHintRuns);
    // A null layer means no hint this run.
    if (!m_hintLayer)
        return;
    CCLabelTTF* first = CCLabelTTF::create(localizedString("carshint1"), "Arial", 45);
    first->setColor(ccc3(255, 0, 0));
    first->setPosition(ccp(m_center.x, m_origin.y + 700));
    m_hintLayer->addChild(first);
    CCLabelTTF* second = CCLabelTTF::create(localizedString("carshint2"), "Arial", 40);
    second->setColor(ccc3(0, 255, 0));
    second->setPosition(ccp(m_center.x, m_origin.y + 600));
    m_hintLayer->addChild(second);

    const float handY = m_origin.y + 145;
    for (int i = 0; i < m_mode; ++i) {
        // One car: the right hand in the middle; more: the left hand on the first road.
        const bool left = m_mode > 1 && i == 0;
        CCSprite* hand = makeGameSprite(left ? "tutorial_hand_left.png" : "tutorial_hand_right.png");
        hand->setPosition(ccp(m_roadCenters[i], handY));
        m_hintLayer->addChild(hand);
    }
}

// ------------------------------------------------------------------------------------------------

void HelloWorld9::onEnter() {
    CCLayer::onEnter();
}

void HelloWorld9::onExit() {
    removeAllTouchDelegates();
    CCLayer::onExit();
}

void HelloWorld9::registerWithTouchDispatcher() {
    addStandardGameDelegate(this);
}

// Two cars split the screen at the centre. Three cars give the middle car the band one lane width
// either side of the centre: with lanes 90 wide, x = centre + 100 goes to car 2. One car takes
// every touch.
int HelloWorld9::carForTouchX(float x) const {
    if (m_mode == 2)
        return x < m_center.x ? 0 : 1;
    if (m_mode == 3) {
        if (x < m_center.x - m_laneWidth)
            return 0;
        return x <= m_center.x + m_laneWidth ? 1 : 2;
    }
    return 0;
}

void HelloWorld9::ccTouchesBegan(CCSet* touches, CCEvent*) {
    if (m_isOver)
        return;
    if (m_hintLayer && m_hintLayer->isVisible()) {
        // The hint's touches also act.
        m_hintLayer->setVisible(false);
        scheduleUpdate();
    }
    // One sound per touch event, however many touches it carries.
    playGameEffect("tap_1.mp3");
    // Each touch flips its zone's car, so two touches in the same zone flip that car and then flip
    // it back.
    for (CCSetIterator it = touches->begin(); it != touches->end(); ++it) {
        CCTouch* touch = static_cast<CCTouch*>(*it);
        switchLane(carForTouchX(touch->getLocation().x));
    }
}

void HelloWorld9::switchLane(int index) {
    CCSprite* car = getCar(index);
    if (!car)
        return;
    // Dropping the move under way lets the new move start from wherever the car is now.
    car->stopAllActions();
    const int lane = car->getTag() == 0 ? 1 : 0;
    car->setTag(lane);
    // Above 1000 points per second a lane change is nearly instant, 0.01 s instead of 0.2 s.
    const float time = m_speed > s_fastSpeed ? s_fastLaneMoveTime : s_laneMoveTime;
    car->runAction(CCMoveTo::create(time, ccp(laneX(index, lane), car->getPositionY())));
}

// ------------------------------------------------------------------------------------------------

void HelloWorld9::spawnItem() {
    // Stacking each new circle one gap above the newest keeps a road's circles evenly spaced. With
    // the newest at 1200 and a gap of 400, the next goes to 1600.
    for (int road = 0; road < m_mode; ++road) {
        float y = m_items[road].empty() ? randomBetween(1000, 1600)
                                        : m_items[road].back()->getPositionY() + s_itemGap;
        // Never lower than 100 above the top of the visible area, so circles appear off screen.
        y = std::max(y, m_origin.y + m_visibleSize.height + 100);
        const int kind = randomFraction() >= 0.5f ? kRedCircle : kBlueCircle;
        const int lane = randomFraction() >= 0.5f ? 1 : 0;
        addCircle(road, kind, lane, y);
    }
}

CCSprite* HelloWorld9::addCircle(int road, int kind, int lane, float y) {
    CCSprite* circle = makeGameSprite(kind == kRedCircle ? "redcircle.png" : "bluecircle.png");
    circle->setTag(kind);
    circle->setPosition(ccp(laneX(road, lane), y));
    circle->setScale(s_circleScale);
    addChild(circle, 0);
    // Circles are appended in spawn order, which keeps each list oldest and lowest first.
    m_items[road].push_back(circle);
    return circle;
}

void HelloWorld9::update(float dt) {
    if (m_isOver)
        return;

    m_clock += dt;
    // The clock goes back to 0 rather than losing 1 s, so any time past the second is dropped from
    // the next tick.
    if (m_clock > 1.0f) {
        m_clock = 0;
        ++m_score;
        setLabelNumber(m_scoreLabel, m_score);
        if (m_mode == 1 && m_score > 5 && m_score % 2 == 0 && m_speed < s_topSpeed)
            m_speed += s_speedStep;
    }

    // At 500 points per second with a gap of 400, a spawn follows each 0.8 s or so; reaching the
    // gap restarts the travel at 0.
    m_travel += m_speed * dt;
    if (m_travel > s_itemGap) {
        m_travel = 0;
        spawnItem();
    }

    // NOTE: the tests stop at the first end, so one frame never ends the game twice.
    for (int road = 0; road < m_mode; ++road)
        if (testRoad(road))
            return;

    // Also walks the empty lists of unused roads. Circles 200 below the visible bottom are removed
    // from both the scene and their list.
    for (auto& circles : m_items)
        for (auto it = circles.begin(); it != circles.end();) {
            CCSprite* circle = *it;
            circle->setPositionY(circle->getPositionY() - m_speed * dt);
            if (circle->getPositionY() < m_origin.y - 200) {
                circle->removeFromParent();
                it = circles.erase(it);
            } else {
                ++it;
            }
        }
}

// A red circle ends the game as soon as its box meets the car's. A hidden blue circle was already
// caught and is skipped. A blue one that meets the car is hidden as caught. A blue one that has
// passed wholly below the car ends the game.
bool HelloWorld9::testRoad(int road) {
    CCSprite* car = m_cars[road];
    const CCRect carBox = hitBox(car);
    // The car's bottom edge, from its full scaled height without the inset.
    const float carBottom = car->getPositionY() - car->getContentSize().height * car->getScaleY() / 2;
    for (CCSprite* circle : m_items[road]) {
        if (circle->getTag() == kRedCircle) {
            if (!hitBox(circle).intersectsRect(carBox))
                continue;
            circle->setVisible(false);
            if (m_crashEffect) {
                m_crashEffect->setPosition(circle->getPosition());
                m_crashEffect->resetSystem();
            }
            playGameEffect("die1.mp3");
            endGame();
            return true;
        }
        if (!circle->isVisible())
            continue;
        if (hitBox(circle).intersectsRect(carBox)) {
            circle->setVisible(false); // caught
            continue;
        }
        const float circleHalf = circle->getContentSize().height * circle->getScaleY() / 2;
        // With the car's bottom at 250 and a circle half height of 30, the circle counts as missed
        // once its centre drops below 250 − 30 − 10 = 210.
        if (circle->getPositionY() < carBottom - circleHalf - s_belowCarMargin) {
            playGameEffect("die2.mp3");
            endGame();
            // The missed circle blinks 10 times over 3 s, so the player sees which one it was.
            circle->runAction(CCBlink::create(3, 10));
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------------------------------------------------

void HelloWorld9::endGame() {
    // Returns at once on a second call, so the panel is scheduled only once.
    if (m_isOver)
        return;
    markGameEnded(this);
    m_isOver = true;
    // Stops any lane move half way; the null check skips the car slots beyond the mode.
    for (CCSprite* car : m_cars)
        if (car)
            car->stopAllActions();
    scheduleOnce(schedule_selector(HelloWorld9::delayedGameOver), s_endDelay);
}

void HelloWorld9::delayedGameOver(float) {
    showGameOver(NULL);
}

void HelloWorld9::showGameOver(CCObject*) {
    // Passes the whole seconds survived as the result.
    GameOverLayer::showOn(this, m_gameId, false, (float)m_score);
}
