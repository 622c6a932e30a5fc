// The platform runner (game id 26): a runner runs right without stopping and wraps round the screen.
// Above the ground stand levels 250 apart, each spanning the width but for one gap 150 wide. A tap
// makes the runner jump; a jump at the right moment carries it up through the gap of the level above.
// Each level climbed scores, adds a level on top and (from the second point) scrolls the world down.
// Running into the gap of its own level, or striking a platform from below or the side, ends the game.
#ifndef ONETAP_GAMES_TREEDASH_HELLOWORLD_TREEDASH_H
#define ONETAP_GAMES_TREEDASH_HELLOWORLD_TREEDASH_H

#include <string>
#include <vector>

#include "cocos2d.h"
#include "cocos-ext.h"

/** The platform runner's game id. */
constexpr int kTreedashGameId = 26;

/** Sets the jump's gravity so that a jump rises one level spacing while crossing one gap width. */
void computeJumpGravity();
/** The gravity computeJumpGravity set, points per second squared. */
float jumpGravity();

class HelloWorld_Treedash : public cocos2d::CCLayer {
public:
    HelloWorld_Treedash() = default;
    virtual ~HelloWorld_Treedash() = default;

    /** A scene with a new game; level is ignored. */
    static cocos2d::CCScene* scene(int gameId, int level);

    virtual void update(float dt);
    virtual void onEnter();
    virtual void onExit();
    /** Starts a jump from a platform; not claimed in the air, after the end or with nothing underfoot. */
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchMoved(cocos2d::CCTouch*, cocos2d::CCEvent*) {}
    virtual void ccTouchEnded(cocos2d::CCTouch*, cocos2d::CCEvent*) {}

    using cocos2d::CCLayer::init;
    /** Background, world, runner, ground, 21 levels, score, prompt; the frame step starts at once. */
    virtual bool init(int gameId);

    /** "run1" until the player has gone to rate the system, then one of "run1" .. "run6". */
    std::string chooseRunAnimation();
    /** Adds one level: its gap centred at gapX, its platforms' centres at height y. */
    void addPlatformPair(float gapX, float y);
    /** Adds the next level above the highest one, its gap placed from the one below. */
    void addNextPlatformPair();
    /** The platform the runner stands on (levels up to the score, then the ground), or NULL. */
    cocos2d::extension::CCScale9Sprite* findSupport();
    /** Whether the runner's box (inset by 5) meets the platform's box. */
    bool hitsPlatform(cocos2d::extension::CCScale9Sprite* platform);

    // ---- read-only views for tests and the autoplay runner
    int getScore() const { return m_score; }
    bool isStarted() const { return m_isStarted; }
    bool isOver() const { return m_isOver; }
    bool isJumping() const { return m_isJumping; }
    float getVelocity() const { return m_velocity; }
    float getKeepY() const { return m_keepY; }
    const std::string& getPlatformSkin() const { return m_platformSkin; }
    const std::string& getRunAnimation() const { return m_runAnimation; }
    cocos2d::CCLayer* getWorldLayer() const { return m_worldLayer; }
    cocos2d::CCSprite* getRunner() const { return m_runner; }
    cocos2d::extension::CCScale9Sprite* getGround() const { return m_ground; }
    /** Two per level from level 1 up: left then right. */
    const std::vector<cocos2d::extension::CCScale9Sprite*>& getPlatforms() const { return m_platforms; }
    cocos2d::CCLabelTTF* getJumpPrompt() const { return m_jumpPrompt; }
    cocos2d::CCLabelBMFont* getScoreLabel() const { return m_scoreLabel; }

protected:
    friend struct TreedashTestAccess;

    cocos2d::extension::CCScale9Sprite* makePlatform(const cocos2d::CCPoint& anchor,
                                                     const cocos2d::CCPoint& at);
    void showHint();
    void addScore();
    void scrollToRunner(bool afterScore);
    void endGame();
    void endGameAfterHit(float dt);
    void delayedGameOver(float dt);
    void showGameOver(cocos2d::CCObject* sender);

    // ---- skeleton
    int m_gameId = 0;
    int m_score = 0; // levels climbed, also the highest level the runner may stand on
    bool m_isStarted = false;
    bool m_isOver = false;
    cocos2d::CCLabelBMFont* m_scoreLabel = NULL;
    cocos2d::CCPoint m_origin;     // visible origin
    cocos2d::CCSize m_visibleSize; // visible size
    cocos2d::CCPoint m_center;     // centre of the visible area

    // ---- nodes on screen
    cocos2d::CCLayer* m_worldLayer = NULL; // ground, platforms, runner and prompt; scrolls vertically
    cocos2d::CCSprite* m_runner = NULL;    // feet at its position
    cocos2d::extension::CCScale9Sprite* m_ground = NULL;
    std::vector<cocos2d::extension::CCScale9Sprite*> m_platforms;
    cocos2d::CCLabelTTF* m_jumpPrompt = NULL; // while the hint is due
    std::string m_platformSkin;
    std::string m_runAnimation;

    // ---- state of play
    bool m_isJumping = false;
    float m_velocity = 0; // vertical, up positive, points per second
    float m_keepY = 0;    // the runner's height on screen the world keeps: level 1's top
};

#endif
