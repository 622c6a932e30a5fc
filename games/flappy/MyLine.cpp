/*
 * Builds one pipe segment sprite from the pipe image, scaled along x to the asked length, halved
 * in height, anchored at its left middle and rotated.
 */
#include "games/flappy/MyLine.h"

USING_NS_CC;

MyLine* MyLine::create(float length, float angle) {
    MyLine* line = new MyLine();
    if (!line->initWithFile("Pipes01-hd3.png")) {
        CCLOG("flappy circle: pipe image Pipes01-hd3.png missing; the segment is not drawn");
        line->init();
    }
    line->autorelease();
    line->m_length = length;
    line->m_angle = angle;
    line->setAnchorPoint(ccp(0, 0.5f));
    // For example, a 330-point segment gets an x scale of 330 / 660 = 0.5.
    line->setScaleX(length / kImageLength);
    line->setScaleY(0.5f);
    line->setRotation(angle);
    return line;
}
