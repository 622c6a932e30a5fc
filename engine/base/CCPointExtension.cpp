/*
 * Free 2D vector helpers on CCPoint. Most forward to CCPoint's own methods. Rotation by a vector,
 * projection, clamping, angles and line intersection are computed here from the inline dot and
 * cross products. ccpLineIntersect solves for the parameters s and t along both lines;
 * ccpSegmentIntersect range-checks them, and ccpIntersectPoint turns s back into a point.
 */
#include "base/CCPointExtension.h"

#include <cmath>

NS_CC_BEGIN

float ccpLength(const CCPoint& v) {
    return v.getLength();
}

float ccpLengthSQ(const CCPoint& v) {
    return v.getLengthSq();
}

float ccpDistance(const CCPoint& v1, const CCPoint& v2) {
    return v1.getDistance(v2);
}

float ccpDistanceSQ(const CCPoint& v1, const CCPoint& v2) {
    return v1.getDistanceSq(v2);
}

CCPoint ccpNormalize(const CCPoint& v) {
    return v.normalize();
}

CCPoint ccpForAngle(float a) {
    return CCPoint::forAngle(a);
}

float ccpToAngle(const CCPoint& v) {
    return v.getAngle();
}

CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle) {
    return v.rotateByAngle(pivot, angle);
}

// Multiplies as complex numbers: (1, 0) with (0, 1) gives (0, 1), a quarter turn
// counter-clockwise.
CCPoint ccpRotate(const CCPoint& v1, const CCPoint& v2) {
    return CCPoint(v1.x * v2.x - v1.y * v2.y, v1.x * v2.y + v1.y * v2.x);
}

// Multiplies v1 by the conjugate of v2, so it undoes ccpRotate exactly when v2 has length 1.
CCPoint ccpUnrotate(const CCPoint& v1, const CCPoint& v2) {
    return CCPoint(v1.x * v2.x + v1.y * v2.y, v1.y * v2.x - v1.x * v2.y);
}

CCPoint ccpProject(const CCPoint& v1, const CCPoint& v2) {
    return ccpMult(v2, ccpDot(v1, v2) / ccpDot(v2, v2));
}

CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float alpha) {
    return a.lerp(b, alpha);
}

float clampf(float value, float minInclusive, float maxInclusive) {
    // Reversed bounds are swapped first: clampf(5, 3, 1) clamps into [1, 3] and returns 3.
    if (minInclusive > maxInclusive) {
        CC_SWAP(minInclusive, maxInclusive, float);
    }
    return value < minInclusive ? minInclusive : value < maxInclusive ? value : maxInclusive;
}

CCPoint ccpClamp(const CCPoint& p, const CCPoint& minInclusive, const CCPoint& maxInclusive) {
    return CCPoint(clampf(p.x, minInclusive.x, maxInclusive.x), clampf(p.y, minInclusive.y, maxInclusive.y));
}

float ccpAngle(const CCPoint& a, const CCPoint& b) {
    float cosine = ccpDot(ccpNormalize(a), ccpNormalize(b));
    // NOTE: rounding can push the cosine just past +-1, where acos would give
    // NaN.
    float angle = std::acos(clampf(cosine, -1.f, 1.f));
    // Results within FLT_EPSILON of zero snap to exactly 0, so nearly parallel vectors report an
    // angle of 0.
    return std::fabs(angle) < FLT_EPSILON ? 0.f : angle;
}

float ccpAngleSigned(const CCPoint& a, const CCPoint& b) {
    CCPoint ua = ccpNormalize(a);
    CCPoint ub = ccpNormalize(b);
    // atan2 of the cross and dot products of the unit vectors keeps the sign: positive when b lies
    // counter-clockwise of a.
    float angle = std::atan2(ccpCross(ua, ub), ccpDot(ua, ub));
    return std::fabs(angle) < FLT_EPSILON ? 0.f : angle;
}

bool ccpFuzzyEqual(const CCPoint& a, const CCPoint& b, float variance) {
    return a.fuzzyEquals(b, variance);
}

bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float* S,
                      float* T) {
    // A zero-length segment has no direction, so there is no line to intersect.
    if (A == B || C == D) {
        return false;
    }
    // A + s*r = C + t*q with r = B - A, q = D - C, w = A - C.
    // Crossing both sides with q and with r gives s*(q x r) = w x q and t*(q x r)
    // = w x r.
    CCPoint r = ccpSub(B, A);
    CCPoint q = ccpSub(D, C);
    CCPoint w = ccpSub(A, C);
    // Example: A (0,0), B (2,0), C (1,-1), D (1,1) give r (2,0), q (0,2), w (-1,1); the
    // denominator is -4 and both numerators are -2, so s = t = 0.5 and the crossing is (1,0).
    float denominator = ccpCross(q, r);
    float sNumerator = ccpCross(w, q);
    float tNumerator = ccpCross(w, r);
    if (denominator == 0.f) {
        // Parallel: the same line when C lies on AB (then both numerators are
        // zero).
        if (sNumerator == 0.f || tNumerator == 0.f) {
            if (S) {
                *S = sNumerator;
            }
            if (T) {
                *T = tNumerator;
            }
            return true;
        }
        return false;
    }
    if (S) {
        *S = sNumerator / denominator;
    }
    if (T) {
        *T = tNumerator / denominator;
    }
    return true;
}

bool ccpSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D) {
    float s = 0.f;
    float t = 0.f;
    return ccpLineIntersect(A, B, C, D, &s, &t) && s >= 0.f && s <= 1.f && t >= 0.f && t <= 1.f;
}

CCPoint ccpIntersectPoint(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D) {
    float s = 0.f;
    float t = 0.f;
    if (ccpLineIntersect(A, B, C, D, &s, &t)) {
        return ccpAdd(A, ccpMult(ccpSub(B, A), s));
    }
    // Failure returns (0, 0), which cannot be told apart from a real crossing at the origin.
    return CCPointZero;
}

NS_CC_END
