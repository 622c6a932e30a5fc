// Tree chopping (game id 2): a trunk of stacked pieces stands in the middle, some with a branch on the
// left or the right. Each tap moves the chopper to the tapped half and chops the bottom piece away; the
// trunk drops a piece and a new one grows on top. A branch meeting the chopper, or the time gauge that
// drains steadily and is refilled a little by each chop running empty, ends the game. The score is the
// number of chops.
#ifndef ONETAP_GAMES_CHOPLA_HELLOWORLD_CHOPLA_H
#define ONETAP_GAMES_CHOPLA_HELLOWORLD_CHOPLA_H

#include <vector>

#include "cocos2d.h"

/** The tree chopping game's id; the panel always gets it, whatever id the layer was built with. */
constexpr int kChoplaGameId = 2;

class HelloWorld_Chopla : public cocos2d::CCLayer {
public:
    /** Kinds of trunk piece, held in the piece's tag. */
    enum PieceKind { kBranchLeft = 1, kPlain = 2, kBranchRight = 3 };
    /** The chopper's side. */
    enum Side { kNoSide = 0, kLeft = 1, kRight = 2 };
    /** Seasons: the background and the branch images. */
    enum Season { kSummer = 1, kWinter = 2 };

    HelloWorld_Chopla() = default;
    virtual ~HelloWorld_Chopla() = default;

    /** A scene with a new game; level is ignored. */
    static cocos2d::CCScene* scene(int gameId, int level);

    /** The image of a piece drawn as r (1 .. 6) in a season; winter plain pieces use the summer ones. */
    static const char* pieceImageFor(int r, int season);

    virtual void update(float dt);
    virtual void onEnter();
    /** Removes only this layer's touch delegate. */
    virtual void onExit();
    /** Moves the chopper and chops; not claimed after the end or when the step itself ends the game. */
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchMoved(cocos2d::CCTouch*, cocos2d::CCEvent*) {}
    virtual void ccTouchEnded(cocos2d::CCTouch*, cocos2d::CCEvent*) {}

    using cocos2d::CCLayer::init;
    /** Season, chopper, scenery, tap markers, gauge, hint, score and ten trunk pieces, then the banner. */
    virtual bool init(int gameId);

    // ---- read-only views for tests and the autoplay runner
    int getScore() const { return m_score; }
    bool isStarted() const { return m_isStarted; }
    bool isOver() const { return m_isOver; }
    int getSeason() const { return m_season; }
    int getSide() const { return m_side; }
    bool canAttack() const { return m_canAttack; }
    float getTimeGauge() const { return m_timeGauge; }
    float getTrunkBaseY() const { return m_trunkBaseY; }
    /** Bottom first; a test may retag a piece to build the trunk it needs. */
    const std::vector<cocos2d::CCSprite*>& getTrunkPieces() const { return m_trunkPieces; }
    cocos2d::CCSprite* getCharacter() const { return m_character; }
    cocos2d::CCSprite* getGaugeFill() const { return m_gaugeFill; }
    cocos2d::CCLayerColor* getHintLayer() const { return m_hintLayer; }
    cocos2d::CCLabelBMFont* getScoreLabel() const { return m_scoreLabel; }
    cocos2d::CCSprite* getTapLeft() const { return m_tapLeft; }
    cocos2d::CCSprite* getTapRight() const { return m_tapRight; }

protected:
    void showHint();
    cocos2d::CCSprite* makeCharacter();
    void makeTrunkPiece();
    void startGame();
    void chopBottomPiece();
    void playAttack();
    void onAttackDone(cocos2d::CCNode* node);
    void removeNode(cocos2d::CCNode* node);
    void endGame();
    void delayedGameOver(float dt);
    void showGameOver(cocos2d::CCObject* sender);
    /** Whether a piece of this kind at the bottom hits a chopper on m_side. */
    bool branchMeetsChopper(int kind) const;

    // ---- skeleton
    int m_gameId = 0;
    int m_score = 0; // chops
    bool m_isStarted = false;
    bool m_isOver = false;
    cocos2d::CCLabelBMFont* m_scoreLabel = NULL;
    cocos2d::CCLayerColor* m_hintLayer = NULL;
    cocos2d::CCPoint m_origin;     // visible origin
    cocos2d::CCSize m_visibleSize; // visible size
    cocos2d::CCPoint m_center;     // centre of the visible area (only its x is used)

    // ---- nodes on screen
    std::vector<cocos2d::CCSprite*> m_trunkPieces; // bottom first, held by the layer
    cocos2d::CCSprite* m_character = NULL;         // the chopper, feet at its position
    cocos2d::CCSprite* m_gaugeFill = NULL;         // child of the gauge frame
    cocos2d::CCSprite* m_tapLeft = NULL;           // tap markers, removed by the first tap
    cocos2d::CCSprite* m_tapRight = NULL;

    // ---- state of play
    int m_season = kSummer;
    float m_trunkBaseY = 0; // y of the bottom piece once the trunk has settled
    int m_side = kNoSide;
    int m_lastKind = kPlain; // kind of the newest piece
    bool m_canAttack = true; // no chopping animation is running
    float m_timeGauge = 50;  // gauge units left; 10 drain per second
};

#endif
