// Circle pong (game id 21): a ball bounces inside a ring; a paddle runs round the ring's edge and every
// tap reverses it. A ball that meets the paddle goes back towards the centre, a little askew, for a
// point; one that finds no paddle leaves the ring and ends the game.
#ifndef ONETAP_GAMES_PONG_HELLOWORLD8_H
#define ONETAP_GAMES_PONG_HELLOWORLD8_H

#include "cocos2d.h"

class HelloWorld8 : public cocos2d::CCLayer {
public:
    HelloWorld8() = default;
    virtual ~HelloWorld8() = default;

    /** A scene with a new game (the skeleton's factory). */
    static cocos2d::CCScene* scene(int gameId);

    virtual void update(float dt);
    virtual void onEnter();
    virtual void onExit();
    /** A tap on the hint only removes it; every other tap before the end reverses the paddle. */
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);

    using cocos2d::CCLayer::init;
    /** The background, ring, ball and paddle, the score, the ready title and tip, the hint. */
    virtual bool init(int gameId);

    /**
     * Whether a paddle at paddleAngle covers a ball at ballAngle (degrees): their difference, taken the
     * shorter way round, strictly inside +-halfAngle.
     */
    static bool paddleCovers(float ballAngle, float paddleAngle, float halfAngle);
    /**
     * The ball's step after a catch: from ball towards centre, speed long, turned counter-clockwise by
     * deviation degrees.
     */
    static cocos2d::CCPoint bounceStep(const cocos2d::CCPoint& ball, const cocos2d::CCPoint& centre,
                                       float speed, float deviation);

    // ---- read-only views for tests and the autoplay runner
    bool isStarted() const { return m_isStarted; }
    bool isOver() const { return m_isOver; }
    int getScore() const { return m_score; }
    bool isPaddleClockwise() const { return m_paddleClockwise == 1; }
    float getPaddleHalfAngle() const { return m_paddleHalfAngle; }
    const cocos2d::CCPoint& getVelocity() const { return m_velocity; }
    const cocos2d::CCPoint& getCenter() const { return m_center; }
    cocos2d::CCSprite* getRing() const { return m_ring; }
    cocos2d::CCSprite* getBall() const { return m_ball; }
    cocos2d::CCSprite* getPaddle() const { return m_paddle; }
    cocos2d::CCLabelTTF* getScoreLabel() const { return m_scoreLabel; }
    cocos2d::CCLayerColor* getHintLayer() const { return m_hintLayer; }

protected:
    void showHint();
    void endGame();
    void delayedGameOver(float dt);
    void showGameOver(cocos2d::CCObject* sender);

    // ---- skeleton
    int m_gameId = 0;
    cocos2d::CCPoint m_origin;     // visible origin
    cocos2d::CCSize m_visibleSize; // visible size
    cocos2d::CCPoint m_center;     // centre of the visible area, the ring's centre
    bool m_isStarted = false;      // the first claimed tap came
    bool m_isOver = false;         // the ball left the ring
    int m_score = 0;               // bounces
    cocos2d::CCLabelTTF* m_scoreLabel = NULL;
    cocos2d::CCLayerColor* m_hintLayer = NULL;

    // ---- nodes on screen
    cocos2d::CCSprite* m_ring = NULL;
    cocos2d::CCSprite* m_ball = NULL;
    cocos2d::CCSprite* m_paddle = NULL;
    cocos2d::CCSprite* m_readyTitle = NULL; // drops in before the start
    cocos2d::CCSprite* m_readyTip = NULL;   // shown before the start

    // ---- state of play
    cocos2d::CCPoint m_velocity; // the ball's step per frame
    float m_ballSpeed = 6;       // length of a step after a bounce, points per frame
    float m_paddleHalfAngle = 0; // half the paddle's arc, degrees
    int m_paddleClockwise = 1;   // 1 clockwise, 0 counter-clockwise
};

/** Registers circle pong (called from the list of games). */
void registerCirclePong();

#endif
