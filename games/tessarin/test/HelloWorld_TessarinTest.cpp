// The hexagon puzzle played headless at 750 x 1334: the board and the shape list, the pieces, picking
// up and dropping, line clearing, the row of waiting pieces, the end, the advertisement timer and the
// hint.
#include "games/tessarin/HelloWorld_Tessarin.h"
#include "games/tessarin/TessarinBoard.h"
#include "games/tessarin/test/TessarinPlayer.h"
#include "shell/Config.h"
#include "shell/GameSkeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

USING_NS_CC;
using namespace onetap_test;

namespace {

// Vertical distance between neighbouring row centres for cells 72 points apart: 72 * 1.732 / 2,
// about 62.35.
const float s_rowHeight = (float)(72 * 1.732 * 0.5);
// One frame at 60 fps; waits of 0.3 s + 2 * s_dt give a 0.3 s move two spare frames.
const float s_dt = 1.0f / 60;
const float s_adDt = 0.25f; // long waits for the advertisement timer, in coarse frames

class TessarinTest : public TessarinFixture {
protected:
    /** The preview sprites on the layer (every child at z order 2 but the score label). */
    int previewSprites() const {
        int previews = 0;
        CCObject* object = NULL;
        CCARRAY_FOREACH(m_game->getChildren(), object) {
            CCNode* node = static_cast<CCNode*>(object);
            if (node->getZOrder() == 2 && dynamic_cast<CCSprite*>(node))
                ++previews;
        }
        return previews;
    }

    /**
     * A placement of a waiting piece that covers some cell of target and, with the rest of target
     * filled, makes exactly the lines of expected full. Returns false when there is none.
     */
    bool findPlacement(const CellSet& target, const std::vector<std::pair<HexLineFamily, int>>& expected,
                       int& piece, CellKey& at, CellSet& covered) {
        // Tries pieces 0 to 2, each with every cell of allCells() as anchor, and keeps the first
        // match. On failure piece ends at 3 and covered holds the last candidate.
        for (piece = 0; piece < 3; ++piece) {
            for (const CellKey& cell : allCells()) {
                covered = cellsUnderPiece(m_game, piece, cell.first, cell.second);
                if (covered.empty())
                    continue;
                CellSet board = target;
                board.insert(covered.begin(), covered.end());
                // The piece must overlap target; otherwise fill() would complete the lines before
                // the drop, and the drop would not be what clears them.
                bool touches = false;
                for (const CellKey& c : covered)
                    touches = touches || target.count(c) > 0;
                // Exact equality also rejects placements that complete a line not asked for.
                if (touches && fullLines(board) == expected) {
                    at = cell;
                    return true;
                }
            }
        }
        return false;
    }

