// The climber's obstacle rows: a row (Dungeon) is a node holding its bars (DungeonPipe), two long fixed
// bars that leave a 220-point opening on the centre column and the parts that close or sweep it.
// HelloWorld (HelloWorld.h) builds, places and hit-tests them.
#ifndef ONETAP_GAMES_CLIMBER_DUNGEON_H
#define ONETAP_GAMES_CLIMBER_DUNGEON_H

#include <vector>

#include "cocos2d.h"
#include "cocos-ext.h"

/** Part types of a row. */
enum DungeonPipeType {
    kPipeFixed = 0,         // 640 x 40, still
    kPipeLeftDoor = 1,      // 640 x 40, slides between x = -430 and x = -320
    kPipeRightDoor = 2,     // 640 x 40, slides between x = 430 and x = 320
    kPipeSpinClockwise = 3, // 220 x 25, turns about its centre
    kPipeSpinCounter = 4,   // 220 x 25, turns about its centre
    kPipeArmClockwise = 5,  // 110 x 25 from the part's position (to the right at rotation 0), turns about it
    kPipeArmCounter = 6,    // 110 x 25 from the part's position (to the left at rotation 0), turns about it
};

/** One bar of a row. The part is what moves and turns; its one child is the stretched bar image. */
class DungeonPipe : public cocos2d::CCNode {
public:
    virtual ~DungeonPipe() = default;

    /** A new autoreleased part of a type with its bar size; no bar image, no motion yet. */
    static DungeonPipe* create(int type, float width, float height);

    /**
     * The rectangle the bird is tested against, in the terms of the row's parent, before turning: the
     * bar's box around the part's position (types 0 to 4), or around the middle of the arm (types 5 and
     * 6), which depends on the part's rotation. The test turns it by the part's rotation about its centre.
     */
    cocos2d::CCRect hitRect();

    int getType() const { return m_type; }
    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }

private:
    int m_type = kPipeFixed;
    float m_width = 0;  // the bar's length in points
    float m_height = 0; // the bar's thickness in points
};

/** One row of bars. Its parts are its children and are listed in m_pipes in creation order. */
class Dungeon : public cocos2d::CCNode {
public:
    virtual ~Dungeon() = default;

    /** A new autoreleased empty row. */
    static Dungeon* create();

    /** Adds a part as a child and lists it; pivot markers and other decoration are plain children. */
    void addPipe(DungeonPipe* pipe);

    const std::vector<DungeonPipe*>& getPipes() const { return m_pipes; }

private:
    std::vector<DungeonPipe*> m_pipes; // owned by the node tree
};

/**
 * A nine-slice image stretched to size. A missing image is logged and an empty nine-slice node of that
 * size stands in, so the game still plays (and hits) the same.
 */
cocos2d::extension::CCScale9Sprite* makeStretchedImage(const char* file, const cocos2d::CCSize& size);

#endif
