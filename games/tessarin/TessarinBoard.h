// The hexagon puzzle's board as pure indexing: nine rows around a middle row, 61 cells addressed as
// (row, k), the order in which cells are searched, and the 27 lines (rows, up-right and down-right
// diagonals) that clear when full. No nodes here; the layer keeps the sprites.
#ifndef ONETAP_GAMES_TESSARIN_TESSARINBOARD_H
#define ONETAP_GAMES_TESSARIN_TESSARINBOARD_H

#include <vector>

/** One cell of the board: row 0 is the middle row, 1 to 4 lie above it, 5 to 8 below it. */
struct HexCell {
    int row = 0;
    int k = 0; // 0 at the left end of the row

    bool operator==(const HexCell& other) const { return row == other.row && k == other.k; }
};

/** Rows of the board; every per-cell array is kHexRows x kHexRows. */
constexpr int kHexRows = 9;
/** Cells on the whole board. */
constexpr int kHexCells = 61;
/** Lines of each family (rows, up-right lines, down-right lines). */
constexpr int kHexLinesPerFamily = 9;

/** The three families of lines, in the order they are collected. */
enum HexLineFamily { kHexRowLine = 0, kHexUpRightLine = 1, kHexDownRightLine = 2 };

/** Distance of a row from the middle row (0 to 4). */
int hexRowLevel(int row);
/** Cells in a row: 9 minus its level. */
int hexRowLength(int row);

/**
 * Every cell in the free-cell search order: for a = 0 to 4 and k ascending, cell (a, k) and then, for
 * a >= 1, cell (a + 4, k).
 */
const std::vector<HexCell>& hexSearchOrder();
/** Every cell row by row: rows 0 to 8, k ascending within a row. */
const std::vector<HexCell>& hexRowOrder();

/** Cells in line n (0 to 8) of a family. */
int hexLineLength(HexLineFamily family, int n);
/** The i-th cell (from 0) of line n of a family. */
HexCell hexLineCell(HexLineFamily family, int n, int i);

#endif
