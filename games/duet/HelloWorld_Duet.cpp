/*
 * Runs the three-ball turner: three balls ride a circle that turns clockwise while the right half
 * of the screen is held and counter-clockwise while the left is, and falling blocks must miss the
 * balls. init builds the scene around a pivot layer carrying the balls, spokes and ring; update is
 * scheduled but idles until the first touch. Each frame, update tests collisions on the previous
 * positions, then moves and spawns blocks, counts the once-per-second score and turns the pivot.
 * The touch handlers fill m_touchIds and m_touchSides for turnDirection, and score steps grow the
 * scale of later blocks and the fall speed of all blocks.
 */
#include "games/duet/HelloWorld_Duet.h"

#include <algorithm>
#include <cmath>

#include "shell/Bridge.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/Helpers.h"
#include "shell/Localization.h"

USING_NS_CC;

// ---------------------------------------------------------------- constants (design units, seconds)
static const int s_gameId = 9;                // reported to the panel whatever id opened the game
static const float s_orbitRadius = 120;       // the balls' circle, and the side lanes' offset
static const float s_pivotY = 300;            // the circle's centre, in points from the bottom
static const float s_ballScale = 0.8f;        // the hit radius is half the ball image's width x this
static const float s_patternSpacing = 350;    // fall distance between two pattern spawns
static const float s_turningSpacing = 450;    // ... between two spinning-block spawns
static const int s_spawnsPerPhase = 5;        // patterns, then spinning blocks, five of each in turn
static const float s_blockSpinSpeed = 90;     // degrees per second of a spinning block
static const float s_turnSpeed = 300;         // degrees per second of the circle while a side is held
static const float s_gameOverDelay = 1.0f;    // from the hit to the result panel
static const float s_plainBlockScale = 0.8f;  // x the block scale
static const float s_bigBlockScale = 2.0f;    // x the block scale
static const float s_startBlockScale = 0.5f;  // grows by 0.1 every odd fifth point, up to 1.0
static const float s_maxBlockScale = 1.0f;    //
static const float s_startSpeedFactor = 2.0f; // grows by 0.2 every tenth point, up to 3.0
static const float s_maxSpeedFactor = 3.0f;   //
static const float s_baseFallSpeed = 200;     // x the speed factor, points per second
static const float s_ringStep = 0.05f;        // radians between the ring's points

// Streak and spoke colours are indexed by ball, 0 to 2.
static const ccColor3B s_streakColors[3] = {{125, 125, 0}, {0, 0, 125}, {125, 0, 0}};
static const ccColor4F s_spokeColors[3] = {{0.914f, 0.851f, 0, 0.5f}, {0, 0, 1, 0.5f}, {1, 0, 0, 0.5f}};
static const char* const s_backgrounds[] = {"absorb_bg_green_01.png", "absorb_bg_orange.png",
                                            "absorb_bg_purple.png", "absorb_bg_red.png"};
static const char* const s_hintWord = "duet";

// z orders on the game layer and on the pivot
static const int s_pivotZOrder = 1;
static const int s_scoreZOrder = 2;
static const int s_explosionZOrder = 2;
static const int s_tapLabelZOrder = 11;
// Ball z order on the pivot, above its spokes and ring at 0.
static const int s_ballZOrder = 2;

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld_Duet::scene(int gameId) {
    return createGameScene<HelloWorld_Duet>(gameId);
}

bool HelloWorld_Duet::init(int gameId) {
    if (!CCLayer::init())
        return false;
    int unusedGameId = 0; // the game always reports its own id
    CCPoint center;
    openGameInit(gameId, unusedGameId, m_origin, m_visibleSize, center);
    setTouchEnabled(true);
    m_pivotPos = ccp(center.x, s_pivotY); // NOTE: an absolute y, not measured from the visible origin

    // The cast takes 0.01 .. 3.99 down to an index from 0 to 3, one of the four backgrounds.
    CCSprite* background = makeGameSprite(s_backgrounds[(int)randomBetween(0.01f, 3.99f)]);
    background->setPosition(center);
    addChild(background, 0);

    m_scoreLabel = makeNumberLabel(0);
    m_scoreLabel->setPosition(ccp(center.x, m_origin.y + m_visibleSize.height - 80));
    addChild(m_scoreLabel, s_scoreZOrder);

    // The tap label must exist before resetGame, which sets its visibility.
    addTapLabel();
    resetGame();

    m_pivot = CCLayer::create();
    m_pivot->setAnchorPoint(CCPointZero); // so that it turns about its position
    m_pivot->setPosition(m_pivotPos);
    addChild(m_pivot, s_pivotZOrder);
    // Balls are added only after m_pivot exists, because addBall adds them to it.
    for (int i = 0; i < 3; ++i)
        addBall(i);
    addRing();
    m_explosion = addHitExplosion(this, s_explosionZOrder); // NULL (logged) when it cannot load

    scheduleUpdate(); // does nothing until the first touch
    showBanner();
    return true;
}

