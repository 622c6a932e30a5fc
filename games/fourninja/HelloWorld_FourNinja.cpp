/*
 * Runs the four-runner game: a black cross splits the screen into four quarters, each with one
 * runner beside an arm, and blocks slide along the arms toward them. The init builds the scene and
 * either shows a first-run hint, which the first touch hides to start play, or starts play at
 * once. Starting schedules the per-frame update and a spawn of one to four blocks every 2.2
 * seconds. A touch in a quarter makes that quarter's runner jump away from its arm and back, while
 * the update scores one point per second, moves the blocks and ends the game on the first overlap
 * of a block's and a runner's hit boxes.
 */
#include "games/fourninja/HelloWorld_FourNinja.h"

#include <algorithm>

#include "cocos-ext.h"
#include "shell/Bridge.h"
#include "shell/Config.h"
#include "shell/GameAnimations.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/Helpers.h"

USING_NS_CC;
USING_NS_CC_EXT;

// ---------------------------------------------------------------- constants (design units, seconds)
static const float s_barWidth = 20;         // thickness of the cross's arms
static const float s_runnerScale = 0.5f;    // runners are drawn at half their frame size
static const float s_hitInset = 5;          // hit boxes are this much smaller on every side
static const float s_spawnInterval = 2.2f;  // between spawns of blocks
static const float s_blockSpeed = 200;      // blocks slide this many points per second
static const float s_jumpTime = 0.5f;       // up, and again down
static const float s_jumpHeight = 200;      // how far a jump takes a runner from its arm
static const float s_endDelay = 1.0f;       // from the hit to the result panel
// 34.5 is 10 for half the bar plus 24.5 for half a runner at half scale.
static const float s_runnerOffset = 34.5f;  // from the arm's centre line: half the bar + half a scaled runner
static const float s_runnerAlongArm = 250;  // runners of areas 0 and 2 stand this far from the centre
static const float s_runnerAlongArm2 = 300; // ... of areas 1 and 3
static const float s_blockStartAlong = 350; // blocks of areas 0 and 2 start this far from the centre
// These blocks enter from past the top or bottom edge of the visible area.
static const float s_blockStartBeyond = 50; // blocks of areas 1 and 3 start this far off the screen
static const int s_runnerZOrder = 2;
static const int s_scoreZOrder = 50;
// The tag is the only record of a jump: touches move only runners tagged as standing.
static const int s_runnerStanding = 0; // a runner's tag on its arm
static const int s_runnerJumping = 1;  // ... and in the air

// Indexed by area; at 200 points per second a 1/60 frame moves a block about 3.33 points.
static const CCPoint s_blockDirections[] = {ccp(-1, 0), ccp(0, -1), ccp(1, 0), ccp(0, 1)};
// Each offset points away from the side of the arm where that area's runner stands.
static const CCPoint s_jumpOffsets[] = {ccp(0, -s_jumpHeight), ccp(s_jumpHeight, 0), ccp(0, s_jumpHeight),
                                        ccp(-s_jumpHeight, 0)};
static const char* const s_runAnimations[] = {"run1", "run2", "run3", "run4", "run5", "run6"};
static const char* const s_hintWord = "fourninjas";

namespace {
/** Runners and blocks of the lower-right and upper-left quarters lie across their arm. */
bool isTurned(int area) {
    // These are the areas whose runners init rotates by 90 or -90 degrees and whose blocks
    // addBlock rotates by 90.
    return area == HelloWorld_FourNinja::kLowerRight || area == HelloWorld_FourNinja::kUpperLeft;
}

/** A box of the node's content size times its scale, less the inset, centred on its position. */
CCRect insetBox(CCNode* node, float width, float height, bool turned) {
    // For example, a 100 by 40 node at scale 0.5 gives a 40 by 10 box, 5 points in from each side.
    float w = width * node->getScale() - 2 * s_hitInset;
    float h = height * node->getScale() - 2 * s_hitInset;
    // Content size ignores rotation, so a node turned by 90 degrees has its on-screen width and
    // height swapped.
    if (turned)
        std::swap(w, h);
    const CCPoint& p = node->getPosition();
    return CCRect(p.x - w / 2, p.y - h / 2, w, h);
}
} // namespace

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld_FourNinja::scene(int gameId, int /*level*/) {
    // The level is not used.
    return createGameScene<HelloWorld_FourNinja>(gameId);
}

