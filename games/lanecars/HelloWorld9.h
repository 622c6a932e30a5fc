// Lane cars (game ids 22, 11 and 23: one, two or three cars): each car drives up its own road of two
// lanes while blue and red circles come down. A touch in a car's zone of the screen moves it to its
// other lane. Every blue circle has to be caught and every red one dodged; the score is the whole
// seconds survived.
#ifndef ONETAP_GAMES_LANECARS_HELLOWORLD9_H
#define ONETAP_GAMES_LANECARS_HELLOWORLD9_H

#include <list>
#include <string>

#include "cocos2d.h"

/** Kinds of circle, as their tags. */
enum LaneCircleKind {
    kBlueCircle = 0, // catch it
    kRedCircle = 1,  // dodge it
};

class HelloWorld9 : public cocos2d::CCLayer {
public:
    HelloWorld9() = default;
    virtual ~HelloWorld9() = default;

    static cocos2d::CCScene* scene(int gameId, int level = 0);

    /** The frame step: score clock, supply of circles, hit tests, scrolling; nothing once over. */
    virtual void update(float dt);
    virtual void onEnter();
    virtual void onExit();
    /** Each touch moves the car of its zone to the other lane; the first one also hides the hint. */
    virtual void ccTouchesBegan(cocos2d::CCSet* touches, cocos2d::CCEvent* event);
    virtual void registerWithTouchDispatcher();

    using cocos2d::CCLayer::init;
    /** The road, markings, cars with their trails, the score, the crash effect and the hint. */
    virtual bool init(int gameId);

    /** Downward speed of the circles, points per second (set by init for the game's mode). */
    static float m_speed;

    /**
     * The number of a car image: 1 or 2 while the player has not rated and the unlock flag is on
     * (the other cars are the reward), otherwise 1 .. 6.
     */
    static int chooseCarImage();
    /** "car<n>.png". */
    static std::string carImageName(int imageNumber);
    /** A node's scaled bounding box around its position, shrunk by 10 on every side. */
    static cocos2d::CCRect hitBox(cocos2d::CCNode* node);

    /** One new circle on every road: above the newest one, or high above the screen on an empty road. */
    void spawnItem();
    /** A circle of kind on road in lane (0 left, 1 right) at height y, appended to the road's list. */
    cocos2d::CCSprite* addCircle(int road, int kind, int lane, float y);
    /** Moves car index to its other lane (a move under way is dropped and the car turns back). */
    void switchLane(int car);
    /** The car whose zone holds screen x. */
    int carForTouchX(float x) const;

    // ---- read-only views for tests and tools
    int getMode() const { return m_mode; }
    float getLaneWidth() const { return m_laneWidth; }
    float getRoadCenter(int road) const { return m_roadCenters[road]; }
    cocos2d::CCSprite* getCar(int index) const { return index >= 0 && index < 3 ? m_cars[index] : NULL; }
    const std::list<cocos2d::CCSprite*>& getCircles(int road) const { return m_items[road]; }
    static float getItemGap();
    int getScore() const { return m_score; }
    bool isOver() const { return m_isOver; }
    cocos2d::CCLayerColor* getHintLayer() const { return m_hintLayer; }
    cocos2d::CCParticleSystemQuad* getCrashEffect() const { return m_crashEffect; }

protected:
    void showHint();
    /** The hit tests of one road; true when they ended the game. */
    bool testRoad(int road);
    void endGame();
    void delayedGameOver(float dt);
    void showGameOver(cocos2d::CCObject* sender);
    float laneX(int road, int lane) const;

    // ---- skeleton
    int m_gameId = 0;
    int m_score = 0; // whole seconds survived
    cocos2d::CCPoint m_origin;
    cocos2d::CCSize m_visibleSize;
    cocos2d::CCPoint m_center;
    bool m_isOver = false;
    cocos2d::CCLabelBMFont* m_scoreLabel = NULL;
    cocos2d::CCLayerColor* m_hintLayer = NULL; // hidden, not removed, by the first touch

    // ---- roads and cars
    int m_mode = 1;                                    // number of cars
    float m_laneWidth = 0;                             // width of one lane
    float m_roadCenters[3] = {0, 0, 0};                // the line between each road's two lanes
    cocos2d::CCSprite* m_cars[3] = {NULL, NULL, NULL}; // tag = lane; entries beyond the mode stay null
    std::list<cocos2d::CCSprite*> m_items[3];          // each road's circles, oldest first; tag = kind

    // ---- state of play
    float m_travel = 0; // distance the circles came down since the last spawn
    float m_clock = 0;  // seconds since the last score tick
    cocos2d::CCParticleSystemQuad* m_crashEffect = NULL; // where a red circle was hit
};

#endif