void HelloWorld_Duet::addTapLabel() {
    m_tapLabel = CCLabelTTF::create("TAP TO START", "Verdana-Bold", 60);
    m_tapLabel->setColor(ccc3(255, 255, 0));
    m_tapLabel->setPosition(
        ccp(m_origin.x + m_visibleSize.width / 2, m_origin.y + m_visibleSize.height / 2 + 100));
    addChild(m_tapLabel, s_tapLabelZOrder);
}

void HelloWorld_Duet::addBall(int index) {
    const float angle = CC_DEGREES_TO_RADIANS((index - 1) * 120 + 30); // -90, 30, 150: ball 0 below
    // Ball 0 sits at (0, -120) from the pivot, straight below it; the other two follow at
    // 120-degree steps.
    const CCPoint position = ccp(s_orbitRadius * cosf(angle), s_orbitRadius * sinf(angle));

    CCSprite* ball = makeGameSprite(CCString::createWithFormat("bubble_%d.png", index)->getCString());
    ball->setScale(s_ballScale);
    ball->setPosition(position);
    m_pivot->addChild(ball, s_ballZOrder);
    m_balls[index] = ball;

    // The streak lives on the game layer, not on the pivot, so update moves it to the ball's world
    // position each frame; it fades over 0.2 s and is 32 wide.
    m_streaks[index] = CCMotionStreak::create(0.2f, 4, 32, s_streakColors[index], "streak.png");
    addChild(m_streaks[index], 0);

    CCDrawNode* spoke = CCDrawNode::create();
    // A faint line from the circle's centre to the ball, turning with the pivot.
    spoke->drawSegment(CCPointZero, position, 1, s_spokeColors[index]);
    m_pivot->addChild(spoke, 0);
}

void HelloWorld_Duet::addRing() {
    std::vector<CCPoint> points;
    // Steps of 0.05 radians, from 0 up to just below 2 pi, give about 126 points on the orbit
    // radius.
    for (float a = 0; a < 2 * (float)M_PI; a += s_ringStep)
        points.push_back(ccp(s_orbitRadius * cosf(a), s_orbitRadius * sinf(a)));
    CCDrawNode* ring = CCDrawNode::create();
    // A transparent fill with a 2-wide white border at 0.2 alpha, so only the outline shows.
    ring->drawPolygon(points.data(), points.size(), ccc4f(0, 0, 0, 0), 2, ccc4f(1, 1, 1, 0.2f));
    m_pivot->addChild(ring, 0);
}

// Resets the score, timers and speeds to their starting values and shows the tap label and hint;
// the block list and spawn counters are not touched here.
void HelloWorld_Duet::resetGame() {
    m_score = 0;
    m_scoreTimer = 0;
    m_spawnDistance = 0;
    m_isOver = false;
    m_isStarted = false;
    // Cleared before showHint, which sets it again only when a hint is shown.
    m_hintLayer = NULL;
    m_speedFactor = s_startSpeedFactor;
    // At the start this is 200 x 2.0 = 400 points per second.
    m_fallSpeed = s_baseFallSpeed * m_speedFactor;
    m_blockScale = s_startBlockScale;
    setTapLabelVisible(true);
    showHint();
}

void HelloWorld_Duet::setTapLabelVisible(bool visible) {
    m_tapLabel->setVisible(visible);
}

