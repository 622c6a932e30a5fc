/*
 * Turns the 61-cell hexagon board into plain (row, k) indexing: a row's length follows from its
 * distance to the middle row, two cell orders are built once on first use, and each line family
 * maps a line number and position to a cell.
 */
#include "games/tessarin/TessarinBoard.h"

#include <algorithm>

int hexRowLevel(int row) {
    return row <= 4 ? row : row - 4;
}

int hexRowLength(int row) {
    return kHexRows - hexRowLevel(row);
}

const std::vector<HexCell>& hexSearchOrder() {
    // Upper and lower rows of one level alternate cell by cell, e.g. (1,0), (5,0), (1,1): 9 + 2 *
    // (8+7+6+5) = 61 cells.
    static const std::vector<HexCell> order = []() {
        std::vector<HexCell> cells;
        for (int a = 0; a <= 4; ++a) {
            for (int k = 0; k < kHexRows - a; ++k) {
                cells.push_back({a, k});
                if (a >= 1)
                    cells.push_back({a + 4, k});
            }
        }
        return cells;
    }();
    return order;
}

const std::vector<HexCell>& hexRowOrder() {
    static const std::vector<HexCell> order = []() {
        std::vector<HexCell> cells;
        for (int row = 0; row < kHexRows; ++row) {
            for (int k = 0; k < hexRowLength(row); ++k)
                cells.push_back({row, k});
        }
        return cells;
    }();
    return order;
}

int hexLineLength(HexLineFamily family, int n) {
    if (n >= 5)
        return 13 - n;
    return family == kHexRowLine ? 9 - n : n + 5;
}

HexCell hexLineCell(HexLineFamily family, int n, int i) {
    switch (family) {
    case kHexRowLine:
        return {n, i};
    // For n < 5 a line starts below the middle row: n = 2 gives (6,0), (5,1), (0,2), (1,2), and so
    // on.
    case kHexUpRightLine:
        // From the lower left edge up to the upper right.
        if (n < 5)
            return {i < n ? n + 4 - i : i - n, std::min(i, n)};
        return {i < 4 ? 8 - i : i - 4, i <= 4 ? n - 4 + i : n};
    case kHexDownRightLine:
        // From the upper left edge down to the lower right.
        if (n < 5)
            return {i <= n ? n - i : i + 4 - n, std::min(i, n)};
        return {i <= 4 ? 4 - i : i, i <= 4 ? n - 4 + i : n};
    }
    return {};
}
