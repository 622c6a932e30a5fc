#include "games/tessarin/HelloWorld_Tessarin.h"

#include <algorithm>

#include "cocos-ext.h"
#include "shell/Bridge.h"
#include "shell/Config.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/Helpers.h"
#include "shell/Localization.h"

USING_NS_CC;

// ---------------------------------------------------------------- constants (design units, seconds)
static const float s_pieceScale = 0.6f; // a waiting piece
static const float s_dragScale = 0.95f; // a piece under the finger
static const float s_cellWidth = 72;    // W: between the centres of two neighbouring cells
static const float s_slotSpacing = 250; // between two waiting slots
// NOTE: the row height uses 1.732, not the exact root of three, and is taken in double precision, so
// that piece offsets and board rows agree to the last bit.
static const double s_rowHeight = s_cellWidth * 1.732 * 0.5;
static const float s_catchDistance = s_cellWidth / 2 - 10; // D: a point catches a cell closer than this
static const float s_boardRaise = 100;                     // board centre above the visible centre
static const float s_slotRaise = 250;                      // waiting slots above the visible bottom
static const float s_lift = 150;                           // a picked-up piece jumps this far up
static const float s_pickMargin = 100;                     // pick-up reach above and below the hexagons
static const float s_moveTime = 0.3f;                      // a piece sliding to its slot
static const float s_clearScaleTime = 0.2f;                // each half of a cleared hexagon's pulse
static const float s_endDelay = 5.0f;                      // from "no fit" to the result panel
static const float s_adInterval = 70;                      // between full-screen advertisements
static const int s_pointsPerCell = 10;
static const int s_pieceSteps = 3; // a full piece: three steps from its first hexagon

static const int s_backgroundZ = 0;
static const int s_boardZ = 1;
static const int s_previewZ = 2; // also the score label
static const int s_placedZ = 4;
static const int s_pieceZ = 5;

static const char* const s_hintWord = "hexintro11";

namespace {
// Lattice steps (x in half cells, y in rows) of the six neighbours: up-left, up-right, right,
// down-right, down-left, left.
const int s_directionSteps[6][2] = {{-1, 1}, {1, 1}, {2, 0}, {1, -1}, {-1, -1}, {-2, 0}};

/** A direction's offset in points, unscaled. */
CCPoint directionOffset(int direction) {
    const int* step = s_directionSteps[direction];
    return ccp((float)(step[0] * (s_cellWidth / 2)), (float)(step[1] * s_rowHeight));
}

const char* hexagonFile(int colour) {
    return CCString::createWithFormat("hex%d.png", colour)->getCString();
}

} // namespace

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld_Tessarin::scene(int gameId) {
    return createGameScene<HelloWorld_Tessarin>(gameId);
}

CCPoint HelloWorld_Tessarin::pieceBoxCentre(CCNode* piece) {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    CCObject* object = NULL;
    CCARRAY_FOREACH(piece->getChildren(), object) {
        const CCPoint at = static_cast<CCNode*>(object)->getPosition();
        minX = std::min(minX, at.x);
        maxX = std::max(maxX, at.x);
        minY = std::min(minY, at.y);
        maxY = std::max(maxY, at.y);
    }
    return ccp((minX + maxX) / 2, (minY + maxY) / 2);
}

CCPoint HelloWorld_Tessarin::neighbourOf(int direction, int x, int y) {
    const int* step = s_directionSteps[direction];
    return ccp((float)(x + step[0]), (float)(y + step[1]));
}