void HelloWorld_Duet::showHint() {
    m_hintLayer = showFirstRunHint(this, hintKey(s_hintWord), kHintRuns);
    // A NULL result means no hint layer, so nothing is added and startGame has nothing to hide.
    if (!m_hintLayer)
        return;
    const float centerX = m_origin.x + m_visibleSize.width / 2;
    const float left = m_origin.x + 100;
    const float right = m_origin.x + m_visibleSize.width - 100;
    const struct {
        const char* key;
        float y;
    } texts[] = {{"duethint1", 500}, {"duethint2", 400}};
    for (const auto& text : texts) {
        CCLabelTTF* label = CCLabelTTF::create(localizedString(text.key), "Arial", 30);
        label->setPosition(ccp(centerX, m_origin.y + text.y));
        m_hintLayer->addChild(label);
    }
    const struct {
        const char* file;
        float x, y, scale;
    } pictures[] = {{"introHand.png", right, 130, 2},
                    {"introHand.png", left, 130, 2},
                    {"clockwise-arrow.png", right, 180, 0.25f},
                    {"counterclockwise-arrow.png", left, 180, 0.25f}};
    for (const auto& picture : pictures) {
        CCSprite* sprite = makeGameSprite(picture.file);
        sprite->setScale(picture.scale);
        sprite->setPosition(ccp(picture.x, m_origin.y + picture.y));
        m_hintLayer->addChild(sprite);
    }
}

void HelloWorld_Duet::startGame() {
    setTapLabelVisible(false);
    // The hint is hidden rather than removed.
    if (m_hintLayer)
        m_hintLayer->setVisible(false);
}

// ---------------------------------------------------------------- touches

void HelloWorld_Duet::registerWithTouchDispatcher() {
    // Registration for the touch-enabled layer; the standard delegate delivers touch sets to the
    // ccTouches handlers.
    addStandardGameDelegate(this);
}

void HelloWorld_Duet::onExit() {
    removeAllTouchDelegates();
    CCLayer::onExit();
}

void HelloWorld_Duet::ccTouchesBegan(CCSet* touches, CCEvent*) {
    if (!m_isStarted) {
        m_isStarted = true;
        startGame(); // the same touch also turns the circle
    }
    // After the end, new touches are no longer recorded, though ccTouchesEnded still clears the
    // held ones.
    if (m_isOver)
        return;
    const float centerX = m_origin.x + m_visibleSize.width / 2;
    for (CCSetIterator it = touches->begin(); it != touches->end(); ++it) {
        CCTouch* touch = static_cast<CCTouch*>(*it);
        const int id = touch->getID();
        // Each new touch goes to the back, so it is the one turnDirection obeys while it is held.
        m_touchIds.push_back(id);
        // A touch exactly on the centre line counts as right.
        m_touchSides[id] = touch->getLocation().x >= centerX ? kRightSide : kLeftSide;
    }
}

void HelloWorld_Duet::ccTouchesMoved(CCSet*, CCEvent*) {}

void HelloWorld_Duet::ccTouchesEnded(CCSet* touches, CCEvent*) {
    for (CCSetIterator it = touches->begin(); it != touches->end(); ++it) {
        const int id = static_cast<CCTouch*>(*it)->getID();
        // Only the first matching id is removed, and the side map is cleared whether or not the id
        // was found.
        std::vector<int>::iterator held = std::find(m_touchIds.begin(), m_touchIds.end(), id);
        if (held != m_touchIds.end())
            m_touchIds.erase(held);
        m_touchSides.erase(id);
    }
}

void HelloWorld_Duet::ccTouchesCancelled(CCSet* touches, CCEvent* event) {
    // A cancelled touch is forgotten like a lifted one.
    ccTouchesEnded(touches, event);
}

// The newest held touch decides. Hold left, add a right touch, and the circle turns clockwise;
// lift the right touch and it turns counter-clockwise again. The side constants double as the
// direction.
int HelloWorld_Duet::turnDirection() const {
    if (m_touchIds.empty())
        return kNoTurn;
    // NOTE: looked up without inserting; an id that lost its side reads as no touch.
    std::map<int, int>::const_iterator side = m_touchSides.find(m_touchIds.back());
    return side == m_touchSides.end() ? kNoTurn : side->second;
}

// ---------------------------------------------------------------- play

void HelloWorld_Duet::update(float dt) {
    if (m_isOver || !m_isStarted)
        return;
    if (hitsBlock()) { // on the positions of the previous frame
        endGame();
        return;
    }
    // Blocks move, spawn and score only when no hit was found. The pivot turns after them, so the
    // next frame's test sees this frame's turn.
    moveBlocks(dt);
    advanceSpawning(dt);
    advanceScore(dt);

    const int direction = turnDirection();
    // 300 degrees per second is 5 degrees a frame at dt 1/60.
    if (direction == kRightSide)
        m_pivot->setRotation(m_pivot->getRotation() + s_turnSpeed * dt);
    else if (direction == kLeftSide)
        m_pivot->setRotation(m_pivot->getRotation() - s_turnSpeed * dt);

    // The streaks follow the balls after the turn.
    for (int i = 0; i < 3; ++i)
        m_streaks[i]->setPosition(ballWorldPosition(i));
}