bool HelloWorld_FourNinja::init(int gameId) {
    if (!CCLayer::init())
        return false;
    // Fills the game id, origin, visible size and centre that all the layout below reads.
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);
    setTouchEnabled(true);

    CCScale9Sprite* background = CCScale9Sprite::create("white.png");
    if (background) {
        // 1000 by 1000 covers the whole 640 by 960 design area.
        background->setPreferredSize(CCSize(1000, 1000));
        background->setPosition(m_center);
        addChild(background, 0);
    }
    // A horizontal arm as wide as the design and a vertical one as tall, both 20 thick, crossing
    // at the centre.
    const CCSize armSizes[] = {CCSize(640, s_barWidth), CCSize(s_barWidth, 960)};
    for (const CCSize& size : armSizes) {
        CCScale9Sprite* arm = CCScale9Sprite::create("black.png");
        if (!arm)
            continue;
        arm->setPreferredSize(size);
        arm->setPosition(m_center);
        addChild(arm, 0);
    }

    const float cx = m_center.x;
    const float cy = m_center.y;
    // Indexed by area: areas 0 and 2 stand 250 along the horizontal arm and areas 1 and 3 300
    // along the vertical one, each 34.5 off its arm's line.
    const CCPoint runnerPositions[] = {
        ccp(cx - s_runnerAlongArm, cy - s_runnerOffset), ccp(cx + s_runnerOffset, cy - s_runnerAlongArm2),
        ccp(cx + s_runnerAlongArm, cy + s_runnerOffset), ccp(cx - s_runnerOffset, cy + s_runnerAlongArm2)};
    for (int area = 0; area < kAreaCount; ++area) {
        CCSprite* runner = CCSprite::create();
        addChild(runner, s_runnerZOrder);
        runGameAnimation(runner, chooseRunAnimation(), kRunnerFrameSize);
        runner->setTag(s_runnerStanding);
        runner->setScale(s_runnerScale);
        runner->setPosition(runnerPositions[area]);
        // Every runner faces the blocks coming along its arm, its feet on the arm.
        if (area == kLowerLeft) {
            runner->setFlipY(true);
        } else {
            runner->setFlipX(true);
            if (area == kLowerRight)
                runner->setRotation(90);
            else if (area == kUpperLeft)
                runner->setRotation(-90);
        }
        // m_runners is indexed by area, so this order must match the area numbers that areaAt
        // returns.
        m_runners.push_back(runner);
    }

    m_scoreLabel = makeStageLabel();
    if (m_scoreLabel) {
        m_scoreLabel->setPosition(
            ccp(m_origin.x + m_visibleSize.width - 60, m_origin.y + m_visibleSize.height - 100));
        addChild(m_scoreLabel, s_scoreZOrder);
    }

    m_explosion = addHitExplosion(this, s_runnerZOrder);

    // Reset before showHint, which sets m_hintLayer and decides whether play starts now.
    m_isOver = false;
    m_score = 0;
    m_scoreTimer = 0;
    m_hintLayer = NULL;
    showHint();
    // Without a hint layer nothing waits for a first touch, so play starts here.
    if (!m_hintLayer)
        startPlay();

    showBanner();
    trackEvent("startGame");
    return true;
}

const char* HelloWorld_FourNinja::chooseRunAnimation() const {
    // Until the player has rated, every runner uses the first animation.
    if (!CCUserDefault::sharedUserDefault()->getBoolForKey(g_keyHasRate))
        return s_runAnimations[0];
    // Truncating a value between 0.01 and 5.99 gives an index from 0 to 5.
    return s_runAnimations[static_cast<int>(randomBetween(0.01f, 5.99f))];
}

