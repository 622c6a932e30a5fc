#include "shell/Helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <utility>

#include "shell/HelperHooks.h"

USING_NS_CC;

// NOTE: single-precision degrees-to-radians factor, kept as a float so results match the games'
// own float arithmetic to the last bit.
static const float s_degreesToRadians = 0.017453292f;

namespace {
std::function<void(const char*)> s_trackEventListener;
std::deque<float> s_scriptedDraws;
} // namespace

void setTrackEventListener(std::function<void(const char* name)> listener) {
    s_trackEventListener = std::move(listener);
}

void scriptRandomDraws(const std::vector<float>& values) {
    s_scriptedDraws.assign(values.begin(), values.end());
}

float randomBetween(float a, float b) {
    const int r = std::rand() & 0x7fff;
    if (!s_scriptedDraws.empty()) {
        const float scripted = s_scriptedDraws.front();
        s_scriptedDraws.pop_front();
        return std::min(std::max(scripted, std::min(a, b)), std::max(a, b));
    }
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

void trackEvent(const char* name) {
    // Nothing is recorded or sent; only a runner's listener hears it.
    if (s_trackEventListener)
        s_trackEventListener(name ? name : "");
}
