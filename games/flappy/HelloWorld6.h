// The flappy circle (game id 10): a ring hangs on the centre column while an endless pipe of straight
// segments scrolls through it. Each tap hops the ring up, gravity pulls it down, and every joint of
// the pipe that passes the centre column scores, until a rim of the ring touches the pipe or a joint.
#ifndef ONETAP_GAMES_FLAPPY_HELLOWORLD6_H
#define ONETAP_GAMES_FLAPPY_HELLOWORLD6_H

#include <vector>

#include "cocos2d.h"

class MyLine;

class HelloWorld6 : public cocos2d::CCLayer {
public:
    HelloWorld6() = default;
    virtual ~HelloWorld6() = default;

    /** A scene with a new flappy circle game; level is ignored. */
    static cocos2d::CCScene* scene(int gameId, int level);

    virtual void update(float dt);
    virtual void onEnter();
    virtual void onExit();
    /** Every tap before the end sets the ring's upward speed (the first also starts); none after. */
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchMoved(cocos2d::CCTouch*, cocos2d::CCEvent*) {}
    virtual void ccTouchEnded(cocos2d::CCTouch*, cocos2d::CCEvent*) {}

    using cocos2d::CCLayer::init;
    /** The background, the bobbing ring, 30 segments of pipe, the score, ready sprites and strips. */
    virtual bool init(int gameId);

    /** Upward speed a tap gives and the gravity, in points per second (squared). */
    static float jumpSpeed();
    static float gravity();

    // ---- read-only views for tests and the autoplay runner
    int getScore() const { return m_score; }
    bool isStarted() const { return m_isStarted; }
    bool isOver() const { return m_isOver; }
    float getVelocity() const { return m_velocity; }
    /** The right half of the ring: its y is the ring's height. */
    cocos2d::CCSprite* getRingFront() const { return m_ringFront; }
    cocos2d::CCSprite* getRingBack() const { return m_ringBack; }
    cocos2d::CCLayer* getPathLayer() const { return m_pathLayer; }
    const std::vector<MyLine*>& getLines() const { return m_lines; }
    const std::vector<cocos2d::CCSprite*>& getJoints() const { return m_joints; }
    cocos2d::CCNode* getScoreLabel() const { return m_scoreLabel; }

protected:
    MyLine* createPipe(float length, float angle);
    void addSegment();
    /** Whether a rim of the ring at height ringY touches the pipe near the ring (the frame's test). */
    bool ringHitsPipe(float ringY) const;
    void addScore();
    void endGame();
    void delayedGameOver(float dt);
    void showGameOver(cocos2d::CCObject* sender);

    // ---- skeleton
    int m_gameId = 0;
    int m_score = 0; // joints passed; also the index of the next joint cap to score
    bool m_isStarted = false;
    bool m_isOver = false;
    cocos2d::CCLabelBMFont* m_scoreLabel = NULL;
    cocos2d::CCPoint m_origin;     // visible origin
    cocos2d::CCSize m_visibleSize; // visible size
    cocos2d::CCPoint m_center;     // centre of the visible area

    // ---- nodes on screen
    cocos2d::CCLayer* m_pathLayer = NULL;     // segments and joint caps; scrolls left
    cocos2d::CCSprite* m_ringFront = NULL;    // right half, over the pipe
    cocos2d::CCSprite* m_ringBack = NULL;     // left half, under the pipe
    std::vector<MyLine*> m_lines;             // segments in path order, oldest first
    std::vector<cocos2d::CCSprite*> m_joints; // joint caps, oldest first; kept for the whole game
    cocos2d::CCSprite* m_readyTip = NULL;
    cocos2d::CCSprite* m_readyTile = NULL;
    cocos2d::CCSprite* m_borders[2] = {NULL, NULL}; // the scrolling bottom strips

    // ---- state of play
    float m_velocity = 0;              // the ring's vertical speed, up positive
    bool m_reportedNarrowBand = false; // the path generator's fallback was logged this game
};

#endif
