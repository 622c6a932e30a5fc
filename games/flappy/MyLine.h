// One straight segment of the flappy circle's pipe: the pipe image scaled to the segment's length,
// anchored at the middle of its left end and turned by its angle.
#ifndef ONETAP_GAMES_FLAPPY_MYLINE_H
#define ONETAP_GAMES_FLAPPY_MYLINE_H

#include "cocos2d.h"

class MyLine : public cocos2d::CCSprite {
public:
    /** Length of "Pipes01-hd3.png", the pipe image, along the pipe. */
    static constexpr float kImageLength = 660;

    /**
     * A segment of length points turned clockwise by angle degrees (also its rotation), drawn at half
     * the image's height; an empty sprite of the same geometry when the image is missing (logged).
     */
    static MyLine* create(float length, float angle);

    float getLength() const { return m_length; }
    float getAngle() const { return m_angle; }

private:
    float m_length = 0; // points along the segment
    float m_angle = 0;  // degrees, clockwise, equal to the rotation
};

#endif
