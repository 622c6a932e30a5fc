// The grid trap (game id 20): a runner stands on the centre pot of a 9 x 9 board of pots in offset
// rows. Every tap blocks the pot nearest to it and counts a step; the runner then takes one step along
// a shortest free path to the border. Leaving it no free neighbour wins; a runner on the border at the
// next tap has escaped. Fewer steps are better.
#ifndef ONETAP_GAMES_PAWTRAP_HELLOWORLD_PAWTRAP_H
#define ONETAP_GAMES_PAWTRAP_HELLOWORLD_PAWTRAP_H

#include <functional>
#include <vector>

#include "cocos2d.h"
#include "games/pawtrap/MyPos.h"
#include "games/pawtrap/MyTile.h"

/** Board size: columns 0 .. 8 left to right, rows 0 .. 8 bottom to top. */
constexpr int kPawtrapSize = 9;

/** How a game of the grid trap ended, as showGameOver takes it. */
enum PawtrapResult {
    kPawtrapEscaped = 1, // the runner stood on the border at a tap: lost
    kPawtrapTrapped = 2, // the runner had no free neighbour: won
};

class HelloWorld_Pawtrap : public cocos2d::CCLayer {
public:
    HelloWorld_Pawtrap() = default;
    virtual ~HelloWorld_Pawtrap();

    static cocos2d::CCScene* scene(int gameId, int level = 0);

    virtual void onEnter();
    /** Removes only this layer's touch delegate. */
    virtual void onExit();
    /** Every tap until the end blocks the nearest pot, counts a step and moves the runner. */
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);

    using cocos2d::CCLayer::init;
    /** The board, its eight start blocks and the runner; the game is id 20 whatever it is given. */
    virtual bool init(int gameId);

    /** Centre of the pot at (column, row) in layer coordinates. */
    cocos2d::CCPoint tilePosition(int column, int row) const;

    /**
     * The eight distinct start blocks, in drawing order: each index comes from drawIndex (0 .. 80);
     * an index drawn before, or the centre's 40, is drawn again.
     */
    static std::vector<int> drawStartBlocks(const std::function<int()>& drawIndex);

    // ---- read-only views, and board set-up for tests and tools
    bool isOver() const { return m_isOver; }
    int getSteps() const { return m_score; }
    int getRunnerColumn() const { return m_runnerColumn; }
    int getRunnerRow() const { return m_runnerRow; }
    cocos2d::CCSprite* getRunner() const { return m_runner; }
    cocos2d::CCSpriteBatchNode* getBlockedPots() const { return m_blockedPots; }
    cocos2d::CCLabelTTF* getStepsLabel() const { return m_scoreLabel; }
    /** kTileFree or kTileBlocked; 0 off the board. */
    int tileState(int column, int row) const;
    /** Sets a tile's state without drawing anything (builds a board for a test). */
    void setTileState(int column, int row, int state);
    /** Puts the runner on a tile at once (builds a board for a test). */
    void placeRunner(int column, int row);

protected:
    /** Blocks a pot: another blocked sprite over it, whatever its state, and state blocked. */
    void blockTile(int column, int row);
    void addRunner();
    /** After every counted tap: ends the game, or moves the runner one tile. */
    void moveRunner();
    /** The runner's next tile toward the nearest free border pot; false when no path is left. */
    bool findStepToBorder(MyPos& step) const;
    /** The runner's first free neighbour in table order; false when it has none. */
    bool findFreeNeighbour(MyPos& step) const;
    void stepRunnerTo(const MyPos& tile);
    void showGameOver(int result);
    void updateStepsLabel();

    // ---- skeleton
    int m_gameId = 0;
    int m_score = 0; // steps: taps counted in this game
    cocos2d::CCPoint m_origin;
    cocos2d::CCSize m_visibleSize;
    cocos2d::CCPoint m_center;
    bool m_isOver = false;
    cocos2d::CCLabelTTF* m_scoreLabel = NULL; // "<steps you made> : n"

    // ---- the board
    MyTile* m_tiles[kPawtrapSize][kPawtrapSize] = {};             // [row][column], owned
    cocos2d::CCPoint m_tilePositions[kPawtrapSize][kPawtrapSize]; // [row][column] pot centres
    cocos2d::CCSpriteBatchNode* m_freePots = NULL;                // "pot1.png", z 0
    cocos2d::CCSpriteBatchNode* m_blockedPots = NULL;             // "pot2.png", z 10

    // ---- the runner
    cocos2d::CCSprite* m_runner = NULL;
    int m_runnerColumn = 0;
    int m_runnerRow = 0;
};

#endif
