// Small functions every game shares: a random float in a closed range, turning a point about a
// pivot, a circle-against-turned-rectangle hit test, and the analytics hook.
// All angles are in degrees; all arithmetic is single-precision float.
#ifndef ONETAP_SHELL_HELPERS_H
#define ONETAP_SHELL_HELPERS_H

#include "cocos2d.h"

/**
 * A float in the closed range [a, b], drawn from rand() (seed it with srand).
 * Uses the low 15 bits r of rand(): a + (b - a) * r / 32767, so r = 0 gives exactly a and
 * r = 32767 exactly b. a > b is allowed and walks the range downward.
 * NOTE: callers that want an integer truncate, so (int)randomBetween(1, 6) is 6 only at the very
 * top of the range; most index draws use bounds such as 0.01 .. 1.99.
 */
float randomBetween(float a, float b);

/**
 * point turned about pivot by angleDegrees, counter-clockwise for a positive angle on the engine's
 * y-up screen (the opposite sense of a node's rotation property).
 */
cocos2d::CCPoint rotatePointAround(const cocos2d::CCPoint& point, const cocos2d::CCPoint& pivot,
                                   float angleDegrees);

/**
 * Whether a circle overlaps a rectangle turned by angleDegrees about its own centre, clockwise for
 * a positive angle (the sense of a node's rotation property). rect is the unturned rectangle.
 * Touching exactly (distance == radius) is no hit; a zero or negative radius never hits.
 */
bool circleHitsRotatedRect(const cocos2d::CCPoint& circleCenter, const cocos2d::CCRect& rect, float radius,
                           float angleDegrees);

/** Analytics hook the games call with "startGame" and "endGame". It records and sends nothing. */
void trackEvent(const char* name);

#endif
