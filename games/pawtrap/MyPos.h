// A board position in the runner's path search. Note the order: x (the column) before y (the row),
// the opposite of MyTile's.
#ifndef ONETAP_GAMES_PAWTRAP_MYPOS_H
#define ONETAP_GAMES_PAWTRAP_MYPOS_H

class MyPos {
public:
    MyPos(int x = -1, int y = -1) : m_x(x), m_y(y) {}

    bool operator==(const MyPos& other) const { return m_x == other.m_x && m_y == other.m_y; }
    bool operator!=(const MyPos& other) const { return !(*this == other); }

    int m_x; // column
    int m_y; // row
};

/** The parent of the search's start tile. */
const MyPos kNoPos(-1, -1);

#endif
