/*
 * Runs an endless climb: a runner moves right at a fixed speed, wraps round the screen, and jumps
 * on a tap. Levels are pairs of platforms with a gap between them. m_platforms holds them in level
 * order, two per level, and m_score is the index of the level reached. Passing over the right
 * platform of the next level scores, adds a level on top and scrolls the world down. Touching any
 * platform's box, or standing over no support when not jumping, ends the run. The end plays a
 * topple and then shows the game-over panel.
 */
#include "games/treedash/HelloWorld_Treedash.h"

#include <algorithm>
#include <cmath>

#include "shell/Bridge.h"
#include "shell/Config.h"
#include "shell/GameAnimations.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/Helpers.h"

USING_NS_CC;
USING_NS_CC_EXT;

// ---------------------------------------------------------------- tuning (design units, seconds)
static const float s_groundY = 150;
static const float s_levelSpacing = 250;
static const float s_gapWidth = 150;
static const float s_runSpeed = 550; // also in the air
static const float s_runnerJumpSpeed = 1800;
static float s_runnerGravity = 0; // set by computeJumpGravity at the start of every init

static const CCSize s_platformSize(640, 60);
static const float s_platformTop = 30;      // the runner stands this far above a platform's centre
static const float s_supportTolerance = 20; // feet within this of a top stand on it
static const float s_boxInset = 5;          // the runner's hit box is its drawn rectangle inset by this
static const float s_runnerScale = 0.8f;
static const float s_shakeStep = 15;
static const float s_shakeTime = 0.03f;
static const float s_fallSpeed = 1250; // the topple's time is the height above the ground over this
static const float s_fallFloor = 190;  // the toppled runner's y
static const float s_endDelay = 0.5f;  // after the topple
static const char* const s_hintKey = "hintTimes100"; // the bare suffix: this game has no hint word
static const char* const s_skins[] = {"green.png", "blue.png", "red.png", "yellow.png"};
static const char* const s_runAnimations[] = {"run1", "run2", "run3", "run4", "run5", "run6"};

// Chooses gravity so that a jump rises exactly one level spacing in the time it takes to cross one
// gap width. Here t = 150 / 550 ≈ 0.2727 s, and 1800 t - g t² / 2 = 250 gives g = 2(1800 t - 250)
// / t² ≈ 6478.
void computeJumpGravity() {
    const float t = s_gapWidth / s_runSpeed;
    s_runnerGravity = 2 * (s_runnerJumpSpeed * t - s_levelSpacing) / (t * t);
}

float jumpGravity() {
    return s_runnerGravity;
}

CCScene* HelloWorld_Treedash::scene(int gameId, int /*level*/) {
    return createGameScene<HelloWorld_Treedash>(gameId);
}

// ---------------------------------------------------------------- building the scene

