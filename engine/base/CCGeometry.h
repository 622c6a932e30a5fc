// Points, sizes and rectangles in design points.
#ifndef ONETAP_ENGINE_BASE_CCGEOMETRY_H
#define ONETAP_ENGINE_BASE_CCGEOMETRY_H

#include "base/ccMacros.h"

NS_CC_BEGIN

class CC_DLL CCSize;

class CC_DLL CCPoint {
public:
    float x;
    float y;

    constexpr CCPoint() : x(0), y(0) {}
    constexpr CCPoint(float x_, float y_) : x(x_), y(y_) {}
    // Explicit, so a CCSize never turns into a CCPoint silently; the body is defined below, once
    // CCSize is complete.
    explicit CCPoint(const CCSize& size);

    void setPoint(float x_, float y_) {
        x = x_;
        y = y_;
    }
    CCPoint operator+(const CCPoint& right) const { return CCPoint(x + right.x, y + right.y); }
    CCPoint operator-(const CCPoint& right) const { return CCPoint(x - right.x, y - right.y); }
    CCPoint operator-() const { return CCPoint(-x, -y); }
    CCPoint operator*(float a) const { return CCPoint(x * a, y * a); }
    CCPoint operator/(float a) const { return CCPoint(x / a, y / a); }
    // Exact float comparison; use equals or fuzzyEquals to allow rounding differences.
    bool operator==(const CCPoint& right) const { return x == right.x && y == right.y; }
    bool operator!=(const CCPoint& right) const { return !(*this == right); }

    /** Each coordinate within FLT_EPSILON. */
    bool equals(const CCPoint& target) const;
    /** Each coordinate within var. */
    bool fuzzyEquals(const CCPoint& target, float var) const;

    float getLength() const;
    float getLengthSq() const;
    float getDistance(const CCPoint& other) const;
    float getDistanceSq(const CCPoint& other) const;
    /** atan2(y, x) in radians. */
    float getAngle() const;
    float dot(const CCPoint& other) const { return x * other.x + y * other.y; }
    // The z part of the 3D cross product: positive when other lies counter-clockwise from this,
    // zero when the two are parallel; (1,0) cross (0,1) is 1.
    float cross(const CCPoint& other) const { return x * other.y - y * other.x; }
    // Rotates by 90 degrees counter-clockwise: (1,0) gives (0,1).
    CCPoint getPerp() const { return CCPoint(-y, x); }
    // Rotates by 90 degrees clockwise: (1,0) gives (0,-1).
    CCPoint getRPerp() const { return CCPoint(y, -x); }
    /** Unit vector; the zero vector gives (1, 0). */
    CCPoint normalize() const;
    // alpha 0 gives this and 1 gives other; from (0,0) to (10,20) at 0.25 gives (2.5,5). Values
    // outside 0..1 extrapolate.
    CCPoint lerp(const CCPoint& other, float alpha) const { return *this * (1.f - alpha) + other * alpha; }
    /** Rotated by angle radians counter-clockwise around pivot. */
    CCPoint rotateByAngle(const CCPoint& pivot, float angle) const;
    // Unit vector at angle a radians; defined in the .cpp file.
    static CCPoint forAngle(float a);
};

class CC_DLL CCSize {
public:
    float width;
    float height;

    constexpr CCSize() : width(0), height(0) {}
    constexpr CCSize(float w, float h) : width(w), height(h) {}
    explicit CCSize(const CCPoint& point) : width(point.x), height(point.y) {}

    void setSize(float w, float h) {
        width = w;
        height = h;
    }
    CCSize operator+(const CCSize& right) const { return CCSize(width + right.width, height + right.height); }
    CCSize operator-(const CCSize& right) const { return CCSize(width - right.width, height - right.height); }
    CCSize operator*(float a) const { return CCSize(width * a, height * a); }
    CCSize operator/(float a) const { return CCSize(width / a, height / a); }
    // Exact comparison, like CCPoint::operator==.
    bool operator==(const CCSize& right) const { return width == right.width && height == right.height; }
    bool operator!=(const CCSize& right) const { return !(*this == right); }
    /** Each dimension within FLT_EPSILON. */
    bool equals(const CCSize& target) const;
};

// Defined here because the body needs the members of CCSize, declared only above.
inline CCPoint::CCPoint(const CCSize& size) : x(size.width), y(size.height) {}

/** Origin plus size. Negative sizes are kept as given (not normalised). */
class CC_DLL CCRect {
public:
    CCPoint origin;
    CCSize size;

    // The members default-construct to zero, so CCRect() equals CCRectZero.
    constexpr CCRect() {}
    constexpr CCRect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

    void setRect(float x, float y, float width, float height);
    float getMinX() const;
    float getMidX() const;
    float getMaxX() const;
    float getMinY() const;
    float getMidY() const;
    float getMaxY() const;
    // Exact comparison of all four numbers; equals uses the FLT_EPSILON tolerance instead.
    bool operator==(const CCRect& right) const { return origin == right.origin && size == right.size; }
    bool operator!=(const CCRect& right) const { return !(*this == right); }
    bool equals(const CCRect& rect) const;
    /** minX <= x <= maxX and minY <= y <= maxY: every edge is inside. */
    bool containsPoint(const CCPoint& point) const;
    /** False only when strictly separated: rectangles that merely touch intersect. */
    bool intersectsRect(const CCRect& rect) const;
};

// These macros name the types with ::cocos2d:: and cast each argument to float, so ccp(1, 2) works
// with ints and outside the namespace.
#define CCPointMake(x, y) ::cocos2d::CCPoint((float)(x), (float)(y))
#define ccp(x, y) ::cocos2d::CCPoint((float)(x), (float)(y))
#define CCSizeMake(width, height) ::cocos2d::CCSize((float)(width), (float)(height))
#define CCRectMake(x, y, width, height)                                                                      \
    ::cocos2d::CCRect((float)(x), (float)(y), (float)(width), (float)(height))

// Defined in CCGeometry.cpp; as namespace-scope constants in another file, they should not be read
// by static initialisers in other files.
extern const CCPoint CCPointZero;
extern const CCSize CCSizeZero;
extern const CCRect CCRectZero;

NS_CC_END

#endif