void HelloWorld_Duet::moveBlocks(float dt) {
    for (std::vector<CCSprite*>::iterator it = m_blocks.begin(); it != m_blocks.end();) {
        CCSprite* block = *it;
        // The tag is the block kind; big blocks get no tag of their own.
        const int kind = block->getTag();
        if (kind != kFixedBlock)
            block->setPositionY(block->getPositionY() - dt * m_fallSpeed);
        if (kind == kClockwiseBlock)
            block->setRotation(block->getRotation() + s_blockSpinSpeed * dt);
        else if (kind == kCounterClockwiseBlock)
            block->setRotation(block->getRotation() - s_blockSpinSpeed * dt);
        // A block leaves both the list and its parent once its centre drops below y 0. erase
        // returns the next iterator, so the loop goes on without skipping a block.
        if (block->getPositionY() < 0) {
            it = m_blocks.erase(it);
            block->removeFromParentAndCleanup(true);
        } else {
            ++it;
        }
    }
}

void HelloWorld_Duet::advanceSpawning(float dt) {
    m_spawnDistance += dt * m_fallSpeed;
    // Spacing is measured in distance fallen, so faster falls spawn more often. At 400 points per
    // second, a pattern every 350 points comes about every 0.875 s.
    if (m_spawnDistance < (m_turningPhase ? s_turningSpacing : s_patternSpacing))
        return;
    m_spawnDistance = 0; // the excess is dropped
    if (!m_turningPhase) {
        spawnPattern();
        ++m_patternCount;
        // After the fifth pattern the phase switches to spinning blocks.
        m_turningPhase = m_patternCount % s_spawnsPerPhase == 0;
    } else {
        spawnTurningBlock();
        ++m_turningCount;
        // A spinning-block count that is a multiple of five switches back to patterns, so the two
        // phases alternate in runs of five.
        m_turningPhase = m_turningCount % s_spawnsPerPhase != 0;
    }
}

void HelloWorld_Duet::advanceScore(float dt) {
    m_scoreTimer += dt;
    // A point needs more than a full second, and the excess is dropped, so points come slightly
    // more than a second apart.
    if (m_scoreTimer <= 1.0f)
        return;
    m_scoreTimer = 0; // the excess is dropped
    ++m_score;
    setLabelNumber(m_scoreLabel, m_score);
    // Every fifth point changes one setting. Odd multiples of five (5, 15 ... 45) grow the block
    // scale from 0.5 to 1.0 in steps of 0.1. Multiples of ten (10, 20 ... 50) grow the speed
    // factor from 2.0 to 3.0 in steps of 0.2; for example, 2.2 at 10 points gives 440 points per
    // second.
    if (m_score % 5 != 0)
        return;
    // Blocks already on screen keep their size; the fall speed applies to every block at once.
    if (m_score % 10 != 0) {
        m_blockScale = std::min(m_blockScale + 0.1f, s_maxBlockScale);
    } else {
        m_speedFactor = std::min(m_speedFactor + 0.2f, s_maxSpeedFactor);
        m_fallSpeed = s_baseFallSpeed * m_speedFactor;
    }
}

// ---------------------------------------------------------------- spawning

int HelloWorld_Duet::drawPattern(int lastPattern) {
    int pattern = (int)randomBetween(1, 6);
    // Pattern 3, the centred big block, never comes twice in a row; any other repeat is allowed.
    while (lastPattern == 3 && pattern == 3)
        pattern = (int)randomBetween(1, 6);
    return pattern;
}

void HelloWorld_Duet::spawnPattern() {
    m_lastPattern = drawPattern(m_lastPattern);
    const float y = m_origin.y + m_visibleSize.height;
    const float center = m_origin.x + m_visibleSize.width / 2;
    // 1 and 2 are plain blocks in the left and right lanes, and 3 to 5 are big blocks in the
    // centre, left and right lanes; any other value gives a fixed block in the centre.
    switch (m_lastPattern) {
    case 1:
        addBlock(ccp(center - s_orbitRadius, y), kPlainBlock);
        break;
    case 2:
        addBlock(ccp(center + s_orbitRadius, y), kPlainBlock);
        break;
    case 3:
        addBigBlock(ccp(center, y));
        break;
    case 4:
        addBigBlock(ccp(center - s_orbitRadius, y));
        break;
    case 5:
        addBigBlock(ccp(center + s_orbitRadius, y));
        break;
    default:
        addFixedBlock(ccp(center, y));
        break;
    }
}