bool HelloWorld_Treedash::init(int gameId) {
    // Runs before anything else, so update always sees the gravity of the current tuning.
    computeJumpGravity();
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);

    CCScale9Sprite* background = CCScale9Sprite::create("white.png");
    background->setPreferredSize(CCSize(1000, 1000));
    background->setPosition(m_center);
    addChild(background, 0);

    m_worldLayer = CCLayer::create();
    addChild(m_worldLayer, 1);

    // Picks one of two layouts for the first two levels.
    const float layout = randomBetween(0, 1);
    m_runAnimation = chooseRunAnimation();
    // randomBetween(0, 3.99) truncates to 0..3, one index per skin.
    m_platformSkin = s_skins[(int)randomBetween(0, 3.99f)];

    m_runner = CCSprite::create();
    runGameAnimation(m_runner, m_runAnimation.c_str(), kRunnerFrameSize);
    m_runner->setAnchorPoint(ccp(0.5f, 0));
    m_runner->setPosition(ccp(m_center.x, s_groundY + s_platformTop));
    m_runner->setScale(s_runnerScale);
    m_worldLayer->addChild(m_runner, 1);

    m_ground = makePlatform(ccp(0.5f, 0.5f), ccp(m_center.x, s_groundY));
    // The ground is tagged 0, and paired platforms are tagged with their level from 1.
    m_ground->setTag(0);

    const float level1 = s_groundY + s_levelSpacing;
    const float level2 = s_groundY + 2 * s_levelSpacing;
    // In the first layout the second gap lies 220 to the right of the first. In the other, each
    // gap is drawn on its own.
    if (layout < 0.5f) {
        const float gap = randomBetween(200, 280);
        addPlatformPair(gap, level1);
        addPlatformPair(gap + 220, level2);
    } else {
        addPlatformPair(randomBetween(300, 500), level1);
        addPlatformPair(randomBetween(200, 270), level2);
    }
    // This makes 21 levels in all. Each point adds one more, so m_platforms[2 * m_score + 1] in
    // update always exists.
    for (int i = 0; i < 19; ++i)
        addNextPlatformPair();

    m_scoreLabel = CCLabelBMFont::create("0", "stagelabel.fnt");
    setLabelNumber(m_scoreLabel, 0);
    m_scoreLabel->setPosition(ccp(m_center.x, m_origin.y + m_visibleSize.height - 80));
    m_scoreLabel->setScale(0.5f);
    addChild(m_scoreLabel, 2);

    showHint();

    m_isStarted = false;
    m_isOver = false;
    m_isJumping = false;
    m_score = 0;
    m_velocity = 0;
    scheduleUpdate(); // the runner runs before the first tap
    showBanner();
    return true;
}

void HelloWorld_Treedash::showHint() {
    // m_jumpPrompt stays NULL when no hint is shown; ccTouchBegan checks it before hiding it.
    m_jumpPrompt = NULL;
    if (!takeFirstRunHint(s_hintKey, kHintRuns))
        return;
    m_jumpPrompt = CCLabelTTF::create("Tap  To  Jump", "Verdana-Bold", 60);
    m_jumpPrompt->setColor(ccc3(255, 0, 0));
    m_jumpPrompt->setPosition(ccp(m_center.x, 600));
    m_worldLayer->addChild(m_jumpPrompt);
}

std::string HelloWorld_Treedash::chooseRunAnimation() {
    if (!CCUserDefault::sharedUserDefault()->getBoolForKey(g_keyHasRate))
        return s_runAnimations[0];
    // Truncates to 0..5, indexing all six animations. Without the rating key only the first one is
    // used.
    return s_runAnimations[(int)randomBetween(0.01f, 5.99f)];
}

// ---------------------------------------------------------------- levels

CCScale9Sprite* HelloWorld_Treedash::makePlatform(const CCPoint& anchor, const CCPoint& at) {
    CCScale9Sprite* platform = CCScale9Sprite::create(m_platformSkin.c_str());
    platform->setAnchorPoint(anchor);
    platform->setPreferredSize(s_platformSize);
    platform->setPosition(at);
    m_worldLayer->addChild(platform, 0);
    return platform;
}

void HelloWorld_Treedash::addPlatformPair(float gapX, float y) {
    const size_t before = m_platforms.size();
    // Pairs are appended two at a time, so the first pair is level 1.
    const int level = (int)before / 2 + 1;
    // The left platform is anchored at its right edge and the right one at its left edge. This
    // leaves a gap s_gapWidth wide centred on gapX.
    CCScale9Sprite* left = makePlatform(ccp(1, 0.5f), ccp(gapX - s_gapWidth / 2, y));
    CCScale9Sprite* right = makePlatform(ccp(0, 0.5f), ccp(gapX + s_gapWidth / 2, y));
    left->setTag(level);
    right->setTag(level);
    m_platforms.push_back(left);
    m_platforms.push_back(right);
    // The first level's standing height is the height on screen that scrollToRunner brings the
    // runner back to. With level 1 at y 400 that is 430.
    if (before == 0)
        m_keepY = y + s_platformTop;
}