void HelloWorld_FourNinja::showHint() {
    m_hintLayer = showFirstRunHint(this, hintKey(s_hintWord), kHintRuns);
    // A null layer means no hint is shown in this run.
    if (!m_hintLayer)
        return;
    // Four hands sit 150 in from each side, 200 above the bottom or 150 below the top; left-hand
    // images go on the left.
    const float left = m_origin.x + 150;
    const float right = m_origin.x + m_visibleSize.width - 150;
    const float bottom = m_origin.y + 200;
    const float top = m_origin.y + m_visibleSize.height - 150;
    const struct {
        const char* file;
        CCPoint at;
    } hands[] = {{"tutorial_hand_left.png", ccp(left, bottom)},
                 {"tutorial_hand_left.png", ccp(left, top)},
                 {"tutorial_hand_right.png", ccp(right, bottom)},
                 {"tutorial_hand_right.png", ccp(right, top)}};
    for (const auto& hand : hands) {
        CCSprite* sprite = makeGameSprite(hand.file);
        sprite->setPosition(hand.at);
        m_hintLayer->addChild(sprite);
    }
}

void HelloWorld_FourNinja::startPlay() {
    scheduleUpdate();
    // Spawns the first blocks at once instead of waiting one interval; the timer adds the rest
    // every 2.2 seconds.
    spawnBlock(0);
    schedule(schedule_selector(HelloWorld_FourNinja::spawnBlock), s_spawnInterval);
}

// ------------------------------------------------------------------------------------------------

void HelloWorld_FourNinja::registerWithTouchDispatcher() {
    // Registers the layer for the several-touch events it handles in ccTouchesBegan.
    addStandardGameDelegate(this);
}

void HelloWorld_FourNinja::onExit() {
    // Touch delegates are removed before the base class leaves the scene.
    removeAllTouchDelegates();
    CCLayer::onExit();
}

int HelloWorld_FourNinja::areaAt(const CCPoint& point, const CCPoint& center) {
    // The comparisons are strict, so a touch on a centre line counts as lower or left.
    const bool above = point.y > center.y;
    const bool right = point.x > center.x;
    if (above)
        return right ? kUpperRight : kUpperLeft;
    return right ? kLowerRight : kLowerLeft;
}

void HelloWorld_FourNinja::ccTouchesBegan(CCSet* touches, CCEvent*) {
    // Once the game has ended every touch is ignored.
    if (m_isOver)
        return;
    if (m_hintLayer && m_hintLayer->isVisible()) {
        m_hintLayer->setVisible(false); // the same touch also jumps
        startPlay();
    }
    // The tap sound plays once per touch event, even when no runner jumps.
    playGameEffect("tap_1.mp3");

    for (CCSetIterator it = touches->begin(); it != touches->end(); ++it) {
        const CCPoint location = static_cast<CCTouch*>(*it)->getLocation();
        const int area = areaAt(location, m_center);
        CCSprite* runner = m_runners[area];
        // A runner in the air ignores further touches, so two fingers in one quarter jump it only
        // once.
        if (runner->getTag() != s_runnerStanding)
            continue;
        runner->setTag(s_runnerJumping);
        const CCPoint standing = runner->getPosition();
        // Half a second up, half a second back to the captured standing point, then onJumpEnd tags
        // it standing again; a jump lasts one second.
        runner->runAction(CCSequence::create(
            CCMoveTo::create(s_jumpTime, ccpAdd(standing, s_jumpOffsets[area])),
            CCMoveTo::create(s_jumpTime, standing),
            CCCallFuncN::create(this, callfuncN_selector(HelloWorld_FourNinja::onJumpEnd)), NULL));
    }
}

void HelloWorld_FourNinja::ccTouchesMoved(CCSet*, CCEvent*) {}

void HelloWorld_FourNinja::ccTouchesEnded(CCSet*, CCEvent*) {}

void HelloWorld_FourNinja::onJumpEnd(CCNode* runner) {
    runner->setTag(s_runnerStanding);
}

// ------------------------------------------------------------------------------------------------

