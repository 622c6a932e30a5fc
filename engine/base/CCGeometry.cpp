/*
 * Geometry helpers on points, sizes and rectangles, plus the shared zero constants. Points are
 * treated as 2D vectors: length, distance and normalize build on dot and subtraction, and
 * rectangle tests read the edges computed from origin and size.
 */
#include "base/CCGeometry.h"

#include <algorithm>
#include <cmath>

NS_CC_BEGIN

const CCPoint CCPointZero(0, 0);
const CCSize CCSizeZero(0, 0);
const CCRect CCRectZero(0, 0, 0, 0);

// ----------------------------------------------------------------------------------------------
// CCPoint

bool CCPoint::equals(const CCPoint& target) const {
    // The tolerance is absolute and not scaled by the size of the coordinates.
    return std::fabs(x - target.x) < FLT_EPSILON && std::fabs(y - target.y) < FLT_EPSILON;
}

bool CCPoint::fuzzyEquals(const CCPoint& target, float var) const {
    // Inclusive on both sides: with var 0.5, (1,1) matches (1.5,0.5) but not (1.6,1).
    return x - var <= target.x && target.x <= x + var && y - var <= target.y && target.y <= y + var;
}

float CCPoint::getLength() const {
    return std::sqrt(x * x + y * y);
}

float CCPoint::getLengthSq() const {
    // The dot product with itself gives x*x + y*y without the square root, for comparing lengths
    // cheaply.
    return dot(*this);
}

float CCPoint::getDistance(const CCPoint& other) const {
    return (*this - other).getLength();
}

float CCPoint::getDistanceSq(const CCPoint& other) const {
    return (*this - other).getLengthSq();
}

float CCPoint::getAngle() const {
    return std::atan2(y, x);
}

CCPoint CCPoint::normalize() const {
    float length = getLength();
    // A zero vector would divide by zero and give NaN, so a fixed unit vector along x is returned
    // instead.
    if (length == 0.f) {
        return CCPoint(1.f, 0.f);
    }
    return *this / length;
}

CCPoint CCPoint::rotateByAngle(const CCPoint& pivot, float angle) const {
    CCPoint offset = *this - pivot;
    float c = std::cos(angle);
    float s = std::sin(angle);
    // The standard 2D rotation matrix applied to the offset from pivot: (1,0) about (0,0) by pi/2
    // gives about (0,1).
    return pivot + CCPoint(offset.x * c - offset.y * s, offset.x * s + offset.y * c);
}

CCPoint CCPoint::forAngle(float a) {
    // Unit vector at angle a radians from the x axis: 0 gives (1,0).
    return CCPoint(std::cos(a), std::sin(a));
}

// ----------------------------------------------------------------------------------------------
// CCSize

bool CCSize::equals(const CCSize& target) const {
    return std::fabs(width - target.width) < FLT_EPSILON && std::fabs(height - target.height) < FLT_EPSILON;
}

// ----------------------------------------------------------------------------------------------
// CCRect

void CCRect::setRect(float x, float y, float width, float height) {
    origin.setPoint(x, y);
    size.setSize(width, height);
}

float CCRect::getMinX() const {
    return origin.x;
}

float CCRect::getMidX() const {
    return origin.x + size.width / 2.f;
}

float CCRect::getMaxX() const {
    return origin.x + size.width;
}

float CCRect::getMinY() const {
    return origin.y;
}

float CCRect::getMidY() const {
    return origin.y + size.height / 2.f;
}

float CCRect::getMaxY() const {
    return origin.y + size.height;
}

bool CCRect::equals(const CCRect& rect) const {
    return origin.equals(rect.origin) && size.equals(rect.size);
}

bool CCRect::containsPoint(const CCPoint& point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool CCRect::intersectsRect(const CCRect& rect) const {
    // Rectangles are separated only when one lies strictly beyond the other on an axis, so
    // (0,0,10,10) and (10,0,5,5), which share the edge x=10, intersect.
    bool separated = getMaxX() < rect.getMinX() || rect.getMaxX() < getMinX() || getMaxY() < rect.getMinY() ||
                     rect.getMaxY() < getMinY();
    return !separated;
}

NS_CC_END
