// 2D affine transforms: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#ifndef ONETAP_ENGINE_BASE_CCAFFINETRANSFORM_H
#define ONETAP_ENGINE_BASE_CCAFFINETRANSFORM_H

#include "base/CCGeometry.h"

NS_CC_BEGIN

struct CCAffineTransform {
    float a, b, c, d;
    float tx, ty;
};

CCAffineTransform __CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty);
#define CCAffineTransformMake __CCAffineTransformMake

CCPoint __CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t);
#define CCPointApplyAffineTransform __CCPointApplyAffineTransform

/** Applies the linear part only (no translation). */
CCSize __CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t);
#define CCSizeApplyAffineTransform __CCSizeApplyAffineTransform

CCAffineTransform CCAffineTransformMakeIdentity();
/** Bounding box of the four transformed corners. */
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& anAffineTransform);

/** Translation applied before t. */
CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty);
/** Rotation by anAngle radians applied before t. */
CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& aTransform, float anAngle);
/** Scale applied before t. */
CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy);
/** t1 then t2: a point is transformed by t1 first. */
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2);
/** Inverse; a singular transform gives a non-finite result (as the engine does). */
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);

extern const CCAffineTransform CCAffineTransformIdentity;

NS_CC_END

#endif