    /** Fills target but for a placement's cells, drops the piece there; false when none was found. */
    bool completeLinesByDrop(const std::vector<std::pair<HexLineFamily, int>>& lines, CellSet& covered) {
        CellSet target;
        for (const auto& line : lines) {
            const CellSet cells = lineCells(line.first, line.second);
            target.insert(cells.begin(), cells.end());
        }
        int piece = 0;
        CellKey at;
        if (!findPlacement(target, lines, piece, at, covered))
            return false;
        // rest is what fill() places first: target minus the piece's cells; std::set_difference
        // needs both ranges sorted the same way.
        CellSet rest;
        std::set_difference(target.begin(), target.end(), covered.begin(), covered.end(),
                            std::inserter(rest, rest.begin()));
        fill(rest);
        dragPieceTo(piece, at.first, at.second);
        return true;
    }
};

// ---------------------------------------------------------------- board, shapes, pieces

TEST_F(TessarinTest, BoardRowsCentresAndLines) {
    // At 750 x 1334 the middle row runs from x = 375 - 288 = 87 to 87 + 8 * 72 = 663, centred;
    // each level shifts a row 36 right, and rows sit around y = 667 + 100, rows 1 to 4 above, 5 to
    // 8 below. Row 4 starts at x = 87 + 144 = 231, y about 767 + 249.4.
    ASSERT_TRUE(startPlaying());
    const int lengths[kHexRows] = {9, 8, 7, 6, 5, 8, 7, 6, 5};
    int cells = 0;
    for (int row = 0; row < kHexRows; ++row) {
        EXPECT_EQ(lengths[row], hexRowLength(row)) << row;
        cells += hexRowLength(row);
        const int level = row <= 4 ? row : row - 4;
        const float y = 667 + 100 + (row <= 4 ? level : -level) * s_rowHeight;
        for (int k = 0; k < hexRowLength(row); ++k) {
            EXPECT_FLOAT_EQ(375 - 288 + 36 * level + 72 * k, m_game->getCellCenter(row, k).x);
            EXPECT_NEAR(y, m_game->getCellCenter(row, k).y, 1e-3);
        }
    }
    EXPECT_EQ(kHexCells, cells);
    EXPECT_EQ(kHexCells, (int)hexSearchOrder().size());

    // Each family of nine lines covers every cell once, and each line runs straight in its direction.
    const CCPoint step[3] = {ccp(72, 0), ccp(36, s_rowHeight), ccp(36, -s_rowHeight)};
    for (HexLineFamily family : {kHexRowLine, kHexUpRightLine, kHexDownRightLine}) {
        CellSet covered;
        int total = 0;
        for (int n = 0; n < kHexLinesPerFamily; ++n) {
            const CellSet line = lineCells(family, n);
            total += hexLineLength(family, n);
            covered.insert(line.begin(), line.end());
            // Checking every consecutive pair against one fixed step proves the line straight and
            // running in its family's direction.
            for (int i = 1; i < hexLineLength(family, n); ++i) {
                const HexCell a = hexLineCell(family, n, i - 1), b = hexLineCell(family, n, i);
                const CCPoint d =
                    ccpSub(m_game->getCellCenter(b.row, b.k), m_game->getCellCenter(a.row, a.k));
                EXPECT_LT(ccpDistance(d, step[family]), 1e-3) << family << " line " << n << " cell " << i;
            }
        }
        // Lengths summing to 61 plus a union of all 61 cells mean no cell lies in two lines of one
        // family.
        EXPECT_EQ(kHexCells, total) << family;
        EXPECT_EQ(allCells(), covered) << family;
    }
}

// Entries are three-step walks: the head and tail pin the found order, and {0, 2, 0} is one walk
// left out. Equal sets show every listed walk visits four distinct cells and every four-cell path
// shape, 42 up to translation, is listed at least once.
TEST_F(TessarinTest, ShapeListHas114EntriesAndEveryPathShape) {
    const std::vector<std::vector<int>> shapes = HelloWorld_Tessarin::enumerateShapes();
    ASSERT_EQ(114u, shapes.size());
    const std::vector<std::vector<int>> head = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2},
                                                {0, 0, 4}, {0, 0, 5}, {0, 1, 0}};
    const std::vector<std::vector<int>> tail = {{5, 5, 0}, {5, 5, 4}, {5, 5, 5}};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), shapes.begin()));
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), shapes.end() - 3));
    EXPECT_EQ(shapes.end(), std::find(shapes.begin(), shapes.end(), std::vector<int>{0, 2, 0}));

    // A shape as its set of lattice cells, moved so that its smallest cell is at the origin.
    const auto cellsOf = [](const std::vector<int>& shape) -> std::set<std::pair<int, int>> {
        std::vector<std::pair<int, int>> cells = {{0, 0}};
        for (int direction : shape) {
            const CCPoint next =
                HelloWorld_Tessarin::neighbourOf(direction, cells.back().first, cells.back().second);
            cells.push_back({(int)next.x, (int)next.y});
        }
        // min_element picks the lexicographically smallest pair; subtracting it removes
        // translation only, so a shape compares equal wherever it was walked, while rotations stay
        // distinct.
        const std::pair<int, int> low = *std::min_element(cells.begin(), cells.end());
        std::set<std::pair<int, int>> moved;
        for (const auto& cell : cells)
            moved.insert({cell.first - low.first, cell.second - low.second});
        return moved;
    };
    std::set<std::set<std::pair<int, int>>> listed, paths;
    for (const std::vector<int>& shape : shapes)
        listed.insert(cellsOf(shape));
    // All 216 triples; a walk that revisits a cell gives fewer than four cells and is dropped.
    for (int d1 = 0; d1 < 6; ++d1)
        for (int d2 = 0; d2 < 6; ++d2)
            for (int d3 = 0; d3 < 6; ++d3) {
                const std::set<std::pair<int, int>> cells = cellsOf({d1, d2, d3});
                if (cells.size() == 4)
                    paths.insert(cells);
            }
    EXPECT_EQ(42u, paths.size());
    EXPECT_EQ(paths, listed);

    ASSERT_TRUE(startPlaying());
    EXPECT_EQ(shapes, m_game->getShapes());
}