std::vector<std::vector<int>> HelloWorld_Tessarin::enumerateShapes() {
    // NOTE: a second step stays taken for the later second steps of the same first step, so a few
    // self-avoiding paths are never listed, while every four-cell path shape is listed at least once.
    std::vector<std::vector<int>> shapes;
    for (int d1 = 0; d1 < 6; ++d1) {
        const CCPoint p1 = neighbourOf(d1, 0, 0);
        std::vector<CCPoint> taken = {CCPointZero, p1};
        const auto isTaken = [&taken](const CCPoint& p) {
            return std::any_of(taken.begin(), taken.end(), [&p](const CCPoint& t) { return t.equals(p); });
        };
        for (int d2 = 0; d2 < 6; ++d2) {
            const CCPoint p2 = neighbourOf(d2, (int)p1.x, (int)p1.y);
            if (isTaken(p2))
                continue;
            taken.push_back(p2);
            for (int d3 = 0; d3 < 6; ++d3) {
                if (!isTaken(neighbourOf(d3, (int)p2.x, (int)p2.y)))
                    shapes.push_back({d1, d2, d3});
            }
        }
    }
    return shapes;
}

// ------------------------------------------------------------------------------------------------

bool HelloWorld_Tessarin::init(int gameId) {
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);

    extension::CCScale9Sprite* background = extension::CCScale9Sprite::create("hexbg.png");
    if (background) {
        background->setPosition(m_center);
        background->setPreferredSize(CCSizeMake(1000, 2000));
        addChild(background, s_backgroundZ);
    } else {
        CCLOG("hexagon puzzle: hexbg.png missing; no background");
    }

    for (const HexCell& cell : hexRowOrder()) {
        const int level = hexRowLevel(cell.row);
        const double rise = cell.row <= 4 ? level * s_rowHeight : -level * s_rowHeight;
        const float x = m_center.x - 4 * s_cellWidth + level * s_cellWidth / 2 + cell.k * s_cellWidth;
        const float y = (float)(m_center.y + s_boardRaise + rise);
        m_cellCenters[cell.row][cell.k] = ccp(x, y);
        CCSprite* empty = makeGameSprite("hex.png");
        empty->setPosition(m_cellCenters[cell.row][cell.k]);
        addChild(empty, s_boardZ);
    }

    m_shapes = enumerateShapes();

    for (int i = 0; i < 3; ++i)
        m_slotX[i] = m_center.x + (i - 1) * s_slotSpacing;
    m_piecesMade = 0;
    m_slotY = m_origin.y + s_slotRaise;
    for (int i = 0; i < 3; ++i) {
        m_pieces[i] = makePiece((int)randomBetween(0, (float)(m_shapes.size() - 1)));
        m_pieces[i]->setPosition(homeOf(i));
    }

    m_scoreLabel = makeNumberLabel(0);
    m_scoreLabel->setPosition(ccp(m_center.x - 50, m_origin.y + m_visibleSize.height - 80));
    addChild(m_scoreLabel, s_previewZ);

    m_isStarted = false;
    m_isOver = false;
    m_score = 0;
    m_hintLayer = NULL;
    m_draggedPiece = NULL;

    showHint();
    showBanner();
    schedule(schedule_selector(HelloWorld_Tessarin::onAdTimer), s_adInterval);
    return true;
}

void HelloWorld_Tessarin::showHint() {
    m_hintLayer = showFirstRunHint(this, hintKey(s_hintWord), kHintRuns);
    if (!m_hintLayer)
        return;
    CCLabelTTF* text = CCLabelTTF::create(localizedString("hexhint1"), "Arial", 50);
    text->setColor(ccc3(255, 0, 0));
    text->setPosition(ccp(m_origin.x + m_visibleSize.width / 2, m_origin.y + 700));
    m_hintLayer->addChild(text);
}

