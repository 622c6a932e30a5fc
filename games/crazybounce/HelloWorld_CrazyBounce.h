// The heptagon bounce (game id 7): a ball bounces straight up and down inside a seven-sided figure
// whose sides have seven colours; every tap turns the figure by one side. Each landing must meet the
// side of the ball's colour: a match scores and gives the ball a new colour, a mismatch ends the game.
#ifndef ONETAP_GAMES_CRAZYBOUNCE_HELLOWORLD_CRAZYBOUNCE_H
#define ONETAP_GAMES_CRAZYBOUNCE_HELLOWORLD_CRAZYBOUNCE_H

#include "cocos2d.h"

class HelloWorld_CrazyBounce : public cocos2d::CCLayer {
public:
    /** Sides of the figure, and colours of the ball. */
    static const int kSides = 7;

    HelloWorld_CrazyBounce() = default;
    virtual ~HelloWorld_CrazyBounce() = default;

    static cocos2d::CCScene* scene(int gameId);

    virtual void update(float dt);
    /** Starts the bounce at once unless the hint is shown (then the first touch starts it). */
    virtual void onEnter();
    virtual void onExit();
    /** Turns the figure by one side (the touch that starts the game does not); refused after the end. */
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);

    using cocos2d::CCLayer::init;
    /** The background, score, figure, red ball and hint. */
    virtual bool init(int gameId);

    /** The ball's colour after a matched landing: (colour + trunc(step)) mod 7, step in [1, 5.99]. */
    static int nextColour(int colour, float step);
    /** The bounce every landing gives: gravity and launch speed that rise 250 points in 0.6 s. */
    static float gravity();
    static float launchSpeed();

    // ---- read-only views for tests and the autoplay runner
    bool isStarted() const { return m_isStarted; }
    bool isOver() const { return m_isOver; }
    int getScore() const { return m_score; }
    int getSideIndex() const { return m_sideIndex; }
    float getVelocity() const { return m_velocity; }
    cocos2d::CCSprite* getHeptagon() const { return m_heptagon; }
    cocos2d::CCSprite* getBall() const { return m_ball; }
    cocos2d::CCLayerColor* getHintLayer() const { return m_hintLayer; }
    /** The ball's centre y at which a falling ball lands. */
    float landingY() const;

protected:
    void initBounceJump();
    void showHint();
    void startBouncing();
    /** A turn of -360/7 degrees in 0.06 s, then advanceSide; nothing while a turn runs. */
    void rotateHeptagon();
    void advanceSide();
    void addScore();
    void endGame();
    void delayedGameOver(float dt);
    void showGameOver();

    // ---- skeleton
    int m_gameId = 0;
    cocos2d::CCPoint m_origin;     // visible origin
    cocos2d::CCSize m_visibleSize; // visible size
    cocos2d::CCPoint m_center;     // centre of the visible area
    bool m_isStarted = false;      // the ball moves
    bool m_isOver = false;         // a landing missed; touches and update do nothing
    int m_score = 0;               // matched landings
    cocos2d::CCLabelAtlas* m_scoreLabel = NULL;
    cocos2d::CCLayerColor* m_hintLayer = NULL; // first-run hint while shown

    // ---- nodes and play
    cocos2d::CCSprite* m_heptagon = NULL; // the seven-sided figure
    cocos2d::CCSprite* m_ball = NULL;     // its tag is its colour, 0 .. 6
    int m_sideIndex = 0;                  // the side now at the bottom, 0 .. 6
    float m_velocity = 0;                 // points per second, upward positive
};

#endif
