// Four runners (game id 4): a black cross cuts the screen into four quarters; in each one a runner
// stands against an arm of the cross while blocks slide along that arm towards it. Touching a quarter
// makes its runner jump away from the arm and back, so the block passes under it; a block touching its
// quarter's runner ends the game. The score is the seconds survived. Played with several fingers.
#ifndef ONETAP_GAMES_FOURNINJA_HELLOWORLD_FOURNINJA_H
#define ONETAP_GAMES_FOURNINJA_HELLOWORLD_FOURNINJA_H

#include <vector>

#include "cocos2d.h"

class HelloWorld_FourNinja : public cocos2d::CCLayer {
public:
    /** Quarters around the visible centre, also the index of their runner. */
    enum Area { kLowerLeft = 0, kLowerRight = 1, kUpperRight = 2, kUpperLeft = 3, kAreaCount = 4 };

    HelloWorld_FourNinja() = default;
    virtual ~HelloWorld_FourNinja() = default;

    /** A scene with a new game of four runners. */
    static cocos2d::CCScene* scene(int gameId, int level = 0);

    virtual void update(float dt);
    virtual void onExit();
    /** The first touch hides the hint and starts play; every touch jumps its quarter's runner. */
    virtual void ccTouchesBegan(cocos2d::CCSet* touches, cocos2d::CCEvent* event);
    virtual void ccTouchesMoved(cocos2d::CCSet* touches, cocos2d::CCEvent* event);
    virtual void ccTouchesEnded(cocos2d::CCSet* touches, cocos2d::CCEvent* event);
    virtual void registerWithTouchDispatcher();

    using cocos2d::CCLayer::init;
    /** The cross, the runners, the score, the hint; play starts here when no hint shows. */
    virtual bool init(int gameId);

    /**
     * The areas of one spawn, drawn from rand(): one area while the score is 0, two while it is 1 or 2,
     * later one to four; never an area twice, in ascending order.
     */
    static std::vector<int> chooseSpawnAreas(int score);
    /** The quarter of a point: right of the centre's x and above its y count to the right and the top. */
    static int areaAt(const cocos2d::CCPoint& point, const cocos2d::CCPoint& center);

    /** Adds one block at the start of its area's arm (the spawn's step for each area). */
    void addBlock(int area);

    // ---- read-only views for tests and the autoplay runner
    bool isOver() const { return m_isOver; }
    int getScore() const { return m_score; }
    const cocos2d::CCPoint& getCenter() const { return m_center; }
    cocos2d::CCSprite* getRunner(int area) const { return m_runners[area]; }
    const std::vector<cocos2d::CCSprite*>& getBlocks(int area) const { return m_areaBlocks[area]; }
    cocos2d::CCLayerColor* getHintLayer() const { return m_hintLayer; }
    /** The runner's hit box (turned: areas 1 and 3, width and height swapped). */
    static cocos2d::CCRect runnerBox(cocos2d::CCSprite* runner, bool turned);
    /** A block's hit box, likewise. */
    static cocos2d::CCRect blockBox(cocos2d::CCSprite* block, bool turned);

protected:
    const char* chooseRunAnimation() const;
    void showHint();
    /** Starts play: the frame step, one spawn at once and a spawn every 2.2 s. */
    void startPlay();
    void spawnBlock(float dt);
    void onJumpEnd(cocos2d::CCNode* runner);
    void endGame();
    void delayedGameOver(float dt);
    void showGameOver();

    // ---- skeleton
    int m_gameId = 0;
    cocos2d::CCPoint m_origin;     // visible origin
    cocos2d::CCSize m_visibleSize; // visible size
    cocos2d::CCPoint m_center;     // centre of the visible area, where the arms cross
    bool m_isOver = false;         // a runner was hit; touches and update do nothing
    int m_score = 0;               // seconds survived
    cocos2d::CCLabelBMFont* m_scoreLabel = NULL;
    cocos2d::CCLayerColor* m_hintLayer = NULL; // the four-hand hint; hidden, not removed, by a touch

    // ---- nodes on screen
    std::vector<cocos2d::CCSprite*> m_runners;                // index = area
    std::vector<cocos2d::CCSprite*> m_areaBlocks[kAreaCount]; // each area's blocks, spawn order
    cocos2d::CCParticleSystem* m_explosion = NULL;            // fired at the runner that is hit

    // ---- state of play
    float m_scoreTimer = 0; // seconds since the last point
};

#endif
