#include "games/matchcolor/HelloWorld_MatchColor.h"

#include <cmath>

#include "shell/Bridge.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/Helpers.h"
#include "shell/Localization.h"

USING_NS_CC;

// ---------------------------------------------------------------- constants (design units, seconds)
static const float s_fallSpeed = 400;       // items fall this many points per second
static const float s_spawnInterval = 0.55f; // between two new items
static const float s_columnWidth = 80;      // 640 / 8; blocks and items are scaled to it
static const float s_rowRaise = 200;        // the row above the visible bottom
static const float s_shiftTime = 0.02f;     // one column's shift of the row
static const float s_spawnAbove = 200;      // new items start this far above the visible top
static const float s_trailBelow = 42;       // a trail's head sits this far below its item's centre
static const float s_trailFade = 0.5f;      // a trail's points fade over this time
static const float s_endDelay = 0.5f;       // from a wrong landing to the result panel
static const int s_trailZOrder = 1;
static const int s_itemZOrder = 2;
static const int s_scoreZOrder = 10;
static const int s_explosionZOrder = 20;

static const char* const s_hintWord = "matchcolor1intro11";

namespace {
/** What each colour index draws with. */
struct ColourLook {
    const char* block;
    const char* item;
    const char* explosion;
    ccColor3B trail;
    ccColor4F particles;
};

const ColourLook s_colours[2] = {
    {"block_red.png", "creeps_red.png", "particle-car-red-explode.plist", {255, 0, 0}, {1, 0, 0, 1}},
    {"block_green.png", "creeps_green.png", "particle-car-green-explode.plist", {0, 255, 0}, {0, 1, 0, 1}},
};

/** Scales a sprite across to one column's width (nothing for an image that failed to load). */
void fitColumnWidth(CCSprite* sprite) {
    const float width = sprite->getContentSize().width;
    if (width > 0)
        sprite->setScaleX(s_columnWidth / width);
}

float halfHeight(CCNode* node) {
    return node->getContentSize().height * node->getScaleY() / 2;
}
} // namespace

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld_MatchColor::scene(int gameId, int) {
    return createGameScene<HelloWorld_MatchColor>(gameId);
}

int HelloWorld_MatchColor::wholeDrawBelow(float draw, int count) {
    const int whole = (int)draw;
    return whole < count ? whole : count - 1;
}

bool HelloWorld_MatchColor::init(int gameId) {
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);

    static const char* const backgrounds[] = {"creepblk1.png", "creepblk2.png", "creepblk3.png"};
    CCSprite* background = makeGameSprite(backgrounds[(int)randomBetween(0, 2.99f)]);
    background->setPosition(m_center);
    background->setScaleY(m_visibleSize.height / 960);
    addChild(background, 0);

    m_scoreLabel = makeNumberLabel(0);
    m_scoreLabel->setPosition(ccp(m_center.x - 10, m_origin.y + m_visibleSize.height - 80));
    addChild(m_scoreLabel, s_scoreZOrder);

    for (int colour = 0; colour < 2; ++colour) {
        CCParticleSystemQuad* explosion = CCParticleSystemQuad::create(s_colours[colour].explosion);
        if (!explosion) {
            CCLOG("colour match: no \"%s\"; that explosion is not shown", s_colours[colour].explosion);
            continue;
        }
        explosion->stopSystem();
        explosion->setStartColor(s_colours[colour].particles);
        explosion->setEndColor(s_colours[colour].particles);
        explosion->setBlendAdditive(false);
        addChild(explosion, s_explosionZOrder);
        m_explosions[colour] = explosion;
    }

    m_rowLayer = CCLayer::create();
    addChild(m_rowLayer, 0);
    m_rowY = m_origin.y + s_rowRaise;
    m_columnCount = 8;
    m_colourCount = 2;

    // Two blocks more than the columns wait beyond the right edge; the row keeps alternating as
    // blocks wrap to the left end.
    const int blocks = m_colourCount * (m_columnCount / m_colourCount + 1);
    for (int i = 0; i < blocks; ++i) {
        const int colour = i % m_colourCount;
        CCSprite* block = makeGameSprite(s_colours[colour].block);
        block->setPosition(ccp(s_columnWidth / 2 + s_columnWidth * i, m_rowY));
        fitColumnWidth(block);
        m_rowLayer->addChild(block, 0, colour);
        m_rowBlocks.push_back(block);
    }
    m_wrapIndex = blocks - 1;

    m_isStarted = false;
    m_isOver = false;
    m_score = 0;
    showHint();
    showBanner();
    return true;
}

void HelloWorld_MatchColor::showHint() {
    m_hintLayer = showFirstRunHint(this, hintKey(s_hintWord), kHintRuns);
    if (!m_hintLayer)
        return;
    CCLabelTTF* text = CCLabelTTF::create(localizedString("matchcolorhint"), "Arial", 35);
    text->setColor(ccc3(255, 0, 0));
    text->setPosition(ccp(m_center.x, m_origin.y + 700));
    m_hintLayer->addChild(text);
}

// ------------------------------------------------------------------------------------------------

void HelloWorld_MatchColor::onEnter() {
    CCLayer::onEnter();
    addTargetedGameDelegate(this);
    if (!m_hintLayer)
        startPlay();
}

void HelloWorld_MatchColor::onExit() {
    removeAllTouchDelegates();
    CCLayer::onExit();
}