// Pieces 1 to 3 exist once play starts; pieces 4 to 35 are made directly with an arbitrary shape
// index. Multiples of 5 are single hexagons; multiples of 7 that are not multiples of 5 (7, 14,
// 21, 28) are checked to climb one row per step, 36 points sideways.
TEST_F(TessarinTest, FifthAndThirtyFifthPiecesAreSinglesAndTheSeventhClimbs) {
    ASSERT_TRUE(startPlaying());
    ASSERT_EQ(3, m_game->getPiecesMade());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(4u, m_game->getPiece(i)->getChildrenCount()) << "piece " << i + 1;
    for (int made = 4; made <= 35; ++made) {
        CCNode* piece = m_game->makePiece(made % 114);
        ASSERT_EQ(made, m_game->getPiecesMade());
        EXPECT_GE(piece->getTag(), 1);
        EXPECT_LE(piece->getTag(), 6);
        EXPECT_FLOAT_EQ(0.6f, piece->getScale());
        EXPECT_EQ(5, piece->getZOrder());
        const bool single = made % 5 == 0;
        ASSERT_EQ(single ? 1u : 4u, piece->getChildrenCount()) << "piece " << made;
        if (single) {
            EXPECT_TRUE(piece->getPosition().equals(CCPointZero)) << "a single hexagon is its own box centre";
        }
        if (made % 7 == 0 && !single) {
            for (int tag = 1; tag <= 3; ++tag) {
                const CCPoint d = ccpSub(piece->getChildByTag(tag)->getPosition(),
                                         piece->getChildByTag(tag - 1)->getPosition());
                EXPECT_FLOAT_EQ(s_rowHeight, d.y) << "piece " << made << " climbs at step " << tag;
                EXPECT_FLOAT_EQ(36, std::fabs(d.x));
            }
        }
    }
}

// ---------------------------------------------------------------- touches

TEST_F(TessarinTest, FirstTouchOnlyStartsTheGame) {
    // startGameAs leaves the game unstarted with the hint up. The first touch, though on slot 1's
    // piece, only starts the game and drops the hint; the move and release after it carry no
    // piece.
    m_game = startGameAs<HelloWorld_Tessarin>(36);
    ASSERT_TRUE(m_game);
    ASSERT_TRUE(m_game->getHintLayer());
    const CCPoint before = m_game->getPiece(1)->getPosition();
    touchDown(0, 375, before.y);
    EXPECT_TRUE(m_game->isStarted());
    EXPECT_EQ(nullptr, m_game->getDraggedPiece());
    EXPECT_EQ(nullptr, m_game->getHintLayer());
    touchMove(0, 375, 800);
    touchUp(0, 375, 800);
    EXPECT_TRUE(m_game->getPiece(1)->getPosition().equals(before));
    EXPECT_EQ(0, m_game->getScore());
}

