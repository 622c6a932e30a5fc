/*
 * Implements 2D affine transform math on the six-field struct: building transforms, applying them
 * to points, sizes and rects, composing them with translate, rotate, scale and concat, and
 * comparing and inverting them. Each operation builds a new value through __CCAffineTransformMake
 * and only reads its inputs, so calls can be chained. The only shared state is the constant
 * identity.
 */
#include "base/CCAffineTransform.h"

#include <algorithm>
#include <cmath>

NS_CC_BEGIN

const CCAffineTransform CCAffineTransformIdentity = {1, 0, 0, 1, 0, 0};

CCAffineTransform __CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    CCAffineTransform t = {a, b, c, d, tx, ty};
    return t;
}

CCPoint __CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t) {
    return CCPoint(t.a * point.x + t.c * point.y + t.tx, t.b * point.x + t.d * point.y + t.ty);
}

CCSize __CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t) {
    // The size is treated as a vector, so a rotation can give a negative width or height; a
    // 90-degree rotation (a=0, b=1, c=-1, d=0) turns (4,2) into (-2,4).
    return CCSize(t.a * size.width + t.c * size.height, t.b * size.width + t.d * size.height);
}

CCAffineTransform CCAffineTransformMakeIdentity() {
    return CCAffineTransformIdentity;
}

CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& anAffineTransform) {
    float left = rect.getMinX();
    float right = rect.getMaxX();
    float bottom = rect.getMinY();
    float top = rect.getMaxY();
    CCPoint corners[4] = {
        __CCPointApplyAffineTransform(CCPoint(left, bottom), anAffineTransform),
        __CCPointApplyAffineTransform(CCPoint(right, bottom), anAffineTransform),
        __CCPointApplyAffineTransform(CCPoint(left, top), anAffineTransform),
        __CCPointApplyAffineTransform(CCPoint(right, top), anAffineTransform),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    // Example: a 90-degree rotation of rect (0,0,4,2) puts the corners at x in {0,-2} and y in
    // {0,4}, giving rect (-2,0,2,4).
    return CCRect(minX, minY, maxX - minX, maxY - minY);
}

CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty) {
    // The offset goes through t's linear part, so the translation happens in t's local space; with
    // t a scale by 2 (a=d=2), translating by (3,0) adds 6 to tx.
    return __CCAffineTransformMake(t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty,
                                   t.ty + t.b * tx + t.d * ty);
}

CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float anAngle) {
    float s = std::sin(anAngle);
    float c = std::cos(anAngle);
    return __CCAffineTransformMake(t.a * c + t.c * s, t.b * c + t.d * s, t.c * c - t.a * s, t.d * c - t.b * s,
                                   t.tx, t.ty);
}

CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy) {
    return __CCAffineTransformMake(t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty);
}

CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2) {
    // t1's translation is carried through t2's linear part before t2's offset is added, so order
    // matters: a translate by (1,0) then a scale by 2 gives tx 2, while the reverse order gives tx
    // 1.
    return __CCAffineTransformMake(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,
                                   t1.c * t2.a + t1.d * t2.c, t1.c * t2.b + t1.d * t2.d,
                                   t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2) {
    // Exact float comparison, so transforms built by different call sequences can differ by
    // rounding and compare unequal.
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t) {
    float inverseDet = 1.f / (t.a * t.d - t.b * t.c);
    // The linear part is the adjugate over the determinant, and the offset is minus that inverse
    // applied to (tx,ty); a=2, d=4, tx=6, ty=8 gives a=0.5, d=0.25, tx=-3, ty=-2.
    return __CCAffineTransformMake(inverseDet * t.d, -inverseDet * t.b, -inverseDet * t.c, inverseDet * t.a,
                                   inverseDet * (t.c * t.ty - t.d * t.tx),
                                   inverseDet * (t.b * t.tx - t.a * t.ty));
}

NS_CC_END