CCNode* HelloWorld_Tessarin::makePiece(int shapeIndex) {
    if (shapeIndex < 0 || shapeIndex >= (int)m_shapes.size()) {
        CCLOG("hexagon puzzle: no shape %d among %d; using the first", shapeIndex, (int)m_shapes.size());
        shapeIndex = 0;
    }
    ++m_piecesMade;
    CCNode* piece = CCNode::create();
    const int colour = (int)randomBetween(1.01f, 6.99f);
    piece->setTag(colour);
    CCSprite* first = makeGameSprite(hexagonFile(colour));
    first->setPosition(CCPointZero);
    piece->addChild(first, 0, 0);

    // Every 5th piece of a game is a single hexagon; every 7th climbs (directions 0 and 1 only).
    const int steps = m_piecesMade % 5 == 0 ? 0 : s_pieceSteps;
    const bool climbs = m_piecesMade % 7 == 0;
    CCPoint at = CCPointZero;
    for (int i = 0; i < steps && !m_shapes.empty(); ++i) {
        int direction = m_shapes[shapeIndex][i];
        if (climbs)
            direction = randomBetween(0, 1) < 0.5f ? 0 : 1;
        at = ccpAdd(at, directionOffset(direction));
        CCSprite* hexagon = makeGameSprite(hexagonFile(colour));
        hexagon->setPosition(at);
        piece->addChild(hexagon, 0, i + 1);
    }

    // Unscaled, the position centres the box on the node's parent origin; callers add it, scaled, to
    // a slot point.
    piece->setPosition(ccpNeg(pieceBoxCentre(piece)));
    piece->setScale(s_pieceScale);
    addChild(piece, s_pieceZ);
    return piece;
}

CCPoint HelloWorld_Tessarin::homeOf(int i) const {
    // NOTE: from the slot and the piece's own shape, never from where a piece is now: a piece still
    // sliding from an earlier drop must still end exactly on its slot.
    const CCPoint offset = ccpMult(pieceBoxCentre(m_pieces[i]), -s_pieceScale);
    return ccp(m_slotX[i] + offset.x, m_slotY + offset.y);
}

// ------------------------------------------------------------------------------------------------

void HelloWorld_Tessarin::onEnter() {
    CCLayer::onEnter();
    addTargetedGameDelegate(this);
}

void HelloWorld_Tessarin::onExit() {
    removeAllTouchDelegates();
    CCLayer::onExit();
}

void HelloWorld_Tessarin::onAdTimer(float) {
    if (g_configForReview == 0)
        showFullScreenAd();
}

// ------------------------------------------------------------------------------------------------

CCRect HelloWorld_Tessarin::pieceTouchRect(int i) {
    CCNode* piece = m_pieces[i];
    const CCPoint position = piece->getPosition();
    float lowest = position.y, highest = position.y;
    for (int tag = 1; tag <= s_pieceSteps; ++tag) {
        if (CCNode* hexagon = piece->getChildByTag(tag)) {
            const float y = position.y + hexagon->getPositionY() * s_pieceScale;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
    }
    const float third = m_visibleSize.width / 3;
    return CCRectMake(m_origin.x + i * third, lowest - s_pickMargin, third,
                      highest - lowest + 2 * s_pickMargin);
}

bool HelloWorld_Tessarin::findFreeCell(const CCPoint& p, HexCell& cell) const {
    for (const HexCell& candidate : hexSearchOrder()) {
        if (!m_cellSprites[candidate.row][candidate.k] &&
            ccpDistance(p, m_cellCenters[candidate.row][candidate.k]) < s_catchDistance) {
            cell = candidate;
            return true;
        }
    }
    return false;
}

std::vector<HexCell> HelloWorld_Tessarin::findDropCells() {
    std::vector<HexCell> cells;
    const CCPoint position = m_draggedPiece->getPosition();
    for (int tag = 0; tag <= s_pieceSteps; ++tag) {
        CCNode* hexagon = m_draggedPiece->getChildByTag(tag);
        if (!hexagon)
            continue;
        HexCell cell;
        if (!findFreeCell(ccpAdd(position, hexagon->getPosition()), cell))
            return {};
        cells.push_back(cell);
    }
    return cells;
}

// ------------------------------------------------------------------------------------------------

bool HelloWorld_Tessarin::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (m_isOver)
        return false;
    if (!m_isStarted) {
        // The first touch of a game only starts it, hint or not.
        removeFirstRunHint(m_hintLayer);
        m_isStarted = true;
        return true;
    }
    // NOTE: one piece at a time: while a piece is dragged, another finger picks up nothing.
    if (m_draggedPiece)
        return true;

    const CCPoint location = touch->getLocation();
    for (int i = 0; i < 3; ++i) {
        if (!pieceTouchRect(i).containsPoint(location))
            continue;
        CCNode* piece = m_pieces[i];
        piece->stopAllActions(); // a piece still sliding home stops where it is
        m_draggedPiece = piece;
        m_draggedIndex = i;
        m_dragTouchId = touch->getID();
        m_touchStart = location;
        piece->setScale(s_dragScale);
        piece->setPosition(ccp(piece->getPositionX(), piece->getPositionY() + s_lift));
        m_dragStartPos = piece->getPosition();
        playGameEffect("tap_1.mp3");
        break;
    }
    return true;
}