void HelloWorld_MatchColor::startPlay() {
    m_isStarted = true;
    scheduleUpdate();
    schedule(schedule_selector(HelloWorld_MatchColor::spawnItem), s_spawnInterval);
}

bool HelloWorld_MatchColor::ccTouchBegan(CCTouch*, CCEvent*) {
    if (m_isOver)
        return false;
    if (!m_isStarted) {
        // The hint's touch only starts play; it does not shift the row.
        removeFirstRunHint(m_hintLayer);
        startPlay();
        return true;
    }
    shiftRow();
    playGameEffect("tap_1.mp3");
    return true;
}

void HelloWorld_MatchColor::shiftRow() {
    if (m_rowLayer->numberOfRunningActions() > 0)
        return;
    CCSprite* wrapping = m_rowBlocks[m_wrapIndex];
    // Half a column left of the screen's edge, wherever the row has got to.
    wrapping->setPositionX(-s_columnWidth / 2 - m_rowLayer->getPositionX());
    m_rowLayer->runAction(CCMoveBy::create(s_shiftTime, ccp(s_columnWidth, 0)));
    if (--m_wrapIndex < 0)
        m_wrapIndex = (int)m_rowBlocks.size() - 1;
}

// ------------------------------------------------------------------------------------------------

void HelloWorld_MatchColor::spawnItem(float) {
    const int colour = wholeDrawBelow(randomBetween(0, (float)m_colourCount), m_colourCount);
    const int column = wholeDrawBelow(randomBetween(0, (float)m_columnCount), m_columnCount);
    addItem(colour, column);
}

CCSprite* HelloWorld_MatchColor::addItem(int colour, int column) {
    colour = colour == 1 ? 1 : 0;
    CCSprite* item = makeGameSprite(s_colours[colour].item);
    item->setTag(colour);
    item->setPosition(ccp(s_columnWidth * (column + 0.5f), m_origin.y + m_visibleSize.height + s_spawnAbove));
    fitColumnWidth(item);
    addChild(item, s_itemZOrder);
    m_items.push_back(item);

    CCMotionStreak* trail = CCMotionStreak::create(s_trailFade, 4, 76, s_colours[colour].trail, "streak.png");
    addChild(trail, s_trailZOrder);
    m_trails[item] = trail;
    return item;
}

int HelloWorld_MatchColor::nearestBlock(float x) const {
    const float rowX = m_rowLayer->getPositionX();
    float nearest = 9999;
    int index = 0;
    for (size_t i = 0; i < m_rowBlocks.size(); ++i) {
        const float distance = std::fabs(m_rowBlocks[i]->getPositionX() + rowX - x);
        if (distance < nearest) {
            nearest = distance;
            index = (int)i;
        }
    }
    return index;
}

void HelloWorld_MatchColor::update(float dt) {
    if (m_isOver)
        return;
    for (auto it = m_items.begin(); it != m_items.end();) {
        CCSprite* item = *it;
        CCSprite* block = m_rowBlocks[nearestBlock(item->getPositionX())];
        // NOTE: the height above the block, not its distance: an item that passed the row within one
        // long frame has landed too, rather than falling on for ever.
        const float above = item->getPositionY() - (block->getPositionY() + m_rowLayer->getPositionY());
        if (above >= halfHeight(block) + halfHeight(item)) {
            ++it;
            continue;
        }
        if (item->getTag() == block->getTag()) {
            it = m_items.erase(it);
            catchItem(item);
            addScore();
            continue;
        }
        if (CCParticleSystemQuad* explosion = m_explosions[item->getTag()]) {
            explosion->setPosition(item->getPosition());
            explosion->resetSystem();
        }
        endGame();
        return;
    }

    for (CCSprite* item : m_items) {
        item->setPositionY(item->getPositionY() - s_fallSpeed * dt);
        auto trail = m_trails.find(item);
        if (trail != m_trails.end())
            trail->second->setPosition(ccpAdd(item->getPosition(), ccp(0, -s_trailBelow)));
    }
}

void HelloWorld_MatchColor::catchItem(CCSprite* item) {
    auto trail = m_trails.find(item);
    if (trail != m_trails.end()) {
        // NOTE: the entry goes with its item, so no later item (which may reuse the address) can
        // inherit it; the streak itself goes once its last points have faded.
        trail->second->runAction(
            CCSequence::create(CCDelayTime::create(s_trailFade), CCRemoveSelf::create(), NULL));
        m_trails.erase(trail);
    }
    item->removeFromParent();
}

void HelloWorld_MatchColor::addScore() {
    playGameEffect("point.mp3");
    ++m_score;
    setLabelNumber(m_scoreLabel, m_score);
}

// ------------------------------------------------------------------------------------------------

void HelloWorld_MatchColor::endGame() {
    markGameEnded(this);
    m_isOver = true;
    unscheduleAllSelectors(); // update and spawning
    m_rowLayer->stopAllActions();
    playGameEffect("die1.mp3");
    scheduleOnce(schedule_selector(HelloWorld_MatchColor::delayedGameOver), s_endDelay);
}

void HelloWorld_MatchColor::delayedGameOver(float) {
    showGameOver(NULL);
}

void HelloWorld_MatchColor::showGameOver(CCObject*) {
    GameOverLayer::showOn(this, m_gameId, false, (float)m_score);
}
