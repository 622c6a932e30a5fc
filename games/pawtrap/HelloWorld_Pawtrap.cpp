#include "games/pawtrap/HelloWorld_Pawtrap.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <queue>

#include "shell/Bridge.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/Helpers.h"
#include "shell/Localization.h"

USING_NS_CC;

// ---------------------------------------------------------------- constants (design units, seconds)
static const float s_potScale = 1.1f;            // pots and runner
static const float s_rowSpacing = 55;            // between rows, upward from the board's foot
static const float s_columnSpacing = 190.0f / 3; // between pots of a row; odd rows shift half of it
static const float s_boardFoot = 200;            // row 0 above the visible bottom
static const float s_stepTime = 0.2f;            // the runner's move to its next pot
static const int s_startBlocks = 8;              // blocked pots of a new board
static const int s_centreIndex = 40;             // the runner's start tile, never blocked at start
static const size_t s_stepsTextSize = 100;       // the steps text holds at most 99 characters
static const int s_freePotsZOrder = 0;
static const int s_blockedPotsZOrder = 10;
static const int s_runnerZOrder = 100;

/**
 * The six neighbours of a tile as (column step, row step), by row parity (0 even, 1 odd), in the
 * order the path search and the runner's fallback step try them: left, upper left, upper right,
 * right, lower right, lower left.
 */
static const int s_neighbourOffsets[2][6][2] = {
    {{-1, 0}, {-1, +1}, {0, +1}, {+1, 0}, {0, -1}, {-1, -1}},
    {{-1, 0}, {0, +1}, {+1, +1}, {+1, 0}, {+1, -1}, {0, -1}},
};

namespace {
bool onBoard(int column, int row) {
    return column >= 0 && column < kPawtrapSize && row >= 0 && row < kPawtrapSize;
}

bool onBorder(int column, int row) {
    return column == 0 || row == 0 || column == kPawtrapSize - 1 || row == kPawtrapSize - 1;
}

MyPos neighbour(const MyPos& tile, int order) {
    const int* offset = s_neighbourOffsets[tile.m_y % 2][order];
    return MyPos(tile.m_x + offset[0], tile.m_y + offset[1]);
}

/** A pot sprite of the batch's image at position; nothing when the batch has no image. */
void addPot(CCSpriteBatchNode* batch, const CCPoint& position) {
    if (!batch)
        return;
    CCSprite* pot = CCSprite::createWithTexture(batch->getTexture());
    if (!pot)
        return;
    pot->setPosition(position);
    pot->setScale(s_potScale);
    batch->addChild(pot);
}

CCSpriteBatchNode* makePotBatch(const char* file) {
    CCSpriteBatchNode* batch = CCSpriteBatchNode::create(file, kPawtrapSize * kPawtrapSize);
    if (!batch)
        CCLOG("grid trap: no \"%s\"; its pots are not drawn", file);
    return batch;
}
} // namespace

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld_Pawtrap::scene(int gameId, int) {
    return createGameScene<HelloWorld_Pawtrap>(gameId);
}

HelloWorld_Pawtrap::~HelloWorld_Pawtrap() {
    for (auto& row : m_tiles)
        for (MyTile*& tile : row) {
            delete tile;
            tile = NULL;
        }
}

CCPoint HelloWorld_Pawtrap::tilePosition(int column, int row) const {
    float x = m_origin.x + (m_visibleSize.width - 8.5f * s_columnSpacing) / 2 + s_columnSpacing * column;
    if (row % 2 == 1)
        x += s_columnSpacing / 2;
    return ccp(x, m_origin.y + s_boardFoot + s_rowSpacing * row);
}

std::vector<int> HelloWorld_Pawtrap::drawStartBlocks(const std::function<int()>& drawIndex) {
    std::vector<int> blocks;
    while ((int)blocks.size() < s_startBlocks) {
        const int index = drawIndex();
        const bool usable = index >= 0 && index < kPawtrapSize * kPawtrapSize && index != s_centreIndex;
        if (usable && std::find(blocks.begin(), blocks.end(), index) == blocks.end())
            blocks.push_back(index);
    }
    return blocks;
}

