// Free vector helpers on CCPoint (ccp* family).
#ifndef ONETAP_ENGINE_BASE_CCPOINTEXTENSION_H
#define ONETAP_ENGINE_BASE_CCPOINTEXTENSION_H

#include "base/CCGeometry.h"

NS_CC_BEGIN

inline CCPoint ccpAdd(const CCPoint& v1, const CCPoint& v2) {
    return CCPoint(v1.x + v2.x, v1.y + v2.y);
}
inline CCPoint ccpSub(const CCPoint& v1, const CCPoint& v2) {
    return CCPoint(v1.x - v2.x, v1.y - v2.y);
}
inline CCPoint ccpMult(const CCPoint& v, float s) {
    return CCPoint(v.x * s, v.y * s);
}
inline CCPoint ccpNeg(const CCPoint& v) {
    return CCPoint(-v.x, -v.y);
}
inline CCPoint ccpMidpoint(const CCPoint& v1, const CCPoint& v2) {
    return ccpMult(ccpAdd(v1, v2), 0.5f);
}
inline float ccpDot(const CCPoint& v1, const CCPoint& v2) {
    return v1.x * v2.x + v1.y * v2.y;
}
/** x1*y2 - y1*x2. */
inline float ccpCross(const CCPoint& v1, const CCPoint& v2) {
    return v1.x * v2.y - v1.y * v2.x;
}
/** (-y, x): turned 90 degrees counter-clockwise. */
inline CCPoint ccpPerp(const CCPoint& v) {
    return CCPoint(-v.y, v.x);
}
/** (y, -x): turned 90 degrees clockwise. */
inline CCPoint ccpRPerp(const CCPoint& v) {
    return CCPoint(v.y, -v.x);
}
inline CCPoint ccpFromSize(const CCSize& s) {
    return CCPoint(s.width, s.height);
}
/** Component-wise product. */
inline CCPoint ccpCompMult(const CCPoint& a, const CCPoint& b) {
    return CCPoint(a.x * b.x, a.y * b.y);
}

float ccpLength(const CCPoint& v);
float ccpLengthSQ(const CCPoint& v);
float ccpDistance(const CCPoint& v1, const CCPoint& v2);
float ccpDistanceSQ(const CCPoint& v1, const CCPoint& v2);
/** Unit vector of v; the zero vector gives (1, 0). */
CCPoint ccpNormalize(const CCPoint& v);
/** (cos a, sin a). */
CCPoint ccpForAngle(float a);
/** atan2(v.y, v.x): radians counter-clockwise from +x. */
float ccpToAngle(const CCPoint& v);
/** pivot + (v - pivot) turned by angle radians counter-clockwise. */
CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle);
/** Complex product: v1 turned by the angle of v2 and scaled by its length. */
CCPoint ccpRotate(const CCPoint& v1, const CCPoint& v2);
/** Inverse of ccpRotate for a unit v2. */
CCPoint ccpUnrotate(const CCPoint& v1, const CCPoint& v2);
/** Projection of v1 onto v2. */
CCPoint ccpProject(const CCPoint& v1, const CCPoint& v2);
/** a + (b - a) * alpha. */
CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float alpha);
/** Each coordinate clamped into [min, max]. */
CCPoint ccpClamp(const CCPoint& p, const CCPoint& minInclusive, const CCPoint& maxInclusive);
float clampf(float value, float minInclusive, float maxInclusive);
/** Unsigned angle between a and b in radians; below FLT_EPSILON gives 0. */
float ccpAngle(const CCPoint& a, const CCPoint& b);
/** Signed angle from a to b in radians (counter-clockwise positive); below FLT_EPSILON gives 0. */
float ccpAngleSigned(const CCPoint& a, const CCPoint& b);
/** Each coordinate of a within variance of b. */
bool ccpFuzzyEqual(const CCPoint& a, const CCPoint& b, float variance);

/**
 * Lines AB and CD: solves A + s*(B - A) = C + t*(D - C).
 * False when either segment has zero length or the lines are parallel and distinct.
 * Collinear lines give true with s and t left as the (zero) numerators.
 * s and t may be NULL.
 */
bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float* S,
                      float* T);
/**
 * The line test with 0 <= s <= 1 and 0 <= t <= 1 (endpoints count).
 * NOTE: two collinear segments report true even when they do not overlap.
 */
bool ccpSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);
/** Where lines AB and CD cross: A + s*(B - A), or (0, 0) when the line test fails. */
CCPoint ccpIntersectPoint(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);

NS_CC_END

#endif
