// The worm across logs (game id 19): a segmented worm (Player2) crawls clockwise round a circle whose
// rim carries a chain of logs standing out like spokes. Its head keeps reaching forward; a tap while
// the head is over the next log scores, the tail catches up and a new log slides out. A tap too early
// or too late, or a head that has passed the log, makes the worm fall.
#ifndef ONETAP_GAMES_WORMEL_HELLOWORLD_WORMEL_H
#define ONETAP_GAMES_WORMEL_HELLOWORLD_WORMEL_H

#include <vector>

#include "cocos2d.h"
#include "cocos-ext.h"

/**
 * The worm: twelve body segments (tail first), a mouth and two eyes. Every part turns about one pivot,
 * (0, -orbit radius) in the worm's own coordinates, which the game places on the circle's centre.
 */
class Player2 : public cocos2d::CCNode {
public:
    /** A new worm at rest: made, initialised and autoreleased. */
    static Player2* create();
    virtual bool init();

    /** The mouth's position in the worm's coordinates. */
    cocos2d::CCPoint mouthPosition() const;
    /** Turns a part clockwise about the pivot by rate x dt degrees, its rotation with it. */
    void orbitPart(cocos2d::CCNode* part, float rate, float dt);
    /** The head reaches forward: each segment turns in proportion to its place, the tail stays. */
    void bend(float dt);
    /** The tail catches up while the head stays; true once the worm is straight again. */
    bool unbend(float dt);

    /** The skin worn (0 .. 5). */
    int getSkin() const { return m_skin; }
    const std::vector<cocos2d::CCSprite*>& getSegments() const { return m_segments; }
    cocos2d::CCSprite* getMouth() const { return m_mouth; }

private:
    std::vector<cocos2d::CCSprite*> m_segments; // tail first
    cocos2d::CCSprite* m_mouth = NULL;
    cocos2d::CCSprite* m_eyes[2] = {NULL, NULL};
    int m_skin = 0;
};

class HelloWorld_Wormel : public cocos2d::CCLayer {
public:
    HelloWorld_Wormel() = default;
    virtual ~HelloWorld_Wormel() = default;

    /** A scene with a new worm game; level is ignored. */
    static cocos2d::CCScene* scene(int gameId, int level);

    /** A new log's thickness from a draw r in [0, 1): 40 below 0.5, 30 below 0.8, else 20. */
    static float logThicknessFor(double r);

    virtual void update(float dt);
    virtual void onEnter();
    virtual void onExit();
    /** Hides the hint, starts, or tests the reach; nothing while the tail catches up or after the end. */
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchMoved(cocos2d::CCTouch*, cocos2d::CCEvent*) {}
    virtual void ccTouchEnded(cocos2d::CCTouch*, cocos2d::CCEvent*) {}

    using cocos2d::CCLayer::init;
    /** Background, world, circle, start log, worm, ready sign, score, two logs, hint, banner. */
    virtual bool init(int gameId);

    /** The phases of play. */
    enum Phase { kBending = 1, kUnbending = 2 };

    // ---- read-only views for tests and the autoplay runner
    int getScore() const { return m_score; }
    bool isStarted() const { return m_isStarted; }
    bool isOver() const { return m_isOver; }
    int getPhase() const { return m_phase; }
    Player2* getWorm() const { return m_worm; }
    cocos2d::CCLayer* getWorld() const { return m_world; }
    cocos2d::CCLayerColor* getHintLayer() const { return m_hintLayer; }
    cocos2d::CCNode* getScoreLabel() const { return m_scoreLabel; }
    cocos2d::extension::CCScale9Sprite* getStartLog() const { return m_startLog; }
    const std::vector<cocos2d::extension::CCScale9Sprite*>& getLogs() const { return m_logs; }
    /** The head (mouth) in the world's coordinates. */
    cocos2d::CCPoint headPosition() const;
    /** Distance from the aimed log to the head, and the reach within which a tap scores. */
    float distanceToAimedLog() const;
    float reach() const;

protected:
    void showHint();
    cocos2d::extension::CCScale9Sprite* makeLog(float thickness, float rotation);
    void addLog();
    void addScore();
    void playFall(cocos2d::CCNode* aimedLog);
    void endGame();
    void delayedGameOver(float dt);
    void showGameOver(cocos2d::CCObject* sender);
    void removeNode(cocos2d::CCNode* node);
    cocos2d::extension::CCScale9Sprite* aimedLog() const;

    // ---- skeleton
    int m_gameId = 0;
    int m_score = 0; // logs reached; also the index in m_logs of the log aimed at
    bool m_isStarted = false;
    bool m_isOver = false;
    cocos2d::CCLabelAtlas* m_scoreLabel = NULL;
    cocos2d::CCLayerColor* m_hintLayer = NULL;
    cocos2d::CCPoint m_origin;     // visible origin
    cocos2d::CCSize m_visibleSize; // visible size
    cocos2d::CCPoint m_center;     // centre of the visible area

    // ---- nodes on screen
    cocos2d::CCLayer* m_world = NULL; // circle, logs and worm; zooms in on a fall
    cocos2d::CCPoint m_circleCenter;  // visible centre + (0, 120)
    cocos2d::CCSprite* m_circle = NULL;
    cocos2d::extension::CCScale9Sprite* m_startLog = NULL;   // the worm starts on it
    std::vector<cocos2d::extension::CCScale9Sprite*> m_logs; // added since, round the rim
    cocos2d::CCPoint m_lastLogEnd;                           // rim point of the newest log
    Player2* m_worm = NULL;
    cocos2d::CCSprite* m_readyTip = NULL;

    // ---- state of play
    int m_phase = kBending;
};

#endif