// The piece's reach is taken from its hexagon centres, child offsets times the rest scale 0.6,
// with its own y for tag 0. From anywhere in the left third (x = 20 < 250) a touch 99 points past
// that range lifts it, to scale 0.95, and one 101 points past misses.
TEST_F(TessarinTest, PickUpReachesHundredPointsAroundTheHexagons) {
    ASSERT_TRUE(startPlaying());
    CCNode* piece = m_game->getPiece(0);
    float lowest = piece->getPositionY(), highest = lowest;
    for (int tag = 1; tag <= 3; ++tag) {
        const float y = piece->getPositionY() + piece->getChildByTag(tag)->getPositionY() * 0.6f;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    const struct {
        float y;
        bool lifted;
    } cases[] = {{highest + 99, true}, {highest + 101, false}, {lowest - 99, true}, {lowest - 101, false}};
    for (const auto& row : cases) {
        touchDown(0, 20, row.y); // anywhere in the left third
        EXPECT_EQ(row.lifted ? piece : nullptr, m_game->getDraggedPiece()) << row.y;
        if (row.lifted) {
            EXPECT_FLOAT_EQ(0.95f, piece->getScale());
        }
        touchUp(0, 20, row.y);
        // Half a second lets a lifted piece finish its 0.3 s way home before the next case.
        stepSeconds(0.5f);
    }
    EXPECT_EQ(2, played("tap_1.mp3")) << "one sound per pick-up";
}

// Cell (0, 4) is the board's centre. The catch test is strict, 25.99 finds it and 26.0 does not,
// and the next centre, 72 away, is too far to be found instead.
TEST_F(TessarinTest, FreeCellSearchIsStrictlyWithin26Points) {
    ASSERT_TRUE(startPlaying());
    const CCPoint centre = m_game->getCellCenter(0, 4);
    HexCell cell;
    EXPECT_TRUE(m_game->findFreeCell(ccpAdd(centre, ccp(25.99f, 0)), cell));
    EXPECT_EQ((HexCell{0, 4}), cell);
    EXPECT_FALSE(m_game->findFreeCell(ccpAdd(centre, ccp(26.0f, 0)), cell));
    m_game->fillCell(0, 4, 2);
    EXPECT_FALSE(m_game->findFreeCell(centre, cell)) << "a filled cell is not free";
}

// ---------------------------------------------------------------- drops

TEST_F(TessarinTest, DropsScoreTenPerHexagonWithTwoChimes) {
    // A four-hexagon drop with no full line scores 4 * 10 = 40, plays point.mp3 twice, and leaves
    // its hexagons at z order 4, below waiting pieces at 5.
    ASSERT_TRUE(startPlaying());
    // By object id: a freed piece's address may be reused by the next one.
    const unsigned int pieceId = m_game->getPiece(0)->m_uID;
    const CellSet covered = cellsUnderPiece(m_game, 0, 0, 4);
    ASSERT_EQ(4u, covered.size());
    dragPieceTo(0, 0, 4);
    EXPECT_EQ(40, m_game->getScore());
    EXPECT_EQ(2, played("point.mp3"));
    EXPECT_EQ(covered, filledCells());
    EXPECT_EQ(4, m_game->getCellSprite(0, 4)->getZOrder());
    EXPECT_EQ(0, previewSprites());
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(pieceId, m_game->getPiece(i)->m_uID) << "the dropped piece is gone";

    // The fifth piece is a single hexagon: drop the next one, then the single.
    stepSeconds(0.5f);
    // Four pieces are made after the first drop; the next drop makes the fifth, a single hexagon
    // that enters at slot 2.
    CellKey at;
    ASSERT_TRUE(findQuietPlacement(0, at));
    dragPieceTo(0, at.first, at.second);
    ASSERT_EQ(80, m_game->getScore());
    stepSeconds(0.5f);
    ASSERT_EQ(1u, m_game->getPiece(2)->getChildrenCount());
    // markEffects restarts the counts that played() reads, so the two chimes checked below belong
    // to the single's drop at corner cell (8, 0).
    markEffects();
    dragPieceTo(2, 8, 0);
    EXPECT_EQ(90, m_game->getScore());
    EXPECT_EQ(2, played("point.mp3"));
    EXPECT_TRUE(m_game->getCellSprite(8, 0));
}

// All 27 lines, each on a new game: completing one scores 10 per piece hexagon plus 10 per line
// cell, and point.mp3 plays three times, one more than a drop without a clear.
TEST_F(TessarinTest, EachFullLineFreesExactlyItsCells) {
    for (HexLineFamily family : {kHexRowLine, kHexUpRightLine, kHexDownRightLine}) {
        for (int n = 0; n < kHexLinesPerFamily; ++n) {
            SCOPED_TRACE(testing::Message() << "family " << family << " line " << n);
            ASSERT_TRUE(startPlaying());
            CellSet covered;
            ASSERT_TRUE(completeLinesByDrop({{family, n}}, covered));
            const CellSet line = lineCells(family, n);
            CellSet left;
            std::set_difference(covered.begin(), covered.end(), line.begin(), line.end(),
                                std::inserter(left, left.begin()));
            EXPECT_EQ(left, filledCells()) << "the piece's cells off the line stay";
            EXPECT_EQ(10 * (int)covered.size() + 10 * (int)line.size(), m_game->getScore());
            EXPECT_EQ(3, played("point.mp3"));
        }
    }
}

// Both lines have nine cells and cross at the centre, hexLineCell(kHexDownRightLine, 4, 4) being
// (0, 4): the score counts 9 + 9 cells, the shared one twice, while 17 distinct hexagons are
// removed.
TEST_F(TessarinTest, RowAndCrossingDiagonalBothClearAndTheSharedCellScoresTwice) {
    ASSERT_TRUE(startPlaying());
    CellSet covered;
    ASSERT_TRUE(completeLinesByDrop({{kHexRowLine, 0}, {kHexDownRightLine, 4}}, covered));
    const CellSet row = lineCells(kHexRowLine, 0), diagonal = lineCells(kHexDownRightLine, 4);
    CellSet both = row;
    both.insert(diagonal.begin(), diagonal.end());
    ASSERT_EQ(row.size() + diagonal.size() - 1, both.size());
    CellSet left;
    std::set_difference(covered.begin(), covered.end(), both.begin(), both.end(),
                        std::inserter(left, left.begin()));
    EXPECT_EQ(left, filledCells());
    EXPECT_EQ(10 * (int)covered.size() + 10 * (9 + 9), m_game->getScore());

    // The cleared hexagons pulse and are gone after 0.4 s.
    const int children = m_game->getChildrenCount();
    stepSeconds(0.5f);
    EXPECT_EQ(children - (int)both.size(), (int)m_game->getChildrenCount());
}

// Piece 1 is refused over the occupied centre and at (375, 1250), above the top row near y 1016.
// Each time the drag holds with no preview, and on release the piece returns to scale 0.6 and,
// after the 0.3 s move, to its home point and box centre.
TEST_F(TessarinTest, RefusedDropScoresNothingAndComesHome) {
    ASSERT_TRUE(startPlaying());
    m_game->fillCell(0, 4, 3);
    const CCPoint home = m_game->getPiece(1)->getPosition();
    const CCPoint centre = boxCentreOf(1);
    // Over an occupied cell; far off the board.
    for (const CCPoint& target : {m_game->getCellCenter(0, 4), ccp(375, 1250)}) {
        const CCPoint end = dragPieceToPoint(1, target, false);
        CCNode* piece = m_game->getDraggedPiece();
        ASSERT_EQ(m_game->getPiece(1), piece);
        EXPECT_EQ(0, previewSprites());
        touchUp(0, end.x, end.y);
        EXPECT_EQ(nullptr, m_game->getDraggedPiece());
        EXPECT_FLOAT_EQ(0.6f, piece->getScale());
        EXPECT_EQ(0, previewSprites());
        stepSeconds(0.3f + 2 * s_dt);
        EXPECT_LT(ccpDistance(home, piece->getPosition()), 1e-3);
        EXPECT_LT(ccpDistance(centre, boxCentreOf(1)), 1e-3);
    }
    EXPECT_EQ(0, m_game->getScore());
    EXPECT_EQ(CellSet({{0, 4}}), filledCells());
}

// For each slot dropped from: pieces right of it shift one slot left, and the new piece starts
// with box centre x 875, one 250-point slot past slot 2 at 625. After 0.3 s all rest at (125 + 250
// * i, 250).
TEST_F(TessarinTest, TheRowClosesUpAndEveryPieceEndsOnItsSlot) {
    for (int dropped = 0; dropped < 3; ++dropped) {
        SCOPED_TRACE(testing::Message() << "drop of piece " << dropped);
        ASSERT_TRUE(startPlaying());
        CCNode* before[3] = {m_game->getPiece(0), m_game->getPiece(1), m_game->getPiece(2)};
        dragPieceTo(dropped, 0, 4);
        ASSERT_EQ(40, m_game->getScore());
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(before[i < dropped ? i : i + 1], m_game->getPiece(i)) << "slot " << i;
        }
        EXPECT_FLOAT_EQ(375 + 500, boxCentreOf(2).x) << "the new piece starts one slot past the right";
        stepSeconds(0.3f + 2 * s_dt);
        for (int i = 0; i < 3; ++i) {
            EXPECT_LT(ccpDistance(ccp(125 + 250 * i, 250), boxCentreOf(i)), 1e-3) << "slot " << i;
        }
    }

    // Two drops within one slide: the second piece is picked up while still sliding.
    ASSERT_TRUE(startPlaying());
    // 0.1 s into the slide, the piece now in slot 0 is dragged while still moving; it lands, and
    // the row still settles on its slots.
    dragPieceTo(0, 0, 4);
    stepSeconds(0.1f);
    ASSERT_EQ(40, m_game->getScore());
    CellKey at;
    ASSERT_TRUE(findQuietPlacement(0, at));
    dragPieceTo(0, at.first, at.second);
    ASSERT_EQ(80, m_game->getScore()) << "the sliding piece landed";
    stepSeconds(0.1f);
    stepSeconds(0.3f + 2 * s_dt);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(ccpDistance(ccp(125 + 250 * i, 250), boxCentreOf(i)), 1e-3) << "slot " << i;
    }
}

