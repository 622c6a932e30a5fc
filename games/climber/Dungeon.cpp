/*
 * Builds the climber's row parts and rows and finds each part's hit box. The box is centred on the
 * part's position plus its row's position. For arm types it is moved half the arm's length along
 * the arm's current direction. makeStretchedImage makes the bar images and uses an empty
 * nine-slice node when the file cannot be loaded.
 */
#include "games/climber/Dungeon.h"

#include <cmath>

USING_NS_CC;
USING_NS_CC_EXT;

// Degrees to radians, as the row geometry has always used it.
static const float s_radiansPerDegree = 0.017453292f;

DungeonPipe* DungeonPipe::create(int type, float width, float height) {
    DungeonPipe* pipe = new DungeonPipe();
    pipe->init();
    pipe->autorelease();
    pipe->m_type = type;
    pipe->m_width = width;
    pipe->m_height = height;
    return pipe;
}

CCRect DungeonPipe::hitRect() {
    CCNode* row = getParent();
    // A part with no parent is measured from its own position alone.
    CCPoint middle = row ? ccpAdd(row->getPosition(), getPosition()) : getPosition();
    if (m_type == kPipeArmClockwise || m_type == kPipeArmCounter) {
        // NOTE: a node turns clockwise for a positive rotation; the arm's direction is counted
        // counter-clockwise, hence the minus.
        const float a = -getRotation() * s_radiansPerDegree;
        // Worked example for a 110-long clockwise arm. At rotation 0, a is 0 and the box centre
        // moves (55, 0) to the right. At rotation 90, a is -90 degrees, halfArm is (0, -55) and
        // the centre moves down.
        const CCPoint halfArm = ccp(m_width / 2 * std::cos(a), m_width / 2 * std::sin(a));
        middle = m_type == kPipeArmClockwise ? ccpAdd(middle, halfArm) : ccpSub(middle, halfArm);
    }
    return CCRect(middle.x - m_width / 2, middle.y - m_height / 2, m_width, m_height);
}

Dungeon* Dungeon::create() {
    Dungeon* row = new Dungeon();
    row->init();
    row->autorelease();
    return row;
}

void Dungeon::addPipe(DungeonPipe* pipe) {
    addChild(pipe);
    m_pipes.push_back(pipe);
}

CCScale9Sprite* makeStretchedImage(const char* file, const CCSize& size) {
    CCScale9Sprite* image = CCScale9Sprite::create(file);
    if (!image) {
        CCLOG("climber: image %s missing; an empty stretched image stands in", file);
        image = CCScale9Sprite::create();
    }
    image->setPreferredSize(size);
    return image;
}
