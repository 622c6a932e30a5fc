// Plays the hexagon puzzle the way a finger does: board set-ups, drags of waiting pieces onto cells,
// and where a piece would land. Shared by the game's tests.
#ifndef ONETAP_GAMES_TESSARIN_TEST_TESSARINPLAYER_H
#define ONETAP_GAMES_TESSARIN_TEST_TESSARINPLAYER_H

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cocos2d.h"
#include "games/tessarin/HelloWorld_Tessarin.h"
#include "games/tessarin/TessarinBoard.h"
#include "tests/support/GameFixture.h"

namespace onetap_test {

typedef std::pair<int, int> CellKey; // (row, k), ordered for sets
typedef std::set<CellKey> CellSet;

/** Every cell of the board. */
CellSet allCells();
/** Every cell of line n of a family. */
CellSet lineCells(HexLineFamily family, int n);
/**
 * The board cells that waiting piece i would cover with its first hexagon on cell (row, k), found by
 * geometry alone (centres within a point of each hexagon); empty when a hexagon would be off the board.
 */
CellSet cellsUnderPiece(HelloWorld_Tessarin* game, int i, int row, int k);
/** The lines that are full when exactly the cells of filled hold hexagons. */
std::vector<std::pair<HexLineFamily, int>> fullLines(const CellSet& filled);

/** The hexagon puzzle at 750 x 1334, fixed width, seeded, with every sound the game plays recorded. */
class TessarinFixture : public GameFixture {
protected:
    HeadlessOptions options() const override;
    void SetUp() override;
    void TearDown() override;

    /** Starts the game and makes the first touch (which only starts it). */
    HelloWorld_Tessarin* startPlaying();
    /** Puts hexagons on every cell of cells. */
    void fill(const CellSet& cells);
    /** Where a finger touches waiting piece i to pick it up: its slot's x, its first hexagon's y. */
    cocos2d::CCPoint grabPoint(int i) const;
    /** Presses on piece i, moves so that its first hexagon comes over cell (row, k) and releases there. */
    void dragPieceTo(int i, int row, int k);
    /** The same, released only when release is true; returns where the finger is. */
    cocos2d::CCPoint dragPieceToward(int i, int row, int k, bool release);
    /** Presses on piece i and moves (half-way, then all the way) so its first hexagon comes to target. */
    cocos2d::CCPoint dragPieceToPoint(int i, const cocos2d::CCPoint& target, bool release);
    /** A cell where waiting piece i fits on free cells without filling a line; false when none. */
    bool findQuietPlacement(int i, CellKey& at);
    /** Cells of the board that hold a hexagon now. */
    CellSet filledCells() const;
    /** Times an effect was played since the game started (or since markEffects). */
    int played(const std::string& file) const;
    /** From now on played() counts afresh. */
    void markEffects() { m_effectsMark = effectsPlayed().size(); }
    /** The centre of waiting piece i's box, where it rests on its slot point. */
    cocos2d::CCPoint boxCentreOf(int i) const;

    HelloWorld_Tessarin* m_game = NULL;
    size_t m_effectsMark = 0; // effects played before this one are not counted by played()
};

} // namespace onetap_test

#endif
