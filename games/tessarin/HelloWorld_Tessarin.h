// The hexagon puzzle (game id 36): three pieces of one or four hexagons wait below a board of 61
// hexagonal cells; the player drags one onto free cells, full lines along the board's three axes clear
// and score, and the game ends when no waiting piece fits anywhere. All play happens in the touch
// handlers; a 70-second timer offers a full-screen advertisement.
#ifndef ONETAP_GAMES_TESSARIN_HELLOWORLD_TESSARIN_H
#define ONETAP_GAMES_TESSARIN_HELLOWORLD_TESSARIN_H

#include <vector>

#include "cocos2d.h"
#include "games/tessarin/TessarinBoard.h"

class HelloWorld_Tessarin : public cocos2d::CCLayer {
public:
    HelloWorld_Tessarin() = default;
    virtual ~HelloWorld_Tessarin() = default;

    /** A scene with a new hexagon puzzle. */
    static cocos2d::CCScene* scene(int gameId);

    virtual void onEnter();
    virtual void onExit();
    /** The first touch starts the game; later ones pick up the waiting piece of their third. */
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    /** The dragging touch moves the piece and its preview. */
    virtual void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    /** The dragging touch drops the piece on the previewed cells or sends it home. */
    virtual void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    /** A cancelled drag is a refused drop. */
    virtual void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);

    using cocos2d::CCLayer::init;
    /** The board, the shape list, three waiting pieces, the score, the hint, the banner, the ad timer. */
    virtual bool init(int gameId);

    /** Lattice coordinates (x in half cells, y in rows) of the neighbour of (x, y) in a direction 0-5. */
    static cocos2d::CCPoint neighbourOf(int direction, int x, int y);
    /** The centre of the box around a piece's hexagon centres, unscaled (the box holds the origin). */
    static cocos2d::CCPoint pieceBoxCentre(cocos2d::CCNode* piece);
    /** The candidate shapes by the stated enumeration: three directions each, in found order. */
    static std::vector<std::vector<int>> enumerateShapes();

    /** A new piece from entry shapeIndex of the shape list, added to the layer; the caller places it. */
    cocos2d::CCNode* makePiece(int shapeIndex);
    /** Where a touch picks up waiting piece i. */
    cocos2d::CCRect pieceTouchRect(int i);
    /** The free cell whose centre is closer than the catch distance to p, in search order. */
    bool findFreeCell(const cocos2d::CCPoint& p, HexCell& cell) const;
    /** The cells under the dragged piece (tag 0 first), or none when it cannot land where it is. */
    std::vector<HexCell> findDropCells();
    /** Clears every full line and scores 10 per cell of each. */
    void clearLines();
    /** True (and the end begins) when no waiting piece fits anywhere. */
    bool hasNoFit();
    /** Plays "point.mp3" and shows newScore. */
    void addScore(int newScore);
    /** Removes a node from the layer (the end of a cleared hexagon's animation). */
    void removeNode(cocos2d::CCNode* node);
    /** Every 70 seconds: a full-screen advertisement, unless in review mode. */
    void onAdTimer(float dt);

    // ---- read-only views for tests and the autoplay runner
    bool isStarted() const { return m_isStarted; }
    bool isOver() const { return m_isOver; }
    int getScore() const { return m_score; }
    int getPiecesMade() const { return m_piecesMade; }
    const std::vector<std::vector<int>>& getShapes() const { return m_shapes; }
    cocos2d::CCPoint getCellCenter(int row, int k) const { return m_cellCenters[row][k]; }
    cocos2d::CCSprite* getCellSprite(int row, int k) const { return m_cellSprites[row][k]; }
    cocos2d::CCNode* getPiece(int i) const { return m_pieces[i]; }
    cocos2d::CCNode* getDraggedPiece() const { return m_draggedPiece; }
    const std::vector<HexCell>& getPreviewCells() const { return m_previewCells; }
    cocos2d::CCLayerColor* getHintLayer() const { return m_hintLayer; }
    /** The point at which waiting piece i rests in slot i (slot point plus its centring offset). */
    cocos2d::CCPoint homeOf(int i) const;
    /** Test hook: puts a hexagon of a colour on a free cell, as a drop would. */
    void fillCell(int row, int k, int colour);

protected:
    void showHint();
    /** The piece in slot i comes home: its running move stops, then it moves to its slot in 0.3 s. */
    void sendHome(int i);
    /** A refused drop: previews gone, the piece back at rest scale and on its way home. */
    void refuseDrop();
    /** Removes every preview hexagon listed in m_previewCells. */
    void removePreviews();
    /** The dragged piece follows the touch; the preview shows where it would land. */
    std::vector<HexCell> followTouch(cocos2d::CCTouch* touch);
    /** Puts the dragged piece on cells, refills the row, clears lines and tests for the end. */
    void dropOn(const std::vector<HexCell>& cells);
    void endGame();
    void delayedGameOver(float dt);
    void showGameOver();

    // ---- skeleton
    int m_gameId = 0;
    cocos2d::CCPoint m_origin;     // visible origin
    cocos2d::CCSize m_visibleSize; // visible size
    cocos2d::CCPoint m_center;     // centre of the visible area
    bool m_isStarted = false;      // the first touch came
    bool m_isOver = false;         // the panel is up; touches are not claimed
    int m_score = 0;
    cocos2d::CCLabelAtlas* m_scoreLabel = NULL;
    cocos2d::CCLayerColor* m_hintLayer = NULL; // first-run hint while shown

    // ---- board and pieces
    std::vector<std::vector<int>> m_shapes;                       // candidate shapes, three directions each
    cocos2d::CCPoint m_cellCenters[kHexRows][kHexRows];           // centre of cell [row][k]
    cocos2d::CCSprite* m_cellSprites[kHexRows][kHexRows] = {};    // placed hexagon, NULL when free
    cocos2d::CCSprite* m_previewSprites[kHexRows][kHexRows] = {}; // preview hexagon during a drag
    std::vector<HexCell> m_previewCells;                          // cells that carry a preview now
    cocos2d::CCNode* m_pieces[3] = {};                            // waiting pieces, left to right
    float m_slotX[3] = {};                                        // x of the three slots
    float m_slotY = 0;                                            // y of the slots
    int m_piecesMade = 0;                                         // pieces built in this game

    // ---- the drag
    cocos2d::CCNode* m_draggedPiece = NULL; // the piece under the finger, or NULL
    int m_draggedIndex = 0;                 // its slot
    int m_dragTouchId = 0;                  // the touch that drags it; other touches are ignored
    cocos2d::CCPoint m_touchStart;          // touch location when the drag began
    cocos2d::CCPoint m_dragStartPos;        // the piece's position when the drag began, lifted
};

#endif
