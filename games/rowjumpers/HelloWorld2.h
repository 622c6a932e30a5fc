// Row jumpers (game id 3): the screen is cut into horizontal bands; in each
// active band a runner circles inside a wheel, standing on its rim, while a
// disc on the rim circles the other way. A touch in a band makes its runner
// jump towards the wheel's centre so the disc passes beneath. A second band
// joins after about 5.4 s and a third after about 8.8 s; the first contact ends
// the game. The score is the whole seconds survived. Played with several
// fingers.
#ifndef ONETAP_GAMES_ROWJUMPERS_HELLOWORLD2_H
#define ONETAP_GAMES_ROWJUMPERS_HELLOWORLD2_H

#include <vector>

#include "cocos2d.h"

class HelloWorld2 : public cocos2d::CCLayer {
public:
    /** Bands from the bottom; band 3 lies above the screen and never becomes
     * active. */
    static const int kBandCount = 4;

    HelloWorld2() = default;
    virtual ~HelloWorld2() = default;

    /** A scene with a new game of row jumpers. */
    static cocos2d::CCScene* scene(int gameId, int level = 0);

    virtual void update(float dt);
    /** Play runs from the moment the scene is entered. */
    virtual void onEnter();
    virtual void onExit();
    /** Every touch jumps the runner of its band (one tap sound per event); none
     * after the end. */
    virtual void ccTouchesBegan(cocos2d::CCSet* touches, cocos2d::CCEvent* event);
    virtual void ccTouchesMoved(cocos2d::CCSet* touches, cocos2d::CCEvent* event);
    virtual void ccTouchesEnded(cocos2d::CCSet* touches, cocos2d::CCEvent* event);
    virtual void registerWithTouchDispatcher();

    using cocos2d::CCLayer::init;
    /** The bands, the four wheels and runners (hidden), the score, and band 0
     * made active. */
    virtual bool init(int gameId);

    /** Centre of band's wheel: the visible centre's x, 285 + 270 x band. */
    cocos2d::CCPoint wheelCentre(int band) const;
    /** Makes a band active: its wheel, runner and one disc fade in, half a turn
     * apart. */
    void addRow(int band);

    // ---- read-only views for tests and the autoplay runner
    bool isOver() const { return m_isOver; }
    int getScore() const { return m_score; }
    bool isActive(int band) const { return m_wheels[band]->isVisible(); }
    bool isJumping(int band) const { return m_jumping[band]; }
    cocos2d::CCSprite* getRunner(int band) const { return m_runners[band]; }
    cocos2d::CCSprite* getWheel(int band) const { return m_wheels[band]; }
    const std::vector<cocos2d::CCSprite*>& getObstacles(int band) const { return m_obstacles[band]; }
    /** The band's tutorial hand, or NULL when the band showed none. */
    cocos2d::CCSprite* getTutorialHand(int band) const { return m_tutorialHands[band]; }
    /** The band a touch at height y selects (by y alone). */
    int bandAt(float y) const;

protected:
    void endGame();
    void delayedGameOver(float dt);
    void showGameOver();
    /** The wheel's radius: half its image's height at its scale. */
    float wheelRadius(int band) const;

    // ---- skeleton
    int m_gameId = 0;
    cocos2d::CCPoint m_origin;     // visible origin
    cocos2d::CCSize m_visibleSize; // visible size
    cocos2d::CCPoint m_center;     // centre of the visible area
    bool m_isOver = false;         // a runner was hit; update and touches do nothing
    int m_score = 0;               // whole seconds survived
    cocos2d::CCLabelBMFont* m_scoreLabel = NULL;

    // ---- nodes on screen
    std::vector<cocos2d::CCSprite*> m_wheels;                // band order; active while shown
    std::vector<cocos2d::CCSprite*> m_runners;               // band order
    std::vector<cocos2d::CCSprite*> m_obstacles[kBandCount]; // each band's discs
    cocos2d::CCSprite* m_tutorialHands[kBandCount] = {};     // each band's hand, or NULL
    cocos2d::CCParticleSystem* m_explosion = NULL;           // fired at the runner that is hit

    // ---- state of play
    float m_timerAccum = 0;                 // seconds towards the next whole second
    float m_runnerSpeed[kBandCount] = {};   // degrees per second, counter-clockwise
    float m_obstacleSpeed[kBandCount] = {}; // degrees per second, clockwise
    float m_rowTop[kBandCount] = {};        // top edge of each band
    bool m_jumping[kBandCount] = {};        // the band's runner is in the air
    float m_jumpVelocity[kBandCount] = {};  // towards the wheel's centre, points per second
};

#endif
