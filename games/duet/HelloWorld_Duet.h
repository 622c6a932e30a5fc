// The three-ball turner (game id 9): three balls sit on a circle low on the screen; holding the right
// half turns the circle clockwise, holding the left half counter-clockwise. Blocks fall in lanes, some
// spinning, some standing at the top; a ball touching a block ends the game. The score is the seconds
// survived, and every five points the blocks grow or fall faster. Played with several fingers at once:
// the newest finger still held decides the turn.
#ifndef ONETAP_GAMES_DUET_HELLOWORLD_DUET_H
#define ONETAP_GAMES_DUET_HELLOWORLD_DUET_H

#include <map>
#include <vector>

#include "cocos2d.h"

class HelloWorld_Duet : public cocos2d::CCLayer {
public:
    /** Node tags that give a block its kind; a big block keeps the default tag and falls as a plain one. */
    enum BlockKind {
        kPlainBlock = 0,
        kClockwiseBlock = 100,        // spins clockwise while it falls
        kCounterClockwiseBlock = 101, // spins counter-clockwise while it falls
        kFixedBlock = 102,            // never falls
    };
    /** Sides of the screen a held touch turns the circle by (turnDirection). */
    enum TurnSide { kNoTurn = -1, kLeftSide = 1, kRightSide = 2 };

    HelloWorld_Duet() = default;
    virtual ~HelloWorld_Duet() = default;

    /** A scene with a new game; the game id is not used (the game always reports id 9). */
    static cocos2d::CCScene* scene(int gameId);

    virtual void update(float dt);
    virtual void onExit();
    virtual void ccTouchesBegan(cocos2d::CCSet* touches, cocos2d::CCEvent* event);
    virtual void ccTouchesMoved(cocos2d::CCSet* touches, cocos2d::CCEvent* event);
    virtual void ccTouchesEnded(cocos2d::CCSet* touches, cocos2d::CCEvent* event);
    /** A touch the system cancels is let go like an ended one, so the circle never turns on its own. */
    virtual void ccTouchesCancelled(cocos2d::CCSet* touches, cocos2d::CCEvent* event);
    virtual void registerWithTouchDispatcher();

    using cocos2d::CCLayer::init;
    /** The background, score, start label, balls with their streaks and spokes, ring and explosion. */
    virtual bool init(int gameId);

    /**
     * The next pattern (1 .. 5, rarely 6) after lastPattern: trunc(randomBetween(1, 6)), drawn again
     * while it would be pattern 3 twice running.
     */
    static int drawPattern(int lastPattern);

    // ---- spawning and collision (public so that tests can set up a board)
    void spawnPattern();
    void spawnTurningBlock();
    /** A plain or spinning block ("duet_block.png") at 0.8 x the block scale. */
    void addBlock(const cocos2d::CCPoint& position, int tag);
    /** A block that stands at the top: "duet_block.png" at scale 1. */
    void addFixedBlock(const cocos2d::CCPoint& position);
    /** A big block ("duet_block2.png") at 2 x the block scale. */
    void addBigBlock(const cocos2d::CCPoint& position);
    /** kLeftSide or kRightSide of the newest touch still held; kNoTurn when none is held. */
    int turnDirection() const;
    /**
     * Whether a ball touches a block, each tested in the block's own turned frame. The first hit moves
     * the explosion to that ball and restarts it.
     */
    bool hitsBlock();

    // ---- read-only views for tests and the autoplay runner
    bool isStarted() const { return m_isStarted; }
    bool isOver() const { return m_isOver; }
    int getScore() const { return m_score; }
    cocos2d::CCLayer* getPivot() const { return m_pivot; }
    cocos2d::CCSprite* getBall(int index) const { return m_balls[index]; }
    /** The ball's centre in the game layer's (world) space. */
    cocos2d::CCPoint ballWorldPosition(int index) const;
    const std::vector<cocos2d::CCSprite*>& getBlocks() const { return m_blocks; }
    int getLastPattern() const { return m_lastPattern; }
    int getPatternCount() const { return m_patternCount; }
    int getTurningCount() const { return m_turningCount; }
    float getSpawnDistance() const { return m_spawnDistance; }
    float getBlockScale() const { return m_blockScale; }
    float getFallSpeed() const { return m_fallSpeed; }
    cocos2d::CCParticleSystem* getExplosion() const { return m_explosion; }
    cocos2d::CCLayerColor* getHintLayer() const { return m_hintLayer; }
    cocos2d::CCLabelTTF* getTapLabel() const { return m_tapLabel; }
    /** Touch ids now held, oldest first. */
    const std::vector<int>& getTouchIds() const { return m_touchIds; }

protected:
    void addTapLabel();
    void resetGame();
    void setTapLabelVisible(bool visible);
    void showHint();
    void startGame();
    void addBall(int index);
    void addRing();
    /** Appends a new block to the layer and the list of blocks. */
    void placeBlock(cocos2d::CCSprite* block, const cocos2d::CCPoint& position, float scale);
    void moveBlocks(float dt);
    void advanceSpawning(float dt);
    void advanceScore(float dt);
    void endGame();
    void showGameOver(float dt);

    // ---- skeleton
    cocos2d::CCPoint m_origin;     // visible origin
    cocos2d::CCSize m_visibleSize; // visible size
    bool m_isStarted = false;      // the first touch came
    bool m_isOver = false;         // a ball touched a block; touches and update do nothing
    int m_score = 0;               // seconds survived
    cocos2d::CCLabelAtlas* m_scoreLabel = NULL;
    cocos2d::CCLayerColor* m_hintLayer = NULL; // first-run hint; hidden, not removed, by the start

    // ---- nodes on screen
    cocos2d::CCLabelTTF* m_tapLabel = NULL;        // "TAP TO START"
    cocos2d::CCLayer* m_pivot = NULL;              // turns the three balls about m_pivotPos
    cocos2d::CCPoint m_pivotPos;                   // (visible centre x, 300)
    cocos2d::CCSprite* m_balls[3] = {};            // children of m_pivot
    cocos2d::CCMotionStreak* m_streaks[3] = {};    // one trail per ball, in the game layer
    std::vector<cocos2d::CCSprite*> m_blocks;      // on screen, in spawn order
    cocos2d::CCParticleSystem* m_explosion = NULL; // shown on the ball that hit; NULL if it failed

    // ---- touches
    std::vector<int> m_touchIds;     // held now, in order of touch-down
    std::map<int, int> m_touchSides; // touch id to kLeftSide / kRightSide

    // ---- spawning (not reset by resetGame)
    int m_lastPattern = 0;       // the last pattern spawned, 0 before the first
    bool m_turningPhase = false; // spawns are spinning blocks rather than patterns
    int m_patternCount = 0;      // pattern spawns so far
    int m_turningCount = 0;      // spinning-block spawns so far
    float m_spawnDistance = 0;   // fallen since the last spawn

    // ---- difficulty and time
    float m_blockScale = 0.5f;  // size factor of new blocks, at most 1.0
    float m_speedFactor = 2.0f; // at most 3.0
    float m_fallSpeed = 400;    // 200 x m_speedFactor, points per second
    float m_scoreTimer = 0;     // seconds since the last point
};

#endif
