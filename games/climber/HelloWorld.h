// The climber (game ids 13 to 16, 27 and 28): a bird hops up the centre column through rows of sliding
// half-doors and spinning bars. Every tap gives it a fixed upward speed and gravity pulls it down;
// passing a row's centre line scores, every eighth point builds the next batch of eight rows, faster and
// closer together. Touching a bar or the floor frame, or falling below the frame's centre, ends the game.
// Six variants: classic, hard, stealth (the bird fades), darkness (the screen fades to black), sixteen
// rows against the clock, and fifteen seconds.
#ifndef ONETAP_GAMES_CLIMBER_HELLOWORLD_H
#define ONETAP_GAMES_CLIMBER_HELLOWORLD_H

#include <list>
#include <random>

#include "cocos2d.h"
#include "cocos-ext.h"

class Dungeon;
class DungeonPipe;

/** Variants by game id. */
enum ClimberVariant {
    kClimberClassic = 1,   // id 13
    kClimberHard = 2,      // id 14
    kClimberStealth = 3,   // id 15
    kClimberDarkness = 4,  // id 16
    kClimberSixteen = 5,   // id 27: the time to pass 16 rows
    kClimberCountdown = 6, // id 28: rows in 15 seconds
};

class HelloWorld : public cocos2d::CCLayer {
public:
    HelloWorld() = default;
    virtual ~HelloWorld() = default;

    /** A scene with a new climber of the game id's variant (an unknown id plays the classic one). */
    static cocos2d::CCScene* scene(int gameId, int level);

    virtual void update(float dt);
    virtual void onEnter();
    virtual void onExit();
    /** The hint tap only removes the hint; every other tap before the end jumps (the first also starts). */
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchMoved(cocos2d::CCTouch*, cocos2d::CCEvent*) {}
    virtual void ccTouchEnded(cocos2d::CCTouch*, cocos2d::CCEvent*) {}

    using cocos2d::CCLayer::init;
    /** The game's own init: background, bird, floor frame, ready sprites, the first batch of rows. */
    virtual bool init(int gameId);

    /** The variant of a game id; 0 when the id is not the climber's. */
    static int variantForGameId(int gameId);

    /**
     * The floor frame's hit rectangle: its box at its scale, 5 points in from every side. A frame with
     * preferred size (W, H) at P and scale s gives origin P - (W s / 2 - 5, H s / 2 - 5), size (W s - 10,
     * H s - 10).
     */
    static cocos2d::CCRect floorHitRect(cocos2d::CCNode* node);

    // ---- rows (HelloWorldRows.cpp)
    /** A new part of a type with its motion running, turned to angle; speedClass is the row's pattern. */
    static DungeonPipe* createPipe(int type, float speedClass, float angle);
    /** A new row of pattern 1 to 8 with its parts (and, but for pattern 1, its pivot markers) in place. */
    static Dungeon* buildDungeon(int pattern);
    /** Builds a row of the pattern, places it above the last row and lists it. */
    void addDungeon(int pattern);
    /** Speeds the next batch up, brings it closer, and adds its eight rows, one of each pattern. */
    void spawnDungeons();

    /** Sets the row values a new game starts from (before its first batch raises them). */
    static void resetRowTuning(float speedFactor, float rowGap);
    /** The factor on every part's speed of the next row built. */
    static float getSpeedFactor();
    /** The distance between rows of the next row built. */
    static float getRowGap();
    /** The upward speed a tap gives (points per second). */
    static float getJumpSpeed();
    /** The downward acceleration (points per second squared). */
    static float getGravity();

