// The swing flyer (game id 1): a little flyer drifts sideways near the bottom of the screen and every
// tap flips its drift. Rows of cranes with hammers swinging beneath them scroll down; the flyer must
// slip through the gap of every row without touching a crane, a hammer head or a side of the screen.
// Each row whose left crane passes the scoring line scores one point. Cranes, hammers, scenery and
// score digits are cut from the shared atlas (g_resInfos over g_resTexture, filled when the game is first
// opened).
#ifndef ONETAP_GAMES_PROPNEL_HELLOWORLD_PROPNEL_H
#define ONETAP_GAMES_PROPNEL_HELLOWORLD_PROPNEL_H

#include <set>
#include <string>
#include <vector>

#include "cocos2d.h"

/** Node tags that tell the obstacles of a row apart. */
enum PropnelObstacleTag {
    kPropnelLeftCrane = 0,
    kPropnelRightCrane = 1,
    kPropnelLeftHammer = 10,
    kPropnelRightHammer = 11,
};

class HelloWorld_Propnel : public cocos2d::CCLayer {
public:
    HelloWorld_Propnel() = default;
    virtual ~HelloWorld_Propnel() = default;

    /** A scene with a new swing flyer game; level is ignored. */
    static cocos2d::CCScene* scene(int gameId, int level);

    /**
     * A sprite of the atlas rectangle of name over g_resTexture; an empty sprite (logged) when the
     * atlas has no texture or no such name.
     */
    static cocos2d::CCSprite* spriteFromAtlas(const std::string& name);

    virtual void update(float dt);
    virtual void onEnter();
    virtual void onExit();
    /** The hint takes the first touch; then every touch flips the drift (the first also starts). */
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchMoved(cocos2d::CCTouch*, cocos2d::CCEvent*) {}
    virtual void ccTouchEnded(cocos2d::CCTouch*, cocos2d::CCEvent*) {}

    using cocos2d::CCLayer::init;
    /** Clouds, flyer, five rows, scenery, ready sprites, score, hint, banner, random start score. */
    virtual bool init(int gameId);

    // ---- read-only views for tests and the autoplay runner
    int getScore() const { return m_score; }
    bool isStarted() const { return m_isStarted; }
    bool isOver() const { return m_isOver; }
    bool isMovingRight() const { return m_movingRight; }
    cocos2d::CCSprite* getFlyer() const { return m_flyer; }
    cocos2d::CCSprite* getScoreNode() const { return m_scoreNode; }
    cocos2d::CCLayerColor* getHintLayer() const { return m_hintLayer; }
    /** Cranes and hammers of every row on the layer, in creation order. */
    const std::vector<cocos2d::CCSprite*>& getObstacles() const { return m_obstacles; }
    /** The flyer's hit box: 30 wide and 72 tall, standing on the flyer's point. */
    cocos2d::CCRect flyerBox() const;

protected:
    friend struct PropnelTestAccess; // tests set a score and redraw its digits

    void showHint();
    void addCloud(const char* file);
    void recycleCloud(cocos2d::CCNode* cloud);
    void addObstacleRow(float rowY);
    void spawnRow(float dt);
    /** Whether an obstacle of the frame step's tests touches the flyer box. */
    bool obstacleHits(cocos2d::CCSprite* obstacle, const cocos2d::CCRect& box) const;
    void updateScoreDigits();
    void addScore();
    void startGame();
    void endGame();
    void delayedGameOver(float dt);
    void showGameOver(cocos2d::CCNode* sender);

    // ---- skeleton
    int m_gameId = 0;
    int m_score = 0; // rows passed, on top of the random start value
    bool m_isStarted = false;
    bool m_isOver = false;
    cocos2d::CCLayerColor* m_hintLayer = NULL; // first-run hint while shown
    cocos2d::CCPoint m_origin;                 // visible origin
    cocos2d::CCPoint m_center;                 // centre of the visible area
    cocos2d::CCSize m_visibleSize;             // visible size

    // ---- nodes on screen
    cocos2d::CCSprite* m_flyer = NULL;           // empty sprite holding the wheel and the body
    std::vector<cocos2d::CCSprite*> m_obstacles; // cranes and hammers on the layer, creation order
    cocos2d::CCSprite* m_readyTip = NULL;        // removed when play starts
    cocos2d::CCSprite* m_readyTitle = NULL;      // removed when play starts
    cocos2d::CCSprite* m_tree = NULL;            // atlas scenery at the bottom
    cocos2d::CCSprite* m_land = NULL;
    cocos2d::CCSprite* m_scoreNode = NULL; // holds the digit sprites of the score

    // ---- state of play
    std::set<cocos2d::CCSprite*> m_scoredCranes; // left cranes whose row has scored
    bool m_movingRight = false;                  // drift direction
};

#endif