void HelloWorld_Treedash::addNextPlatformPair() {
    CCScale9Sprite* highest = m_platforms.back();
    // The right platform's left edge is gapX + 75, so a is the gap centre of the top level.
    const float a = highest->getPositionX() - s_gapWidth / 2;
    const float y = highest->getPositionY();
    // A gap near the left edge is followed by one well to its right, any other by one to its left.
    float b = a < 280 ? randomBetween(a + 220, 500) : randomBetween(200, a - 35);
    // Keeps gaps between 200 and 500. For example, a = 250 draws from 470..500, and a = 400 draws
    // from 200..365.
    b = std::min(500.0f, std::max(200.0f, b));
    addPlatformPair(b, y + s_levelSpacing);
}

CCScale9Sprite* HelloWorld_Treedash::findSupport() {
    const CCPoint feet = m_runner->getPosition();
    const auto onTop = [&feet](CCNode* platform) {
        return std::fabs(platform->getPositionY() + s_platformTop - feet.y) < s_supportTolerance;
    };
    // Only the levels climbed so far: the runner never stands on a level above its score.
    for (int level = std::min(m_score, (int)m_platforms.size() / 2); level >= 1; --level) {
        CCScale9Sprite* left = m_platforms[2 * (level - 1)];
        CCScale9Sprite* right = m_platforms[2 * (level - 1) + 1];
        // A left platform's x is its right edge and a right platform's x is its left edge. So each
        // test checks that the feet are over that platform, then that they are within 20 of its
        // top.
        if (feet.x < left->getPositionX() && onTop(left))
            return left;
        if (feet.x > right->getPositionX() && onTop(right))
            return right;
    }
    return onTop(m_ground) ? m_ground : NULL;
}

bool HelloWorld_Treedash::hitsPlatform(CCScale9Sprite* platform) {
    const CCSize frame = m_runner->getContentSize();
    const float width = frame.width * m_runner->getScale();
    const float height = frame.height * m_runner->getScale();
    const CCPoint feet = m_runner->getPosition();
    // The feet are the runner's bottom centre. The 5-point inset puts the box's bottom 5 above the
    // top of a platform the runner stands on (top = centre + 30 = half of 60), so standing is
    // never a hit.
    const CCRect runnerBox(feet.x - width / 2 + s_boxInset, feet.y + s_boxInset, width - 2 * s_boxInset,
                           height - 2 * s_boxInset);

    const CCSize size = platform->getContentSize();
    const CCPoint at = platform->getPosition();
    // Anchors of 0.5 or more mean the position is the right edge.
    const float left = platform->getAnchorPoint().x >= 0.5f ? at.x - size.width : at.x;
    const CCRect platformBox(left, at.y - size.height / 2, size.width, size.height);
    return runnerBox.intersectsRect(platformBox);
}

// ---------------------------------------------------------------- play

void HelloWorld_Treedash::onEnter() {
    CCLayer::onEnter();
    addTargetedGameDelegate(this);
}

void HelloWorld_Treedash::onExit() {
    removeAllTouchDelegates();
    CCLayer::onExit();
}

bool HelloWorld_Treedash::ccTouchBegan(CCTouch*, CCEvent*) {
    // A tap is refused while airborne, after the end, or once started with nothing underfoot.
    // Before the first tap the runner is on the ground.
    if (m_isJumping || m_isOver || (m_isStarted && !findSupport()))
        return false;
    m_isStarted = true;
    m_isJumping = true;
    m_velocity = s_runnerJumpSpeed;
    if (m_jumpPrompt)
        m_jumpPrompt->setVisible(false);
    playGameEffect("tap_1.mp3");
    return true;
}