void HelloWorld_Duet::spawnTurningBlock() {
    const int lane = (int)randomBetween(0, 3);
    // The kind, 100 or 101 after truncation, becomes the block's tag; moveBlocks spins
    // kClockwiseBlock tags one way and kCounterClockwiseBlock tags the other.
    const int kind = (int)randomBetween(100, 101.99f);
    const float y = m_origin.y + m_visibleSize.height;
    const float center = m_origin.x + m_visibleSize.width / 2;
    // Index 0 is the centre lane, 1 the left and 2 the right.
    const float laneX[] = {center, center - s_orbitRadius, center + s_orbitRadius};
    if (lane < 3) // the rare top draw spawns nothing
        addBlock(ccp(laneX[lane], y), kind);
}

// Every block passes through here into m_blocks, the list that moveBlocks and hitsBlock walk.
void HelloWorld_Duet::placeBlock(CCSprite* block, const CCPoint& position, float scale) {
    block->setScale(scale);
    block->setPosition(position);
    addChild(block, 0);
    m_blocks.push_back(block);
}

void HelloWorld_Duet::addBlock(const CCPoint& position, int tag) {
    CCSprite* block = makeGameSprite("duet_block.png");
    block->setTag(tag);
    // At the start the scale is 0.8 x 0.5 = 0.4; from 45 points on it is 0.8.
    placeBlock(block, position, s_plainBlockScale * m_blockScale);
}

void HelloWorld_Duet::addBigBlock(const CCPoint& position) {
    // At the start the scale is 2.0 x 0.5 = 1.0; at full scale it is 2.0.
    placeBlock(makeGameSprite("duet_block2.png"), position, s_bigBlockScale * m_blockScale);
}

void HelloWorld_Duet::addFixedBlock(const CCPoint& position) {
    CCSprite* block = makeGameSprite("duet_block.png");
    block->setTag(kFixedBlock);
    // Fixed blocks ignore m_blockScale.
    placeBlock(block, position, 1);
}

// ---------------------------------------------------------------- collision and end

CCPoint HelloWorld_Duet::ballWorldPosition(int index) const {
    // convertToWorldSpace applies the pivot's rotation and position, giving the point that
    // collisions and streaks use.
    return m_pivot->convertToWorldSpace(m_balls[index]->getPosition());
}

bool HelloWorld_Duet::hitsBlock() {
    CCPoint centres[3];
    float radii[3];
    for (int i = 0; i < 3; ++i) {
        centres[i] = ballWorldPosition(i);
        // The hit radius is half the ball image's width times its 0.8 scale.
        radii[i] = m_balls[i]->getContentSize().width / 2 * m_balls[i]->getScale();
    }
    for (CCSprite* block : m_blocks) {
        const CCSize size = block->getContentSize() * block->getScale();
        const CCPoint position = block->getPosition();
        // The box is centred on the block's position with its scaled size; the rotation goes to
        // circleHitsRotatedRect separately.
        const CCRect box(position.x - size.width / 2, position.y - size.height / 2, size.width, size.height);
        for (int i = 0; i < 3; ++i) {
            if (circleHitsRotatedRect(centres[i], box, radii[i], block->getRotation())) {
                // The first ball found touching a block gets the explosion, and the search ends
                // there.
                fireHitExplosion(m_explosion, centres[i]);
                return true;
            }
        }
    }
    return false;
}

void HelloWorld_Duet::endGame() {
    markGameEnded(this);
    playGameEffect("die1.mp3");
    // Once set, update returns at its first line and ccTouchesBegan ignores new touches.
    m_isOver = true;
    // The update stays scheduled and returns at once from now on.
    scheduleOnce(schedule_selector(HelloWorld_Duet::showGameOver), s_gameOverDelay);
}

void HelloWorld_Duet::showGameOver(float) {
    // Reports s_gameId rather than the id the game was opened with, along with failed as false and
    // the point count.
    GameOverLayer::showOn(this, s_gameId, false, (float)m_score);
}
