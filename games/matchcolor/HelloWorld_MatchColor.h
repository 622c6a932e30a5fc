// Colour match (game id 8): a row of red and green blocks lies near the bottom; red and green items
// fall into random columns. Every tap shifts the row one column to the right, the block leaving the
// right edge coming back at the left. An item landing on its own colour scores; on the other colour
// it explodes and ends the game.
#ifndef ONETAP_GAMES_MATCHCOLOR_HELLOWORLD_MATCHCOLOR_H
#define ONETAP_GAMES_MATCHCOLOR_HELLOWORLD_MATCHCOLOR_H

#include <list>
#include <map>
#include <vector>

#include "cocos2d.h"

class HelloWorld_MatchColor : public cocos2d::CCLayer {
public:
    HelloWorld_MatchColor() = default;
    virtual ~HelloWorld_MatchColor() = default;

    static cocos2d::CCScene* scene(int gameId, int level = 0);

    /** Falling, landing and matching; nothing once over. */
    virtual void update(float dt);
    /** Starts play at once unless the first-run hint shows. */
    virtual void onEnter();
    virtual void onExit();
    /** The hint's touch starts play; every later tap shifts the row (refused while it moves). */
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);

    using cocos2d::CCLayer::init;
    /** The background, the score, the explosions, the row of ten blocks, the hint and the banner. */
    virtual bool init(int gameId);

    /** The whole part of a draw over [0, count], held below count: the top of the range is count - 1. */
    static int wholeDrawBelow(float draw, int count);

    /** A falling item of colour (0 red, 1 green) over column (0 .. 7), with its trail. */
    cocos2d::CCSprite* addItem(int colour, int column);

    // ---- read-only views for tests and tools
    bool isStarted() const { return m_isStarted; }
    bool isOver() const { return m_isOver; }
    int getScore() const { return m_score; }
    float getRowY() const { return m_rowY; }
    int getWrapIndex() const { return m_wrapIndex; }
    cocos2d::CCLayer* getRowLayer() const { return m_rowLayer; }
    const std::vector<cocos2d::CCSprite*>& getRowBlocks() const { return m_rowBlocks; }
    const std::list<cocos2d::CCSprite*>& getItems() const { return m_items; }
    const std::map<cocos2d::CCSprite*, cocos2d::CCMotionStreak*>& getTrails() const { return m_trails; }
    cocos2d::CCParticleSystemQuad* getExplosion(int colour) const { return m_explosions[colour]; }
    cocos2d::CCLayerColor* getHintLayer() const { return m_hintLayer; }
    /** Index in the row of the block nearest on screen to x (the lower index on a tie). */
    int nearestBlock(float x) const;

protected:
    void showHint();
    void startPlay();
    /** One tap's shift of the row; refused while the previous shift still runs. */
    void shiftRow();
    void spawnItem(float dt);
    /** A caught item leaves: its trail fades out and then goes. */
    void catchItem(cocos2d::CCSprite* item);
    void addScore();
    void endGame();
    void delayedGameOver(float dt);
    void showGameOver(cocos2d::CCObject* sender);

    // ---- skeleton
    int m_gameId = 0;
    int m_score = 0;
    cocos2d::CCPoint m_origin;
    cocos2d::CCSize m_visibleSize;
    cocos2d::CCPoint m_center;
    bool m_isStarted = false;
    bool m_isOver = false;
    cocos2d::CCLabelAtlas* m_scoreLabel = NULL;
    cocos2d::CCLayerColor* m_hintLayer = NULL;

    // ---- the row
    int m_colourCount = 2;                       // 0 red, 1 green
    int m_columnCount = 8;                       // columns across the screen, 80 wide each
    float m_rowY = 0;                            // y of the row
    cocos2d::CCLayer* m_rowLayer = NULL;         // holds the blocks; moves right by a column per tap
    std::vector<cocos2d::CCSprite*> m_rowBlocks; // in creation order; tag = colour
    int m_wrapIndex = 0;                         // the block the next shift moves to the left end

    // ---- falling items
    std::list<cocos2d::CCSprite*> m_items;                           // oldest first; tag = colour
    std::map<cocos2d::CCSprite*, cocos2d::CCMotionStreak*> m_trails; // each falling item's trail
    cocos2d::CCParticleSystemQuad* m_explosions[2] = {NULL, NULL};   // red, green
};

#endif