void HelloWorld_Treedash::update(float dt) {
    if (m_isOver)
        return;

    // Collisions are checked before scoring and movement, so a hit stops the frame.
    for (CCScale9Sprite* platform : m_platforms) {
        if (hitsPlatform(platform)) {
            m_isOver = true;
            m_worldLayer->runAction(
                CCSequence::create(CCMoveBy::create(s_shakeTime, ccp(s_shakeStep, s_shakeStep)),
                                   CCMoveBy::create(s_shakeTime, ccp(-s_shakeStep, -s_shakeStep)), NULL));
            // endGame waits until the first shake step has played.
            scheduleOnce(schedule_selector(HelloWorld_Treedash::endGameAfterHit), s_shakeTime);
            return;
        }
    }

    // The right platform of the next level always exists: every point adds a level on top.
    CCScale9Sprite* next = m_platforms[2 * m_score + 1];
    // Scores once the runner is past the next right platform's left edge and above its centre.
    if (m_runner->getPositionX() > next->getPositionX() && m_runner->getPositionY() > next->getPositionY()) {
        addScore();
        scrollToRunner(true);
    }

    if (!m_isJumping) {
        if (!findSupport()) {
            endGame(); // ran into the gap of its own level
            return;
        }
        m_runner->setPositionX(m_runner->getPositionX() + s_runSpeed * dt);
    } else {
        // Moves with the current velocity, then applies gravity for the next frame.
        m_runner->setPosition(ccpAdd(m_runner->getPosition(), ccp(s_runSpeed * dt, m_velocity * dt)));
        m_velocity -= s_runnerGravity * dt;
        CCScale9Sprite* support = findSupport();
        // Landing needs a falling runner. At take-off the feet are still on the platform, and
        // without this check the runner would land again at once.
        if (support && m_velocity < 0) {
            m_isJumping = false;
            m_velocity = 0;
            m_runner->setPositionY(support->getPositionY() + s_platformTop);
        }
    }

    const float halfWidth = m_runner->getContentSize().width / 2 * m_runner->getScale();
    // Once the runner's left edge passes the visible right edge, it reappears just off the left.
    if (m_runner->getPositionX() >= m_origin.x + m_visibleSize.width + halfWidth)
        m_runner->setPositionX(m_origin.x - halfWidth);
}

void HelloWorld_Treedash::addScore() {
    playGameEffect("point.mp3");
    ++m_score;
    setLabelNumber(m_scoreLabel, m_score);
    addNextPlatformPair();
}

void HelloWorld_Treedash::scrollToRunner(bool afterScore) {
    if (afterScore && m_score <= 1)
        return; // the first point does not scroll
    const CCPoint world = m_worldLayer->getPosition();
    const float onScreen = world.y + m_runner->getPositionY();
    // If the runner is 250 above m_keepY on screen, the shift is -250 and the world moves down
    // 250.
    const float shift = m_keepY - onScreen;
    // The world never moves above its start.
    if (world.y + shift <= 0)
        m_worldLayer->runAction(CCMoveTo::create(0.3f, ccp(world.x, world.y + shift)));
    else
        m_worldLayer->runAction(CCMoveTo::create(0.5f, ccp(world.x, 0)));
}

// ---------------------------------------------------------------- the end

void HelloWorld_Treedash::endGameAfterHit(float) {
    endGame();
}

void HelloWorld_Treedash::endGame() {
    markGameEnded(this);
    m_isOver = true;
    playGameEffect("die1.mp3");
    const CCPoint feet = m_runner->getPosition();
    // The topple takes longer the higher the runner fell from.
    const float fall = std::max(0.0f, (feet.y - s_groundY - 40) / s_fallSpeed);
    // NOTE: moves stack, so this adds to what is left of a shake or a scroll: the world may settle a
    // few points off its start, under the panel.
    m_worldLayer->runAction(CCMoveTo::create(fall, CCPointZero));
    // Turns the runner on its side while it drops to s_fallFloor, over the same time as the
    // world's return.
    m_runner->runAction(CCSpawn::create(CCRotateBy::create(fall, 90),
                                        CCMoveTo::create(fall, ccp(feet.x, s_fallFloor)), NULL));
    // The panel appears s_endDelay after the topple ends.
    scheduleOnce(schedule_selector(HelloWorld_Treedash::delayedGameOver), fall + s_endDelay);
}

void HelloWorld_Treedash::delayedGameOver(float) {
    showGameOver(NULL);
}

void HelloWorld_Treedash::showGameOver(CCObject*) {
    // The score is passed to the panel as a float.
    GameOverLayer::showOn(this, m_gameId, false, (float)m_score);
}