std::vector<int> HelloWorld_FourNinja::chooseSpawnAreas(int score) {
    // Truncation gives 1 to 4 blocks, but score 0 always gives one and scores 1 and 2 give two.
    int count = static_cast<int>(randomBetween(1, 4.999f));
    if (score == 0)
        count = 1;
    else if (score == 1 || score == 2)
        count = 2;

    // A partial shuffle: each draw takes one of the areas not chosen yet.
    int areas[kAreaCount] = {0, 1, 2, 3};
    std::vector<int> chosen;
    for (int k = 0; k < count; ++k) {
        const int last = kAreaCount - 1 - k;
        // j runs from 0 to 3 - k, so each pick swaps a not-yet-chosen area into the last free
        // slot; with k = 0 it goes into slot 3, with k = 1 into slot 2, and no area repeats.
        const int j = static_cast<int>(randomBetween(0, 3.999f - k));
        std::swap(areas[j], areas[last]);
        chosen.push_back(areas[last]);
    }
    // Sorted so that the blocks are added in area order.
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

void HelloWorld_FourNinja::spawnBlock(float) {
    // The float is ignored, so startPlay can call this directly with 0 as well as by the timer.
    for (int area : chooseSpawnAreas(m_score))
        addBlock(area);
}

void HelloWorld_FourNinja::addBlock(int area) {
    // Areas outside 0 to 3 add nothing.
    if (area < 0 || area >= kAreaCount)
        return;
    CCSprite* block = makeGameSprite("block.png");
    const float half = block->getContentSize().height / 2;
    const float cx = m_center.x;
    const float cy = m_center.y;
    // Offset from the arm's line by half the bar plus half the block, so the block lies against
    // the arm on the runner's side.
    const float alongBar = s_barWidth / 2 + half;
    // Indexed by area: areas 0 and 2 start 350 to either side of the centre, and areas 1 and 3
    // start past the top and the bottom.
    const CCPoint starts[] = {ccp(cx + s_blockStartAlong, cy - alongBar),
                              ccp(cx + alongBar, m_origin.y + m_visibleSize.height + s_blockStartBeyond),
                              ccp(cx - s_blockStartAlong, cy + alongBar),
                              ccp(cx - alongBar, m_origin.y - s_blockStartBeyond)};
    block->setPosition(starts[area]);
    if (isTurned(area))
        block->setRotation(90);
    addChild(block, 0);
    m_areaBlocks[area].push_back(block);
}

CCRect HelloWorld_FourNinja::runnerBox(CCSprite* runner, bool turned) {
    // The runner's box comes from the fixed frame size rather than the sprite's content size.
    return insetBox(runner, kRunnerFrameSize.width, kRunnerFrameSize.height, turned);
}

CCRect HelloWorld_FourNinja::blockBox(CCSprite* block, bool turned) {
    const CCSize& size = block->getContentSize();
    return insetBox(block, size.width, size.height, turned);
}

// ------------------------------------------------------------------------------------------------

void HelloWorld_FourNinja::update(float dt) {
    if (m_isOver)
        return;

    // Roughly a point per second, slightly slower because anything past the second is dropped.
    m_scoreTimer += dt;
    if (m_scoreTimer > 1.0f) {
        ++m_score;
        m_scoreTimer = 0; // the part beyond the second is dropped
        setLabelNumber(m_scoreLabel, m_score);
    }

    for (int area = 0; area < kAreaCount; ++area) {
        CCSprite* runner = m_runners[area];
        // The runner's box is taken once per area, and each block is tested at its position from
        // before this frame's step.
        const CCRect runnerHit = runnerBox(runner, isTurned(area));
        const CCPoint step = ccpMult(s_blockDirections[area], s_blockSpeed * dt);
        for (CCSprite* block : m_areaBlocks[area]) {
            // The first hit ends the game and returns, so later blocks and areas are not moved in
            // that frame.
            if (blockBox(block, isTurned(area)).intersectsRect(runnerHit)) {
                // The explosion is placed on the runner that was hit.
                fireHitExplosion(m_explosion, runner->getPosition());
                endGame();
                return;
            }
            block->setPosition(ccpAdd(block->getPosition(), step));
        }
    }
}

void HelloWorld_FourNinja::endGame() {
    markGameEnded(this);
    // NOTE: nothing is unscheduled: the update returns at once from now on, and the spawn timer goes on
    // adding blocks that stay at their start.
    m_isOver = true;
    trackEvent("endGame");
    playGameEffect("die1.mp3");
    // The result panel comes one second after the hit.
    scheduleOnce(schedule_selector(HelloWorld_FourNinja::delayedGameOver), s_endDelay);
}

void HelloWorld_FourNinja::delayedGameOver(float) {
    showGameOver();
}

void HelloWorld_FourNinja::showGameOver() {
    // The points scored, about one per second survived, go to the panel as the score.
    GameOverLayer::showOn(this, m_gameId, false, (float)m_score);
}
