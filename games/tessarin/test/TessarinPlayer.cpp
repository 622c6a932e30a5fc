/*
 * Test helpers for the hexagon puzzle that work out sets of board cells from the board's line
 * geometry, and a fixture that plays the game through simulated touches. The free functions build
 * cell sets: the whole board, one line, the cells a waiting piece would cover, and the lines a set
 * of cells completes. The fixture starts the game, fills cells directly, drags pieces so that
 * their first hexagon lands on a chosen point, and reads back which cells hold a sprite.
 * findQuietPlacement combines cellsUnderPiece, filledCells and fullLines. played() counts only the
 * effects recorded after the mark that startPlaying sets.
 */
#include "games/tessarin/test/TessarinPlayer.h"

#include <algorithm>

#include "shell/Config.h"

USING_NS_CC;

namespace onetap_test {

namespace {
const int s_gameId = 36;
const float s_lift = 150; // a picked-up piece jumps this far up
} // namespace

CellSet allCells() {
    CellSet cells;
    // Walks every cell that hexRowOrder yields; the set stores them in (row, k) order.
    for (const HexCell& cell : hexRowOrder())
        cells.insert({cell.row, cell.k});
    return cells;
}

CellSet lineCells(HexLineFamily family, int n) {
    CellSet cells;
    for (int i = 0; i < hexLineLength(family, n); ++i) {
        const HexCell cell = hexLineCell(family, n, i);
        cells.insert({cell.row, cell.k});
    }
    return cells;
}

// Each child of the piece is one hexagon, and its position is an offset from the piece's origin.
// Adding that offset to the centre of (row, k) places the hexagon on the board.
CellSet cellsUnderPiece(HelloWorld_Tessarin* game, int i, int row, int k) {
    CellSet covered;
    const CCPoint origin = game->getCellCenter(row, k);
    CCObject* object = NULL;
    CCARRAY_FOREACH(game->getPiece(i)->getChildren(), object) {
        const CCPoint at = ccpAdd(origin, static_cast<CCNode*>(object)->getPosition());
        bool found = false;
        for (const HexCell& cell : hexRowOrder()) {
            // A hexagon covers a cell when it lands within one point of that cell's centre.
            if (ccpDistance(at, game->getCellCenter(cell.row, cell.k)) < 1) {
                covered.insert({cell.row, cell.k});
                found = true;
            }
        }
        // One hexagon that lands on no cell makes the whole placement empty, which callers treat
        // as "does not fit".
        if (!found)
            return {};
    }
    return covered;
}

std::vector<std::pair<HexLineFamily, int>> fullLines(const CellSet& filled) {
    std::vector<std::pair<HexLineFamily, int>> full;
    for (HexLineFamily family : {kHexRowLine, kHexUpRightLine, kHexDownRightLine}) {
        for (int n = 0; n < kHexLinesPerFamily; ++n) {
            bool isFull = true;
            for (const CellKey& cell : lineCells(family, n))
                isFull = isFull && filled.count(cell) > 0;
            if (isFull)
                full.push_back({family, n});
        }
    }
    return full;
}

// ------------------------------------------------------------------------------------------------

HeadlessOptions TessarinFixture::options() const {
    HeadlessOptions options;
    options.frameWidth = options.designWidth = 750;
    options.frameHeight = options.designHeight = 1334;
    options.policy = kResolutionFixedWidth;
    return options;
}

void TessarinFixture::SetUp() {
    GameFixture::SetUp();
    // Reset to zero both before and after each test, so no test sees a value left by another.
    g_configForReview = 0;
}

void TessarinFixture::TearDown() {
    g_configForReview = 0;
    GameFixture::TearDown();
}

HelloWorld_Tessarin* TessarinFixture::startPlaying() {
    m_game = startGameAs<HelloWorld_Tessarin>(s_gameId);
    // The first tap only starts the game. markEffects runs after it, so the sounds of starting are
    // not counted by played().
    if (m_game)
        tap(375, 1200);
    markEffects();
    return m_game;
}

void TessarinFixture::fill(const CellSet& cells) {
    for (const CellKey& cell : cells)
        m_game->fillCell(cell.first, cell.second, 1);
}

CCPoint TessarinFixture::grabPoint(int i) const {
    // Slots are 250 wide, so i = 0, 1, 2 give x = 125, 375, 625.
    return ccp(125 + 250 * i, m_game->getPiece(i)->getPositionY());
}

CCPoint TessarinFixture::dragPieceToward(int i, int row, int k, bool release) {
    return dragPieceToPoint(i, m_game->getCellCenter(row, k), release);
}

CCPoint TessarinFixture::dragPieceToPoint(int i, const CCPoint& target, bool release) {
    const CCPoint start = grabPoint(i);
    // A picked-up piece sits s_lift above its resting point. The finger moves by (target -
    // lifted), so the lifted piece ends on target. For a piece resting at (125, 200) and a target
    // of (300, 700): lifted is (125, 350), the move is (175, 350), and the finger ends at (300,
    // 550).
    const CCPoint lifted = ccpAdd(m_game->getPiece(i)->getPosition(), ccp(0, s_lift));
    const CCPoint end = ccpAdd(start, ccpSub(target, lifted));
    touchDown(0, start.x, start.y);
    const CCPoint half = ccpMidpoint(start, end);
    // The half-way move gives the game a move between press and end, not just one jump.
    touchMove(0, half.x, half.y);
    touchMove(0, end.x, end.y);
    if (release)
        touchUp(0, end.x, end.y);
    return end;
}

void TessarinFixture::dragPieceTo(int i, int row, int k) {
    dragPieceToward(i, row, k, true);
}

CellSet TessarinFixture::filledCells() const {
    CellSet filled;
    for (const CellKey& cell : allCells()) {
        if (m_game->getCellSprite(cell.first, cell.second))
            filled.insert(cell);
    }
    return filled;
}

bool TessarinFixture::findQuietPlacement(int i, CellKey& at) {
    const CellSet board = filledCells();
    for (const CellKey& cell : allCells()) {
        const CellSet under = cellsUnderPiece(m_game, i, cell.first, cell.second);
        CellSet next = board;
        next.insert(under.begin(), under.end());
        // A fit needs a non-empty cover and no covered cell that is already filled. The size check
        // fails on any overlap, and the placement must leave no full line. The first such cell in
        // (row, k) order wins.
        if (!under.empty() && next.size() == board.size() + under.size() && fullLines(next).empty()) {
            at = cell;
            return true;
        }
    }
    return false;
}

int TessarinFixture::played(const std::string& file) const {
    const std::vector<std::string>& effects = effectsPlayed();
    // Counting starts at m_effectsMark, so effects recorded before the last markEffects are
    // skipped.
    return static_cast<int>(
        std::count(effects.begin() + static_cast<long>(m_effectsMark), effects.end(), file));
}

CCPoint TessarinFixture::boxCentreOf(int i) const {
    CCNode* piece = m_game->getPiece(i);
    // pieceBoxCentre is in the piece's own units, so it is scaled by the piece's scale before
    // adding it to its position.
    return ccpAdd(piece->getPosition(),
                  ccpMult(HelloWorld_Tessarin::pieceBoxCentre(piece), piece->getScale()));
}

} // namespace onetap_test
