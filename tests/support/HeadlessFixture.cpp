#include "tests/support/HeadlessFixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "base/CCAutoreleasePool.h"
#include "base/CCFileUtils.h"
#include "base/CCUserDefault.h"

USING_NS_CC;

namespace onetap_test {

namespace {
std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "onetap-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot create a temp data dir";
        return std::string();
    }
    return pattern;
}
} // namespace

HeadlessHarness::~HeadlessHarness() {
    if (m_active) {
        tearDown();
    }
}

void HeadlessHarness::setUp(const HeadlessOptions& options) {
    if (m_active) {
        tearDown();
    }
    m_active = true;
    m_dataDir = makeTempDir();
    setenv("ONETAP_DATA_DIR", m_dataDir.c_str(), 1);
    CCUserDefault::purgeSharedUserDefault();
    CCFileUtils::purgeFileUtils();

    CCDirector* director = CCDirector::sharedDirector();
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
    CCPoolManager::sharedPoolManager()->pop();
    CCUserDefault::purgeSharedUserDefault();
    CCFileUtils::purgeFileUtils();
    if (!m_dataDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_dataDir, ignored);
    }
}

void HeadlessHarness::stepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        CCDirector::sharedDirector()->runOneFrame(dt);
    }
}

void HeadlessHarness::stepSeconds(float seconds, float dt) {
    stepFrames((int)std::ceil(seconds / dt - 1e-4f), dt);
}

CCPoint HeadlessHarness::designToFrame(float x, float y) const {
    CCEGLView* glView = view();
    const CCRect& viewport = glView->getViewPortRect();
    // View coordinates are design units with y down; frame pixels add the viewport and scale.
    float viewY = glView->getDesignResolutionSize().height - y;
    return CCPoint(viewport.origin.x + x * glView->getScaleX(),
                   viewport.origin.y + viewY * glView->getScaleY());
}

void HeadlessHarness::touchDown(int id, float x, float y) {
    CCPoint p = designToFrame(x, y);
    view()->handleTouchesBegin(1, &id, &p.x, &p.y);
}

void HeadlessHarness::touchMove(int id, float x, float y) {
    CCPoint p = designToFrame(x, y);
    view()->handleTouchesMove(1, &id, &p.x, &p.y);
}

void HeadlessHarness::touchUp(int id, float x, float y) {
    CCPoint p = designToFrame(x, y);
    view()->handleTouchesEnd(1, &id, &p.x, &p.y);
}

void HeadlessHarness::touchCancel(int id, float x, float y) {
    CCPoint p = designToFrame(x, y);
    view()->handleTouchesCancel(1, &id, &p.x, &p.y);
}

void HeadlessHarness::tap(float x, float y, int id) {
    touchDown(id, x, y);
    touchUp(id, x, y);
}

} // namespace onetap_test
