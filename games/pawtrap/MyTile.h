// One pot of the grid-trap board: where it is and whether the runner may step on it.
#ifndef ONETAP_GAMES_PAWTRAP_MYTILE_H
#define ONETAP_GAMES_PAWTRAP_MYTILE_H

/** States of a tile; only the state is consulted by the game. */
enum MyTileState {
    kTileFree = 1,
    kTileBlocked = 2,
};

class MyTile {
public:
    MyTile(int row, int column, int state) : m_row(row), m_column(column), m_state(state) {}

    int m_row;    // 0 (bottom) .. 8
    int m_column; // 0 (left) .. 8
    int m_state;  // kTileFree or kTileBlocked
};

#endif
