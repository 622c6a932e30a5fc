// A careful player of the pin game for headless tests and runs: it watches the turning pins and taps
// only when the bottom of the ring will be clear by the time the shot pin arrives.
#ifndef ONETAP_TESTS_SUPPORT_PINGAMEPLAYER_H
#define ONETAP_TESTS_SUPPORT_PINGAMEPLAYER_H

#include "tests/support/HeadlessFixture.h"

class HelloWorld_AA;

namespace onetap_test {

/** The angle of a point on the circle, counter-clockwise from straight up, in [0, 360). */
float pinAngle(const cocos2d::CCPoint& position);

/** The smaller angle between two directions, in [0, 180]. */
float angleBetween(float a, float b);

/** The pin game layer of the running scene (or of the given scene), or NULL. */
HelloWorld_AA* findPinGame(cocos2d::CCScene* scene = NULL);

/**
 * Plays one level: each frame, when no pin is in flight and every standing pin will be at least
 * clearance degrees from the ring's bottom a few frames from now, taps the screen once. Stops when the
 * level is over or after maxSeconds. Returns the number of taps.
 */
int playPinLevel(HeadlessHarness& harness, HelloWorld_AA* game, float clearance, float maxSeconds,
                 float dt = 1.0f / 60);

} // namespace onetap_test

#endif