std::vector<HexCell> HelloWorld_Tessarin::followTouch(CCTouch* touch) {
    m_draggedPiece->setPosition(ccpAdd(m_dragStartPos, ccpSub(touch->getLocation(), m_touchStart)));
    return findDropCells();
}

void HelloWorld_Tessarin::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!m_draggedPiece || touch->getID() != m_dragTouchId)
        return;
    const std::vector<HexCell> cells = followTouch(touch);
    removePreviews();
    const int colour = m_draggedPiece->getTag();
    for (const HexCell& cell : cells) {
        CCSprite* preview = makeGameSprite(hexagonFile(colour));
        preview->setPosition(m_cellCenters[cell.row][cell.k]);
        addChild(preview, s_previewZ);
        m_previewSprites[cell.row][cell.k] = preview;
    }
    m_previewCells = cells;
}

void HelloWorld_Tessarin::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (!m_draggedPiece || touch->getID() != m_dragTouchId)
        return;
    const std::vector<HexCell> cells = followTouch(touch);
    removePreviews();
    if (cells.empty())
        refuseDrop();
    else
        dropOn(cells);
    m_draggedPiece = NULL;
}

void HelloWorld_Tessarin::ccTouchCancelled(CCTouch* touch, CCEvent*) {
    if (!m_draggedPiece || touch->getID() != m_dragTouchId)
        return;
    refuseDrop();
    m_draggedPiece = NULL;
}

void HelloWorld_Tessarin::removePreviews() {
    for (const HexCell& cell : m_previewCells) {
        CCSprite*& preview = m_previewSprites[cell.row][cell.k];
        if (preview) {
            removeChild(preview, true);
            preview = NULL;
        }
    }
    m_previewCells.clear();
}

void HelloWorld_Tessarin::refuseDrop() {
    removePreviews();
    m_draggedPiece->setScale(s_pieceScale);
    sendHome(m_draggedIndex);
}

void HelloWorld_Tessarin::sendHome(int i) {
    // NOTE: moves add up in this engine; a second move started over a running one would overshoot.
    m_pieces[i]->stopAllActions();
    m_pieces[i]->runAction(CCMoveTo::create(s_moveTime, homeOf(i)));
}

void HelloWorld_Tessarin::fillCell(int row, int k, int colour) {
    if (m_cellSprites[row][k])
        return;
    CCSprite* hexagon = makeGameSprite(hexagonFile(colour));
    hexagon->setPosition(m_cellCenters[row][k]);
    addChild(hexagon, s_placedZ);
    m_cellSprites[row][k] = hexagon;
}

