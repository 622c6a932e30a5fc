// The one-pixel game (game id 24): a black dot on a white field. A tap within 50 points of the dot is a
// hit and moves it somewhere else, smaller over the first hits; any other tap ends the game. The hits
// made in the 15 seconds from the first hit are the score.
#ifndef ONETAP_GAMES_ONEPIXEL_HELLOWORLD_ONEPIXEL_H
#define ONETAP_GAMES_ONEPIXEL_HELLOWORLD_ONEPIXEL_H

#include "cocos2d.h"

class HelloWorld_OnePixel : public cocos2d::CCLayer {
public:
    HelloWorld_OnePixel() = default;
    virtual ~HelloWorld_OnePixel() = default;

    /** A scene with a new game (the skeleton's factory). */
    static cocos2d::CCScene* scene(int gameId);

    virtual void update(float dt);
    virtual void onEnter();
    virtual void onExit();
    /** Every touch before the end is judged, the one that removes the hint too: a hit or the end. */
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);

    using cocos2d::CCLayer::init;
    /** The white field, the dot at the centre, the clock label, the hint. */
    virtual bool init(int gameId);

    /** The dot's first scale for a view frame this many device pixels wide: 8 from 1000 to 1500, else 16. */
    static float dotScaleForFrameWidth(float frameWidth);
    /** Whether a touch at touch hits a dot at dot: closer than 50 points. */
    static bool isHit(const cocos2d::CCPoint& touch, const cocos2d::CCPoint& dot);

    // ---- read-only views for tests and the autoplay runner
    bool isStarted() const { return m_isStarted; }
    bool isOver() const { return m_isOver; }
    int getScore() const { return m_score; }
    float getElapsed() const { return m_elapsed; }
    cocos2d::CCSprite* getDot() const { return m_dot; }
    cocos2d::CCLabelTTF* getClockLabel() const { return m_scoreLabel; }
    cocos2d::CCLayerColor* getHintLayer() const { return m_hintLayer; }

protected:
    void showHint();
    /** One hit: the score, the dot to a random place, and smaller while the score is below 5. */
    void movePoint();
    /** The label shows the limit less the whole seconds elapsed. */
    void updateLabel();
    void endGame();
    void delayedGameOver(float dt);
    void showGameOver(cocos2d::CCObject* sender);

    // ---- skeleton
    int m_gameId = 0;
    cocos2d::CCPoint m_origin;                // visible origin
    cocos2d::CCSize m_visibleSize;            // visible size
    cocos2d::CCPoint m_center;                // centre of the visible area
    bool m_isStarted = false;                 // the first hit came; the clock runs
    bool m_isOver = false;                    // a miss or the time limit
    int m_score = 0;                          // hits
    cocos2d::CCLabelTTF* m_scoreLabel = NULL; // the seconds left
    cocos2d::CCLayerColor* m_hintLayer = NULL;

    // ---- nodes on screen and state of play
    cocos2d::CCSprite* m_dot = NULL;
    float m_elapsed = 0; // seconds since the first hit
};

/** Registers the one-pixel game (called from the list of games). */
void registerOnePixelGame();

#endif
