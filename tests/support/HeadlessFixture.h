// Boots the engine without a window for tests: fresh data dir, fresh director, a view of a given frame
// size and design resolution, frames stepped with a fixed dt, touches injected at design coordinates.
#ifndef ONETAP_TESTS_SUPPORT_HEADLESSFIXTURE_H
#define ONETAP_TESTS_SUPPORT_HEADLESSFIXTURE_H

#include <string>

#include <gtest/gtest.h>

#include "cocos2d.h"

namespace onetap_test {

/** How the headless engine is set up. */
struct HeadlessOptions {
    float frameWidth = 640;   // F, pixels
    float frameHeight = 960;  // F, pixels
    float designWidth = 640;  // D, points
    float designHeight = 960; // D, points
    cocos2d::ResolutionPolicy policy = cocos2d::kResolutionNoBorder;
    unsigned int seed = 1; // srand seed
};

/**
 * The engine harness, usable outside GoogleTest (tools, benches). setUp() makes a temp data dir and
 * points ONETAP_DATA_DIR at it (file utils and user defaults start over), resets the director, the
 * view and the pool, attaches the view and seeds rand(). tearDown() purges the director and removes the
 * data dir. Touches are given in design coordinates (GL, y up) and go through the view's real
 * frame-pixel path.
 */
class HeadlessHarness {
public:
    HeadlessHarness() = default;
    ~HeadlessHarness();
    HeadlessHarness(const HeadlessHarness&) = delete;
    HeadlessHarness& operator=(const HeadlessHarness&) = delete;

    void setUp(const HeadlessOptions& options = HeadlessOptions());
    void tearDown();

    /** Runs n frames of dt seconds through CCDirector::runOneFrame. */
    void stepFrames(int n, float dt = 1.0f / 60);
    /** Runs frames of dt until `seconds` have passed (rounded up to whole frames). */
    void stepSeconds(float seconds, float dt = 1.0f / 60);

    /** Touch down and up at the same design point, between frames. */
    void tap(float x, float y, int id = 0);
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    void touchCancel(int id, float x, float y);

    /** Design point (y up) to frame pixels (y down) through the view's viewport and scale. */
    cocos2d::CCPoint designToFrame(float x, float y) const;

    cocos2d::CCDirector* director() const { return cocos2d::CCDirector::sharedDirector(); }
    cocos2d::CCEGLView* view() const { return cocos2d::CCEGLView::sharedOpenGLView(); }
    /** The temp data dir (ONETAP_DATA_DIR), without a trailing '/'. */
    const std::string& dataDir() const { return m_dataDir; }

private:
    std::string m_dataDir; // removed by tearDown
    bool m_active = false; // between setUp and tearDown
};

/** GoogleTest fixture over HeadlessHarness; override options() to change the set-up. */
class HeadlessFixture : public ::testing::Test, public HeadlessHarness {
protected:
    virtual HeadlessOptions options() const { return HeadlessOptions(); }
    void SetUp() override { setUp(options()); }
    void TearDown() override { tearDown(); }
};

} // namespace onetap_test

#endif