// ------------------------------------------------------------------------------------------------

bool HelloWorld_Pawtrap::init(int) {
    if (!CCLayer::init())
        return false;
    openGameInit(20, m_gameId, m_origin, m_visibleSize, m_center);

    CCSprite* background = makeGameSprite("bg.png");
    background->setPosition(m_center);
    addChild(background);

    CCLabelTTF* title = CCLabelTTF::create(localizedString("pawtrap_desc"), "Verdana-Bold", 25);
    title->setColor(ccc3(166, 166, 166));
    title->setPosition(ccp(m_center.x, m_origin.y + m_visibleSize.height - 100));
    addChild(title);

    m_scoreLabel = CCLabelTTF::create("", "Arial", 30);
    m_scoreLabel->setColor(ccc3(255, 127, 0));
    m_scoreLabel->setPosition(ccp(m_center.x, title->getPositionY() - 40));
    addChild(m_scoreLabel);
    updateStepsLabel();

    m_freePots = makePotBatch("pot1.png");
    if (m_freePots) {
        m_freePots->setPosition(CCPointZero);
        addChild(m_freePots, s_freePotsZOrder);
    }
    for (int row = 0; row < kPawtrapSize; ++row)
        for (int column = 0; column < kPawtrapSize; ++column) {
            m_tilePositions[row][column] = tilePosition(column, row);
            addPot(m_freePots, m_tilePositions[row][column]);
            m_tiles[row][column] = new MyTile(row, column, kTileFree);
        }

    m_blockedPots = makePotBatch("pot2.png");
    if (m_blockedPots) {
        m_blockedPots->setPosition(CCPointZero);
        addChild(m_blockedPots, s_blockedPotsZOrder);
    }
    // The whole part of randomBetween(0.1, 79.9) is 0 .. 79: the top right corner never starts blocked.
    for (int index : drawStartBlocks([]() { return (int)randomBetween(0.1f, 79.9f); }))
        blockTile(index % kPawtrapSize, index / kPawtrapSize);

    m_runnerColumn = 4;
    m_runnerRow = 4;
    m_score = 0;
    m_isOver = false;
    addRunner();

    showBanner();
    return true;
}

void HelloWorld_Pawtrap::addRunner() {
    m_runner = makeGameSprite("ptp_blue.png");
    m_runner->setPosition(tilePosition(m_runnerColumn, m_runnerRow));
    m_runner->setScale(s_potScale);
    addChild(m_runner, s_runnerZOrder);
}

void HelloWorld_Pawtrap::updateStepsLabel() {
    char text[s_stepsTextSize];
    snprintf(text, sizeof(text), "%s : %d", localizedString("pawtrap_stepsyoumade"), m_score);
    m_scoreLabel->setString(text);
}

// ------------------------------------------------------------------------------------------------

void HelloWorld_Pawtrap::onEnter() {
    CCLayer::onEnter();
    addTargetedGameDelegate(this);
}

void HelloWorld_Pawtrap::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

bool HelloWorld_Pawtrap::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (m_isOver)
        return false;
    const CCPoint location = touch->getLocation();
    playGameEffect("tap_1.mp3");

    // NOTE: the search starts above any distance a touch can have, so every touch picks a pot; on a
    // tie the lower row, then the lower column wins.
    float nearest = std::numeric_limits<float>::max();
    int nearestColumn = 0;
    int nearestRow = 0;
    for (int row = 0; row < kPawtrapSize; ++row)
        for (int column = 0; column < kPawtrapSize; ++column) {
            const float dx = location.x - m_tilePositions[row][column].x;
            const float dy = location.y - m_tilePositions[row][column].y;
            const float distance = dx * dx + dy * dy;
            if (distance < nearest) {
                nearest = distance;
                nearestColumn = column;
                nearestRow = row;
            }
        }

    blockTile(nearestColumn, nearestRow);
    ++m_score;
    updateStepsLabel();
    moveRunner();
    return true;
}

