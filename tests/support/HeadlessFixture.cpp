/*
 * Implements the headless harness. setUp resets the engine's global singletons in a fixed order,
 * stepFrames drives the director one frame at a time after waiting for background work, and the
 * touch helpers hand design-space points to the shared touch sender. m_active guards setUp and
 * tearDown, so either may run twice, and the destructor tears down a harness that is still active.
 */
#include "tests/support/HeadlessFixture.h"

#include <cmath>
#include <cstdlib>

#include "base/CCAutoreleasePool.h"
#include "base/CCBackgroundWork.h"
#include "base/CCFileUtils.h"
#include "base/CCUserDefault.h"
#include "tools/touches/DesignTouches.h"
#include "tests/support/TempDir.h"

USING_NS_CC;

namespace onetap_test {

HeadlessHarness::~HeadlessHarness() {
    if (m_active) {
        tearDown();
    }
}

void HeadlessHarness::setUp(const HeadlessOptions& options) {
    // A second setUp on an active harness first tears down, so the old data dir is removed and a
    // new one is made.
    if (m_active) {
        tearDown();
    }
    m_active = true;
    m_dataDir = makeTempDir("onetap-test");
    if (m_dataDir.empty())
        ADD_FAILURE() << "cannot create a temp data dir";
    // The purges below follow setenv, so the user defaults and file utils made after this point
    // are made once ONETAP_DATA_DIR names the new dir.
    setenv("ONETAP_DATA_DIR", m_dataDir.c_str(), 1);
    CCUserDefault::purgeSharedUserDefault();
    CCFileUtils::purgeFileUtils();

    CCDirector* director = CCDirector::sharedDirector();
    // The director is purged before the view it holds is purged and replaced. It then gets a
    // default-constructed clock.
    director->purgeDirector();
    director->setClock(CCDirector::Clock());
    CCEGLView::purgeSharedOpenGLView();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(options.frameWidth, options.frameHeight);
    view->setDesignResolutionSize(options.designWidth, options.designHeight, options.policy);
    director->setOpenGLView(view);
    director->setAnimationInterval(1.0 / 60);
    srand(options.seed);
}

void HeadlessHarness::tearDown() {
    if (!m_active) {
        return;
    }
    m_active = false;
    CCDirector::sharedDirector()->purgeDirector();
    CCEGLView::purgeSharedOpenGLView();
    // Pops a pool from the shared pool manager as part of the reset.
    CCPoolManager::sharedPoolManager()->pop();
    CCUserDefault::purgeSharedUserDefault();
    CCFileUtils::purgeFileUtils();
    // The data dir is removed last, after everything that may use it has been purged.
    removeTempDir(m_dataDir);
}

void HeadlessHarness::stepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        // Images decoded ahead and the like are ready before the frame, as in every headless run.
        if (!CCBackgroundWork::waitUntilIdle(60))
            ADD_FAILURE() << "background work still running after a minute";
        CCDirector::sharedDirector()->runOneFrame(dt);
    }
}

void HeadlessHarness::stepSeconds(float seconds, float dt) {
    // The epsilon absorbs float error. For 1 s at dt 1/60, the quotient can land just above 60,
    // and without it ceil would give 61. With it, 0.5 s gives 30 frames, 0.01 s gives 1, and 0
    // gives 0.
    stepFrames((int)std::ceil(seconds / dt - 1e-4f), dt);
}

CCPoint HeadlessHarness::designToFrame(float x, float y) const {
    return onetap_touches::designToFrame(x, y);
}

void HeadlessHarness::touchDown(int id, float x, float y) {
    onetap_touches::sendDesignTouch(onetap_touches::TouchPhase::Began, id, x, y);
}

void HeadlessHarness::touchMove(int id, float x, float y) {
    onetap_touches::sendDesignTouch(onetap_touches::TouchPhase::Moved, id, x, y);
}

void HeadlessHarness::touchUp(int id, float x, float y) {
    onetap_touches::sendDesignTouch(onetap_touches::TouchPhase::Ended, id, x, y);
}

void HeadlessHarness::touchCancel(int id, float x, float y) {
    onetap_touches::sendDesignTouch(onetap_touches::TouchPhase::Cancelled, id, x, y);
}

void HeadlessHarness::tap(float x, float y, int id) {
    // No frame runs between down and up.
    touchDown(id, x, y);
    touchUp(id, x, y);
}

} // namespace onetap_test