void HelloWorld_Tessarin::dropOn(const std::vector<HexCell>& cells) {
    const int colour = m_draggedPiece->getTag();
    for (const HexCell& cell : cells)
        fillCell(cell.row, cell.k, colour);
    addScore(m_score + s_pointsPerCell * (int)cells.size());
    playGameEffect("point.mp3");

    removeChild(m_draggedPiece, true);
    m_draggedPiece = NULL;

    // The row closes up from the right; the new piece slides in from one slot past the right one.
    const int dropped = m_draggedIndex;
    CCNode* fresh = makePiece((int)randomBetween(0, (float)(m_shapes.size() - 1)));
    for (int k = dropped; k <= 1; ++k)
        m_pieces[k] = m_pieces[k + 1];
    m_pieces[2] = fresh;
    const CCPoint freshHome = homeOf(2);
    fresh->setPosition(ccp(freshHome.x + s_slotSpacing, freshHome.y));
    for (int l = dropped; l <= 2; ++l)
        sendHome(l);

    clearLines();
    hasNoFit();
}

// ------------------------------------------------------------------------------------------------

void HelloWorld_Tessarin::clearLines() {
    struct Line {
        HexLineFamily family;
        int n;
    };
    std::vector<Line> full;
    for (HexLineFamily family : {kHexRowLine, kHexUpRightLine, kHexDownRightLine}) {
        for (int n = 0; n < kHexLinesPerFamily; ++n) {
            bool isFull = true;
            for (int i = 0; i < hexLineLength(family, n) && isFull; ++i) {
                const HexCell cell = hexLineCell(family, n, i);
                isFull = m_cellSprites[cell.row][cell.k] != NULL;
            }
            if (isFull)
                full.push_back({family, n});
        }
    }

    // A cell on two full lines scores in both but is animated once.
    int total = 0;
    for (const Line& line : full) {
        const int length = hexLineLength(line.family, line.n);
        total += s_pointsPerCell * length;
        for (int i = 0; i < length; ++i) {
            const HexCell cell = hexLineCell(line.family, line.n, i);
            CCSprite*& hexagon = m_cellSprites[cell.row][cell.k];
            if (!hexagon)
                continue;
            hexagon->runAction(CCSequence::create(
                CCScaleTo::create(s_clearScaleTime, 0.6f), CCScaleTo::create(s_clearScaleTime, 1.0f),
                CCCallFuncN::create(this, callfuncN_selector(HelloWorld_Tessarin::removeNode)), NULL));
            hexagon = NULL;
        }
    }
    if (total > 0)
        addScore(m_score + total);
}

bool HelloWorld_Tessarin::hasNoFit() {
    for (CCNode* piece : m_pieces) {
        for (const HexCell& cell : hexRowOrder()) {
            if (m_cellSprites[cell.row][cell.k])
                continue;
            bool fits = true;
            for (int tag = 1; tag <= s_pieceSteps && fits; ++tag) {
                CCNode* hexagon = piece->getChildByTag(tag);
                HexCell found;
                if (hexagon)
                    fits =
                        findFreeCell(ccpAdd(m_cellCenters[cell.row][cell.k], hexagon->getPosition()), found);
            }
            if (fits)
                return false;
        }
    }
    endGame();
    return true;
}

void HelloWorld_Tessarin::addScore(int newScore) {
    playGameEffect("point.mp3");
    m_score = newScore;
    setLabelNumber(m_scoreLabel, m_score);
}

void HelloWorld_Tessarin::removeNode(CCNode* node) {
    removeChild(node, true);
}

// ------------------------------------------------------------------------------------------------

void HelloWorld_Tessarin::endGame() {
    markGameEnded(this);
    // Also stops the advertisement timer. Pieces can still be lifted until the panel opens, but no
    // drop can succeed.
    unscheduleAllSelectors();
    scheduleOnce(schedule_selector(HelloWorld_Tessarin::delayedGameOver), s_endDelay);
}

void HelloWorld_Tessarin::delayedGameOver(float) {
    showGameOver();
}

void HelloWorld_Tessarin::showGameOver() {
    m_isOver = true;
    playGameEffect("fallSFX.mp3");
    GameOverLayer::showOn(this, m_gameId, false, (float)m_score);
}
