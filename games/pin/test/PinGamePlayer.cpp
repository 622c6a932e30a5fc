/*
 * Supplies the helpers for playing the pin game in headless tests. pinAngle and angleBetween give
 * positions on the ring as angles. findPinGame finds the game layer in a scene. playPinLevel uses
 * both angle helpers: it steps the game frame by frame and taps only when the prediction shows
 * that no standing pin will reach the bottom of the ring while a shot is arriving.
 */
#include "games/pin/test/PinGamePlayer.h"

#include <cmath>

#include "games/pin/AALevels.h"
#include "games/pin/HelloWorld_AA.h"

USING_NS_CC;

namespace onetap_test {

namespace {
const float s_bottomAngle = 180; // where a shot pin sticks
const float s_shotTime = 0.05f;  // flight of a shot pin
// s_shotTime plus this many frames is how far ahead the ring's turn is predicted.
const int s_leadFrames = 2;      // frames between a tap and the flight's first step, with margin
} // namespace

float pinAngle(const CCPoint& position) {
    // Negating x and swapping the arguments of atan2 makes straight up 0 and left 90. For example,
    // (-325, 0) gives 90 and (0, -325) gives 180.
    float degrees = std::atan2(-position.x, position.y) * 180.0f / static_cast<float>(M_PI);
    if (degrees < 0)
        degrees += 360;
    return degrees;
}

float angleBetween(float a, float b) {
    // The difference is folded to the shorter way round. For example, 350 and 10 give 340, which
    // becomes 20.
    float difference = std::fmod(std::fabs(a - b), 360.0f);
    return difference > 180 ? 360 - difference : difference;
}

HelloWorld_AA* findPinGame(CCScene* scene) {
    if (!scene)
        scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene || !scene->getChildren())
        return NULL;
    CCObject* child = NULL;
    CCARRAY_FOREACH(scene->getChildren(), child) {
        if (HelloWorld_AA* game = dynamic_cast<HelloWorld_AA*>(child))
            return game;
    }
    return NULL;
}

int playPinLevel(HeadlessHarness& harness, HelloWorld_AA* game, float clearance, float maxSeconds, float dt) {
    const AAInfo* info = aaLevelAt(game->getLevel());
    const float levelSpeed = info ? info->m_speed : 0;
    CCDirector* director = CCDirector::sharedDirector();
    const CCPoint tapPoint =
        ccpAdd(director->getVisibleOrigin(), ccpMult(ccpFromSize(director->getVisibleSize()), 0.5f));
    // This frame limit is a hard stop even if the level never ends.
    const int maxFrames = static_cast<int>(maxSeconds / dt);
    int taps = 0;
    for (int frame = 0; frame < maxFrames && !game->isOver(); ++frame) {
        // Only one shot is in the air at a time, and an empty queue means there is nothing left to
        // shoot.
        if (game->getPinsInFlight() == 0 && !game->getQueue().empty()) {
            float speed =
                levelSpeed * (game->isHalfSpeed() ? 0.5f : 1.0f) * (game->isReversed() ? -1.0f : 1.0f);
            // At 1/60 s per frame the lead is about 0.083 s, so a level turning at 120 deg/s moves
            // a pin about 10 degrees before the shot lands.
            const float lead = s_shotTime + s_leadFrames * dt;
            bool clear = true;
            for (CCSprite* pin : game->getPins()) {
                // If any pin is predicted to be within clearance of the bottom, this frame is
                // skipped and the check runs again next frame.
                if (angleBetween(pinAngle(pin->getPosition()) + speed * lead, s_bottomAngle) < clearance) {
                    clear = false;
                    break;
                }
            }
            if (clear) {
                harness.tap(tapPoint.x, tapPoint.y);
                ++taps;
            }
        }
        harness.stepFrames(1, dt);
    }
    return taps;
}

} // namespace onetap_test