// With false the touch stays down over cell (0, 4), where piece 0 fits and shows four preview
// hexagons.
TEST_F(TessarinTest, CancelledDragComesHomeAndASecondFingerTakesNothing) {
    ASSERT_TRUE(startPlaying());
    CCNode* piece = m_game->getPiece(0);
    const CCPoint home = piece->getPosition();
    const CCPoint end = dragPieceToward(0, 0, 4, false);
    EXPECT_EQ(4u, m_game->getPreviewCells().size());
    EXPECT_EQ(4, previewSprites());

    // A second finger on another piece and its moves change nothing.
    const CCPoint other = grabPoint(1);
    touchDown(1, other.x, other.y);
    EXPECT_EQ(piece, m_game->getDraggedPiece());
    const CCPoint dragged = piece->getPosition();
    touchMove(1, other.x, other.y + 300);
    touchUp(1, other.x, other.y + 300);
    EXPECT_TRUE(piece->getPosition().equals(dragged));
    EXPECT_EQ(piece, m_game->getDraggedPiece());
    EXPECT_EQ(0, m_game->getScore());

    // A cancel is handled as a refused drop: previews removed, rest scale back, piece sent home,
    // no cell filled.
    touchCancel(0, end.x, end.y);
    EXPECT_EQ(nullptr, m_game->getDraggedPiece());
    EXPECT_TRUE(m_game->getPreviewCells().empty());
    EXPECT_EQ(0, previewSprites());
    EXPECT_FLOAT_EQ(0.6f, piece->getScale());
    stepSeconds(0.3f + 2 * s_dt);
    EXPECT_LT(ccpDistance(home, piece->getPosition()), 1e-3);
    EXPECT_EQ(0, m_game->getScore());
    EXPECT_TRUE(filledCells().empty());
}