void HelloWorld_Pawtrap::blockTile(int column, int row) {
    addPot(m_blockedPots, m_tilePositions[row][column]);
    // NOTE: the record keeps its place; only its state changes, so a pot blocked twice costs nothing.
    m_tiles[row][column]->m_state = kTileBlocked;
}

// ------------------------------------------------------------------------------------------------

void HelloWorld_Pawtrap::moveRunner() {
    if (onBorder(m_runnerColumn, m_runnerRow)) {
        m_isOver = true;
        showGameOver(kPawtrapEscaped);
        return;
    }
    MyPos step;
    if (findStepToBorder(step) || findFreeNeighbour(step)) {
        stepRunnerTo(step);
        return;
    }
    m_isOver = true;
    showGameOver(kPawtrapTrapped);
}

bool HelloWorld_Pawtrap::findStepToBorder(MyPos& step) const {
    const MyPos start(m_runnerColumn, m_runnerRow);
    MyPos parents[kPawtrapSize][kPawtrapSize];
    bool visited[kPawtrapSize][kPawtrapSize] = {};
    std::queue<MyPos> queue;
    parents[start.m_y][start.m_x] = kNoPos;
    visited[start.m_y][start.m_x] = true;
    queue.push(start);

    // Only inner tiles are queued, so every neighbour tried lies on the board.
    while (!queue.empty()) {
        const MyPos p = queue.front();
        queue.pop();
        for (int order = 0; order < 6; ++order) {
            const MyPos n = neighbour(p, order);
            if (tileState(n.m_x, n.m_y) != kTileFree)
                continue;
            if (onBorder(n.m_x, n.m_y)) {
                // Walk back to the tile next to the runner.
                MyPos walk = p;
                while (parents[walk.m_y][walk.m_x] != start && parents[walk.m_y][walk.m_x] != kNoPos)
                    walk = parents[walk.m_y][walk.m_x];
                step = walk == start ? n : walk;
                return true;
            }
            if (visited[n.m_y][n.m_x])
                continue;
            parents[n.m_y][n.m_x] = p;
            visited[n.m_y][n.m_x] = true;
            queue.push(n);
        }
    }
    return false;
}

bool HelloWorld_Pawtrap::findFreeNeighbour(MyPos& step) const {
    const MyPos runner(m_runnerColumn, m_runnerRow);
    for (int order = 0; order < 6; ++order) {
        const MyPos n = neighbour(runner, order);
        if (tileState(n.m_x, n.m_y) == kTileFree) {
            step = n;
            return true;
        }
    }
    return false;
}

void HelloWorld_Pawtrap::stepRunnerTo(const MyPos& tile) {
    m_runnerColumn = tile.m_x;
    m_runnerRow = tile.m_y;
    // NOTE: moves add up in this engine; the last move is dropped first, so the sprite always ends on
    // the tile the game has it on, however quick the taps.
    m_runner->stopAllActions();
    m_runner->runAction(CCMoveTo::create(s_stepTime, tilePosition(tile.m_x, tile.m_y)));
}

void HelloWorld_Pawtrap::showGameOver(int result) {
    markGameEnded(this); // this game has no endGame: the end goes straight to the panel
    playGameEffect("point.mp3");
    GameOverLayer::showOn(this, m_gameId, result != kPawtrapTrapped, (float)m_score);
}

// ------------------------------------------------------------------------------------------------

int HelloWorld_Pawtrap::tileState(int column, int row) const {
    if (!onBoard(column, row) || !m_tiles[row][column])
        return 0;
    return m_tiles[row][column]->m_state;
}

void HelloWorld_Pawtrap::setTileState(int column, int row, int state) {
    if (onBoard(column, row) && m_tiles[row][column])
        m_tiles[row][column]->m_state = state;
}

void HelloWorld_Pawtrap::placeRunner(int column, int row) {
    if (!onBoard(column, row))
        return;
    m_runnerColumn = column;
    m_runnerRow = row;
    m_runner->stopAllActions();
    m_runner->setPosition(tilePosition(column, row));
}
