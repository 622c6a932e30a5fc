#include "shell/Helpers.h"

#include <cmath>
#include <cstdlib>

USING_NS_CC;

// NOTE: single-precision degrees-to-radians factor, kept as a float so results match the games'
// own float arithmetic to the last bit.
static const float s_degreesToRadians = 0.017453292f;

float randomBetween(float a, float b) {
    const int r = std::rand() & 0x7fff;
    const float f = static_cast<float>(r) / 32767.0f;
    return (b - a) * f + a;
}

CCPoint rotatePointAround(const CCPoint& point, const CCPoint& pivot, float angleDegrees) {
    const float t = angleDegrees * s_degreesToRadians;
    const float c = cosf(t);
    const float s = sinf(t);
    const float dx = point.x - pivot.x;
    const float dy = point.y - pivot.y;
    return CCPoint(dx * c - dy * s + pivot.x, dx * s + dy * c + pivot.y);
}

bool circleHitsRotatedRect(const CCPoint& circleCenter, const CCRect& rect, float radius,
                           float angleDegrees) {
    const float left = rect.origin.x;
    const float bottom = rect.origin.y;
    const float right = left + rect.size.width;
    const float top = bottom + rect.size.height;
    const CCPoint rectCenter(left + rect.size.width / 2, bottom + rect.size.height / 2);

    // The rectangle is turned clockwise by the angle; turning the circle counter-clockwise by the
    // same angle brings it into the rectangle's own, unturned frame.
    const CCPoint local = rotatePointAround(circleCenter, rectCenter, angleDegrees);

    const float nearestX = local.x < left ? left : (local.x > right ? right : local.x);
    const float nearestY = local.y < bottom ? bottom : (local.y > top ? top : local.y);
    const float dx = local.x - nearestX;
    const float dy = local.y - nearestY;
    return sqrtf(dx * dx + dy * dy) < radius;
}

void trackEvent(const char* /*name*/) {
    // Deliberately empty: the hook exists so the games' calls have a place to land.
}
