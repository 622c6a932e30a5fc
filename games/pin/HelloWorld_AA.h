// The pin game (game id 12): a circle turns with pins standing on it; every tap shoots the front pin
// of the numbered queue up into the bottom of the circle. A new pin touching one already there loses
// the level; the last pin placed without a touch wins it. The only game with levels (g_aaLevels).
#ifndef ONETAP_GAMES_PRECISION_HELLOWORLD_AA_H
#define ONETAP_GAMES_PRECISION_HELLOWORLD_AA_H

#include <vector>

#include "cocos2d.h"

struct AAInfo;

class HelloWorld_AA : public cocos2d::CCLayer {
public:
    HelloWorld_AA() = default;
    virtual ~HelloWorld_AA() = default;

    /**
     * A scene with a new pin game at level (1 .. number of levels; the start screen and the result panel
     * clamp it). A level outside the list is logged and plays as an empty level.
     */
    static cocos2d::CCScene* scene(int gameId, int level);

    virtual void update(float dt);
    virtual void onEnter();
    virtual void onExit();
    /** Every touch while the level runs shoots (and removes the hint); none after the end. */
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);

    using cocos2d::CCLayer::init;
    /** The game's own init: the circle, its pins and spokes, the queue, the hint and the banner. */
    virtual bool init(int gameId, int level);

    /**
     * Whether two pins at these centres touch: closer than one pin diameter. Exactly one diameter apart
     * is no touch.
     */
    static bool pinsTouch(const cocos2d::CCPoint& a, const cocos2d::CCPoint& b);

    // ---- read-only views for tests and the autoplay runner
    int getLevel() const { return m_level; }
    bool isOver() const { return m_isOver; }
    bool hasWon() const { return m_won; }
    bool isHalfSpeed() const { return m_halfSpeed; }
    bool isReversed() const { return m_reversed; }
    /** Pins standing on the circle (positions relative to its centre), in placing order. */
    const std::vector<cocos2d::CCSprite*>& getPins() const { return m_pins; }
    /** Pins waiting to be shot, front first. */
    const std::vector<cocos2d::CCSprite*>& getQueue() const { return m_queue; }
    /** Pins shot and not yet arrived. */
    int getPinsInFlight() const { return m_pinsInFlight; }
    cocos2d::CCLayerColor* getHintLayer() const { return m_hintLayer; }
    cocos2d::CCLayer* getCircleLayer() const { return m_circleLayer; }

protected:
    void showHint();
    /** Shoots the front pin of the queue; nothing when the queue is empty. */
    void shootBall();
    /** A shot pin reached the bottom of the ring: it sticks, then the touch test and the win test. */
    void onBallArrived(cocos2d::CCNode* pin);
    void endGame();
    void delayedGameOver(float dt);
    void showGameOver(cocos2d::CCObject* sender);
    void toggleHalfSpeed(float dt);
    void toggleDirection(float dt);

    // ---- skeleton
    int m_gameId = 0;
    cocos2d::CCPoint m_origin;                 // visible origin
    cocos2d::CCSize m_visibleSize;             // visible size
    cocos2d::CCPoint m_center;                 // centre of the visible area
    bool m_isOver = false;                     // the level has ended; touches and update do nothing
    cocos2d::CCLayerColor* m_hintLayer = NULL; // first-run hint while shown

    // ---- nodes on screen
    cocos2d::CCLayer* m_circleLayer = NULL;  // origin at the circle's centre; pins, spokes and queue
    std::vector<cocos2d::CCSprite*> m_pins;  // pins standing on the circle, placing order
    std::vector<cocos2d::CCSprite*> m_queue; // pins waiting to be shot, front first
    std::vector<cocos2d::CCSprite*> m_lines; // one spoke per pin on the circle

    // ---- state of play
    int m_level = 0;             // 1-based level being played (also the panel's score)
    const AAInfo* m_info = NULL; // the level's entry of g_aaLevels (not owned)
    int m_pinsInFlight = 0;      // shot, not yet arrived
    bool m_won = false;          // set at the end: true for a win
    bool m_halfSpeed = false;    // flipped by the speed toggle
    bool m_reversed = false;     // flipped by the direction toggle
};

#endif