// ---------------------------------------------------------------- the end

// Every cell of one colour of the board's three-colouring: no two of them touch, every line holds one.
CellSet isolatedCells() {
    // x and 3y share the level's parity, so (x + 3y) / 2 is exact, and adding 3 before the last %
    // 3 folds negative remainders into 0 to 2. Middle row: k = 0 gives x = -8, -4 % 3 = -1, so 2,
    // not taken; k = 1 gives -3, so 0, taken; k = 4, the centre, gives 0, taken.
    CellSet cells;
    for (const HexCell& cell : hexRowOrder()) {
        const int level = hexRowLevel(cell.row);
        const int x = -8 + level + 2 * cell.k; // half cells from the centre
        const int y = cell.row <= 4 ? level : -level;
        if (((x + 3 * y) / 2 % 3 + 3) % 3 == 0)
            cells.insert({cell.row, cell.k});
    }
    return cells;
}

/**
 * A placement of piece 0 on the board whose free cells are isolated plus the placement's cells, such
 * that once it is filled no line is full. False when there is none.
 */
bool findLastPlacement(HelloWorld_Tessarin* game, const CellSet& isolated, CellKey& at, CellSet& covered) {
    for (const CellKey& cell : allCells()) {
        covered = cellsUnderPiece(game, 0, cell.first, cell.second);
        if (covered.empty())
            continue;
        // filled is the board right after the drop: all but the isolated cells the piece leaves
        // uncovered; a line ends full only if the piece covers each of its isolated cells.
        CellSet filled = allCells();
        for (const CellKey& c : isolated)
            if (!covered.count(c))
                filled.erase(c);
        if (fullLines(filled).empty()) {
            at = cell;
            return true;
        }
    }
    return false;
}