    // ---- read-only views for tests and the autoplay runner
    int getVariant() const { return m_variant; }
    int getScore() const { return m_score; }
    int getSeconds() const { return m_seconds; }
    bool isStarted() const { return m_isStarted; }
    bool isOver() const { return m_isOver; }
    float getVelocity() const { return m_velocity; }
    cocos2d::CCSprite* getBird() const { return m_bird; }
    cocos2d::CCLayer* getWorldLayer() const { return m_worldLayer; }
    const std::list<Dungeon*>& getRows() const { return m_rows; }
    cocos2d::extension::CCScale9Sprite* getFloorFrame() const { return m_floorFrame; }
    cocos2d::CCSprite* getReadyTip() const { return m_readyTip; }
    cocos2d::CCSprite* getFasterBanner() const { return m_fasterBanner; }
    cocos2d::CCParticleSystem* getExplosion() const { return m_explosion; }
    cocos2d::extension::CCScale9Sprite* getDarkness() const { return m_darkness; }
    cocos2d::CCLabelTTF* getTimerLabel() const { return m_timerLabel; }
    cocos2d::CCLabelAtlas* getScoreLabel() const { return m_scoreLabel; }
    cocos2d::CCLayerColor* getHintLayer() const { return m_hintLayer; }
    /** The bird's hit radius: half its shown width at its scale. */
    float birdRadius() const;

protected:
    void makeBird();
    void showHint();
    /** Timers of variants 5 and 6; true when the countdown ended the game. */
    bool advanceTimer(float dt);
    /** The bird passed the next row; every eighth point builds a batch (and may show the banner). */
    void passRow();
    /** Whether the bird's circle touches the floor frame or any part of any row. */
    bool birdHitsSomething();
    void crash();
    void addScore();
    void stealthCycle(cocos2d::CCNode* node);
    void darknessCycle(cocos2d::CCNode* node);
    void endGame();
    void delayedGameOver(float dt);
    void showGameOver(cocos2d::CCObject* sender);

    // ---- skeleton
    int m_gameId = 0;
    int m_score = 0;               // rows passed, and the index in m_rows of the next row to pass
    cocos2d::CCPoint m_origin;     // visible origin
    cocos2d::CCSize m_visibleSize; // visible size
    cocos2d::CCPoint m_center;     // centre of the visible area
    bool m_isStarted = false;      // the first tap came
    bool m_isOver = false;         // crashed, fell, won or ran out of time
    cocos2d::CCLabelAtlas* m_scoreLabel = NULL; // shown from the first tap
    cocos2d::CCLayerColor* m_hintLayer = NULL;  // first-run hint of variants 5 and 6 while shown

    // ---- nodes on screen
    int m_variant = kClimberClassic;
    cocos2d::CCLayer* m_worldLayer = NULL; // scrolls vertically: bird, rows, floor frame, banner, explosion
    cocos2d::CCLayer* m_rowLayer = NULL;   // parent of every row
    std::list<Dungeon*> m_rows;            // every row of this game, lowest first, never removed
    cocos2d::CCSprite* m_bird = NULL;
    cocos2d::extension::CCScale9Sprite* m_floorFrame = NULL; // under the bird's start
    cocos2d::CCSprite* m_readyTip = NULL;
    cocos2d::CCSprite* m_readyTile = NULL;
    cocos2d::CCSprite* m_fasterBanner = NULL; // shown when a batch speeds up (variants 1 and 2)
    cocos2d::CCParticleSystem* m_explosion = NULL;
    cocos2d::extension::CCScale9Sprite* m_darkness = NULL; // variant 4 only
    cocos2d::CCLabelTTF* m_timerTitle = NULL;              // variants 5 and 6 only
    cocos2d::CCLabelTTF* m_timerLabel = NULL;              // variants 5 and 6 only

    // ---- state of play
    float m_velocity = 0;      // points per second, upwards positive
    float m_stealthHide = 1.5; // seconds the bird stays invisible in each stealth cycle
    float m_darkHold = 0.5;    // seconds the overlay stays fully dark in each darkness cycle
    float m_timerAccum = 0;    // towards the next whole second (variants 5 and 6)
    int m_seconds = 0;         // whole seconds since the first tap (variants 5 and 6)
    std::mt19937 m_rowShuffle; // orders each batch; seeded from rand(), so a seeded game replays its rows
};

#endif
