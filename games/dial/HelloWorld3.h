// The dial with the turning ball (game ids 5 and 6): a numbered ball circles a dial of 4 (id 5) or 8
// (id 6) numbered sectors. Tapping while the ball is over its own number scores, gives the ball a new
// number and reverses it; a tap anywhere else, or letting the ball pass its sector untapped, ends the
// game. The score is the number of hits.
#ifndef ONETAP_GAMES_DIAL_HELLOWORLD3_H
#define ONETAP_GAMES_DIAL_HELLOWORLD3_H

#include "cocos2d.h"

class HelloWorld3 : public cocos2d::CCLayer {
public:
    HelloWorld3() = default;
    virtual ~HelloWorld3() = default;

    /** A scene with a new game: game id 5 plays the four-sector dial, any other id the eight-sector one. */
    static cocos2d::CCScene* scene(int gameId);

    virtual void update(float dt);
    /** Starts the turn at once unless the hint is shown (then the first touch starts it, untested). */
    virtual void onEnter();
    virtual void onExit();
    /** A tap: a hit in the ball's sector, else the end; not claimed after the end. */
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);

    using cocos2d::CCLayer::init;
    /** The background, the dial of the variant with its numbered ball, the score and the hint. */
    virtual bool init(int gameId);

    /**
     * The ball's angle r in whole degrees, 0 .. 359, clockwise from straight up: the whole part of the
     * rotation, modulo 360, plus 360 when negative.
     */
    static int ballAngle(float rotation);
    /**
     * Whether angle r lies in the sector of number on a dial of sectors: on four sectors, 1 is the top
     * quarter (r < 45 or r >= 315) and the others follow clockwise; on eight, number n spans
     * 45 (n - 1) .. 45 n with both ends, so a multiple of 45 lies in two sectors.
     */
    static bool sectorHolds(int sectors, int number, int r);
    /**
     * The ball's number after a hit on number current, from the draw k (1 .. sectors) and, on the
     * eight-sector dial, the coin: there, heads gives the sector next to the ball in its new direction
     * (current - 1 while it was turning clockwise, current + 1 while counter-clockwise). Wrapped into
     * 1 .. sectors.
     */
    static int nextNumber(int variant, int sectors, int current, int direction, int k, bool heads);
    /** The image number of a four-sector number: 1, 2, 3, 4 show "b_1", "b_3", "b_4", "b_6". */
    static int ballImageNumber(int number);

    /** The test of the ball's sector for its number at its angle now. */
    bool sectorUnderBall(cocos2d::CCSprite* ball) const;

    // ---- read-only views for tests and the autoplay runner
    int getVariant() const { return m_variant; }
    int getSectorCount() const { return m_sectorCount; }
    bool isStarted() const { return m_isStarted; }
    bool isOver() const { return m_isOver; }
    int getScore() const { return m_score; }
    float getTurnSpeed() const { return m_turnSpeed; }
    int getTurnDirection() const { return m_turnDirection; }
    cocos2d::CCSprite* getBall() const { return m_ball; }
    cocos2d::CCLayerColor* getHintLayer() const { return m_hintLayer; }

protected:
    void showHint();
    void startTurning();
    void addScore();
    /** Shows the image of the number on the ball, by the variant's rule. */
    void showBallNumber(int number);
    void endGame();
    void delayedGameOver(float dt);
    void showGameOver();

    // ---- skeleton
    int m_gameId = 0;
    cocos2d::CCPoint m_origin;     // visible origin
    cocos2d::CCSize m_visibleSize; // visible size
    cocos2d::CCPoint m_center;     // centre of the visible area
    bool m_isStarted = false;      // the ball turns
    bool m_isOver = false;         // a miss; touches and update do nothing
    int m_score = 0;               // hits
    cocos2d::CCLabelAtlas* m_scoreLabel = NULL;
    cocos2d::CCLayerColor* m_hintLayer = NULL; // first-run hint while shown

    // ---- the dial
    int m_variant = 1;                // 1: four sectors (id 5), 2: eight sectors (id 6)
    int m_sectorCount = 4;            // sectors of the dial
    cocos2d::CCNode* m_dial = NULL;   // at the visible centre; the dial image and the ball
    cocos2d::CCSprite* m_ball = NULL; // its tag is its number
    float m_turnSpeed = 240;          // degrees per second
    int m_turnDirection = 0;          // 0: rotation grows (clockwise), 1: it shrinks
};

#endif