// Only the isolated cells plus piece 0's chosen cells stay free, and for oneLeft also disjoint
// room for piece 1. Without that room no four-hexagon piece fits once piece 0 lands, since no two
// remaining free cells touch; the waiting pieces, made second to fourth, all have four hexagons.
TEST_F(TessarinTest, OnePlacementLeftPlaysOnAndNoneOpensThePanelFiveSecondsLater) {
    const CellSet isolated = isolatedCells();
    for (bool oneLeft : {true, false}) {
        SCOPED_TRACE(oneLeft ? "one placement left" : "none left");
        ASSERT_TRUE(startPlaying());
        CellKey at;
        CellSet covered;
        ASSERT_TRUE(findLastPlacement(m_game, isolated, at, covered));
        CellSet freeCells = isolated;
        freeCells.insert(covered.begin(), covered.end());
        if (oneLeft) {
            // Room for piece 1 too, away from piece 0's cells.
            bool found = false;
            for (const CellKey& cell : allCells()) {
                const CellSet other = cellsUnderPiece(m_game, 1, cell.first, cell.second);
                CellSet both = covered;
                both.insert(other.begin(), other.end());
                if (!other.empty() && both.size() == covered.size() + other.size()) {
                    freeCells.insert(other.begin(), other.end());
                    found = true;
                    break;
                }
            }
            ASSERT_TRUE(found);
        }
        CellSet filled = allCells();
        for (const CellKey& c : freeCells)
            filled.erase(c);
        fill(filled);

        dragPieceTo(0, at.first, at.second);
        // Exactly 40 shows no line cleared; a clear adds 10 per line cell.
        ASSERT_EQ(40, m_game->getScore()) << "no line cleared";
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(4u, m_game->getPiece(i)->getChildrenCount()) << "pieces 2 to 4 have four hexagons";
        if (oneLeft) {
            stepSeconds(6);
            EXPECT_FALSE(panelSeen().shown) << "piece 1 still fits";
            continue;
        }

        // For the 5 s before the panel, pieces can be lifted but not placed.
        stepSeconds(1);
        // One second into the end, touch 0 lifts piece 1 and releases it over an isolated cell;
        // nothing is placed.
        const CellKey anyFree = *isolated.begin();
        const CCPoint end = dragPieceToward(1, anyFree.first, anyFree.second, false);
        EXPECT_NE(nullptr, m_game->getDraggedPiece());
        touchUp(0, end.x, end.y);
        EXPECT_EQ(nullptr, m_game->getDraggedPiece());
        EXPECT_EQ(40, m_game->getScore());
        // At 4.5 s into the end: no panel, not over, no fall sound; then within 60 s the panel
        // opens with one fall sound, score 40, not failed, and 40 stored as best.
        stepSeconds(3.5f);
        EXPECT_FALSE(panelSeen().shown);
        EXPECT_FALSE(m_game->isOver());
        EXPECT_EQ(0, played("fallSFX.mp3"));
        ASSERT_TRUE(runUntilPanel(60));
        EXPECT_TRUE(m_game->isOver());
        EXPECT_EQ(1, played("fallSFX.mp3"));
        const PanelSeen seen = panelSeen();
        EXPECT_EQ(36, seen.gameId);
        EXPECT_FALSE(seen.failed);
        EXPECT_EQ(40, seen.score);
        EXPECT_EQ(40, storedBest(36));
        EXPECT_EQ(100, panel()->getZOrder());
    }
}

// In 0.25 s frames: none by 69.5 s, one by 70.5 s, a second by 140.5 s; in review mode none in 141
// s.
TEST_F(TessarinTest, AdvertisementEverySeventySecondsOutsideReviewAndNotAfterTheEnd) {
    platform().setInterstitialReady(true);
    ASSERT_TRUE(startPlaying());
    platform().clear();
    stepSeconds(69.5f, s_adDt);
    EXPECT_EQ(0, platform().count("showInterstitial"));
    stepSeconds(1, s_adDt);
    EXPECT_EQ(1, platform().count("showInterstitial"));
    stepSeconds(70, s_adDt);
    EXPECT_EQ(2, platform().count("showInterstitial"));

    g_configForReview = 1;
    ASSERT_TRUE(startPlaying());
    platform().clear();
    stepSeconds(141, s_adDt);
    EXPECT_EQ(0, platform().count("showInterstitial")) << "review mode";

    g_configForReview = 0;
    ASSERT_TRUE(startPlaying());
    // With only isolated cells free no starting four-hexagon piece fits, so hasNoFit starts the
    // end at once; in the 141 s that follow the 70 s timer adds nothing.
    fill([]() {
        CellSet all = allCells();
        for (const CellKey& c : isolatedCells())
            all.erase(c);
        return all;
    }());
    EXPECT_TRUE(m_game->hasNoFit());
    platform().clear();
    stepSeconds(141, s_adDt);
    ASSERT_TRUE(panelSeen().shown);
    EXPECT_EQ(1, platform().count("showInterstitial"))
        << "only the panel's own, on the run's first game over";
}

// The counter under key rises to 1 and 2 while the hint shows, then stays at 2 and the third run
// shows none.
TEST_F(TessarinTest, HintShowsOnTheFirstTwoRuns) {
    const std::string key = "hexintro11hintTimes100";
    for (int run = 1; run <= 3; ++run) {
        HelloWorld_Tessarin* game = startGameAs<HelloWorld_Tessarin>(36);
        ASSERT_TRUE(game);
        EXPECT_EQ(run <= 2, game->getHintLayer() != nullptr) << "run " << run;
        EXPECT_EQ(std::min(run, 2), CCUserDefault::sharedUserDefault()->getIntegerForKey(key.c_str()));
    }
}

} // namespace
