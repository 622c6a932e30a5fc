/*
 * Runs the engine's frame loop and scene stack through a lazily made shared director. mainLoop or
 * runOneFrame works out dt, and frame steps the scheduler, which also drives the action manager,
 * then applies any queued scene switch, draws the running scene and the notification node, and
 * drains the autorelease pool. Push, replace and pop only set m_pNextScene and
 * m_bSendCleanupToScene; setNextScene does the exit, cleanup and enter at the next draw. end()
 * defers purgeDirector to the next loop, which tears everything down and builds fresh services, so
 * the director object stays usable.
 */
#include "nodes/CCDirector.h"

#include <algorithm>
#include <chrono>

#include "actions/CCActionManager.h"
#include "base/CCAutoreleasePool.h"
#include "base/CCTouch.h"
#include "nodes/CCScene.h"
#include "nodes/CCScheduler.h"
#include "platform/CCEGLView.h"
#include "render/CCRenderDevice.h"
#include "touch/CCTouchDispatcher.h"

NS_CC_BEGIN

namespace {
// Set by sharedDirector; the destructor clears it when the shared instance itself is destroyed.
CCDirector* s_pSharedDirector = NULL;

const double kDefaultAnimationInterval = 1.0 / 60;
// pause switches to this slower interval, and resume restores the one saved in
// m_dOldAnimationInterval.
const double kPausedAnimationInterval = 1.0 / 4;

double steadySeconds() {
    using namespace std::chrono;
    return duration_cast<duration<double>>(steady_clock::now().time_since_epoch()).count();
}

// Registered in init; it looks up the shared director at each call, so it follows later view and
// design-size changes.
CCPoint touchViewToGL(const CCPoint& viewPoint) {
    return CCDirector::sharedDirector()->convertToGL(viewPoint);
}
} // namespace

CCDirector* CCDirector::sharedDirector() {
    if (!s_pSharedDirector) {
        s_pSharedDirector = new CCDirector();
        // init runs after the pointer is stored, so anything it reaches that calls sharedDirector
        // gets this same instance instead of making another.
        s_pSharedDirector->init();
    }
    return s_pSharedDirector;
}

CCDirector::CCDirector()
    : m_pobOpenGLView(NULL), m_dAnimationInterval(kDefaultAnimationInterval),
      m_dOldAnimationInterval(kDefaultAnimationInterval), m_bPaused(false), m_bInvalid(true),
      m_bPurgeDirectorInNextLoop(false), m_bNextDeltaTimeZero(false), m_bDisplayStats(false),
      m_fDeltaTime(0.0f), m_uTotalFrames(0), m_dLastUpdate(0.0), m_pRunningScene(NULL), m_pNextScene(NULL),
      m_bSendCleanupToScene(false), m_pobScenesStack(NULL), m_pNotificationNode(NULL), m_pScheduler(NULL),
      m_pActionManager(NULL), m_pTouchDispatcher(NULL) {}

CCDirector::~CCDirector() {
    CC_SAFE_RELEASE(m_pRunningScene);
    CC_SAFE_RELEASE(m_pNotificationNode);
    CC_SAFE_RELEASE(m_pobScenesStack);
    releaseServices();
    if (s_pSharedDirector == this) {
        s_pSharedDirector = NULL;
    }
}

bool CCDirector::init() {
    m_pobScenesStack = new CCArray();
    m_dAnimationInterval = m_dOldAnimationInterval = kDefaultAnimationInterval;
    // Seeds the frame clock so the first dt is measured from init rather than from the clock's
    // origin.
    m_dLastUpdate = now();
    createServices();
    ccSetTouchViewToGL(touchViewToGL);
    return true;
}

void CCDirector::createServices() {
    m_pScheduler = new CCScheduler();
    m_pActionManager = new CCActionManager();
    // The action manager is stepped through the scheduler at system priority, so a paused
    // director, which skips the scheduler step, also freezes actions.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);
    m_pTouchDispatcher = new CCTouchDispatcher();
    m_pTouchDispatcher->init();
}

void CCDirector::releaseServices() {
    if (m_pScheduler) {
        // Unscheduling before the release leaves a scheduler still retained by surviving nodes
        // with no timers or update targets, the action manager included.
        m_pScheduler->unscheduleAll();
    }
    CC_SAFE_RELEASE_NULL(m_pScheduler);
    CC_SAFE_RELEASE_NULL(m_pActionManager);
    CC_SAFE_RELEASE_NULL(m_pTouchDispatcher);
}

// ---------------------------------------------------------------------------------------------------
// time

double CCDirector::now() const {
    // An empty m_clock, either the default or one set by setClock with an empty function, falls
    // back to the steady clock.
    return m_clock ? m_clock() : steadySeconds();
}

void CCDirector::setClock(const Clock& clock) {
    m_clock = clock;
    // Restarting m_dLastUpdate from the new clock keeps the next dt from mixing two origins;
    // switching from a clock at 1000 s to one at 5 s would otherwise give -995, clamped to 0.
    m_dLastUpdate = now();
}

float CCDirector::calculateDeltaTime() {
    double current = now();
    if (m_bNextDeltaTimeZero) {
        m_bNextDeltaTimeZero = false;
        m_fDeltaTime = 0;
    } else {
        // A clock that steps back gives 0 rather than a negative dt; for example, last 10.5 and
        // now 10.4 gives 0.
        m_fDeltaTime = (float)std::max(0.0, current - m_dLastUpdate);
    }
    // Updated in both branches so the frame after a zeroed one is measured from this frame.
    m_dLastUpdate = current;
    return m_fDeltaTime;
}

void CCDirector::pause() {
    // The early return keeps a second pause from overwriting m_dOldAnimationInterval with the
    // paused interval.
    if (m_bPaused) {
        return;
    }
    m_dOldAnimationInterval = m_dAnimationInterval;
    setAnimationInterval(kPausedAnimationInterval);
    m_bPaused = true;
}

void CCDirector::resume() {
    if (!m_bPaused) {
        return;
    }
    setAnimationInterval(m_dOldAnimationInterval);
    m_bPaused = false;
    // The first unpaused dt counts from resume rather than from the last paused frame.
    m_dLastUpdate = now();
}

void CCDirector::stopAnimation() {
    m_bInvalid = true;
}

void CCDirector::startAnimation() {
    // Without this reset, the first frame after a stop would receive all the stopped time as its
    // dt, because mainLoop measures nothing while stopped.
    m_dLastUpdate = now();
    m_bInvalid = false;
}

void CCDirector::setAnimationInterval(double dValue) {
    // Zero or negative values are logged, and the current interval is kept.
    if (dValue <= 0) {
        CCLOG("CCDirector: animation interval %g ignored", dValue);
        return;
    }
    m_dAnimationInterval = dValue;
}

// ---------------------------------------------------------------------------------------------------
// frame

void CCDirector::mainLoop() {
    // The purge is checked before m_bInvalid, so end() takes effect even while animation is
    // stopped.
    if (m_bPurgeDirectorInNextLoop) {
        m_bPurgeDirectorInNextLoop = false;
        purgeDirector();
        return;
    }
    if (m_bInvalid) {
        return;
    }
    frame(calculateDeltaTime());
}

void CCDirector::runOneFrame(float dt) {
    if (m_bPurgeDirectorInNextLoop) {
        m_bPurgeDirectorInNextLoop = false;
        purgeDirector();
        return;
    }
    if (m_bInvalid) {
        return;
    }
    if (m_bNextDeltaTimeZero) {
        m_bNextDeltaTimeZero = false;
        dt = 0;
    }
    // The given dt replaces the clock's and is clamped at 0, but m_dLastUpdate still moves to now,
    // so a later mainLoop measures from this frame.
    m_fDeltaTime = std::max(0.0f, dt);
    m_dLastUpdate = now();
    frame(m_fDeltaTime);
}

void CCDirector::frame(float dt) {
    retain(); // a callback may purge the director's state; keep the object itself
    drawScene(dt);
    CCPoolManager::sharedPoolManager()->pop();
    release();
}

void CCDirector::drawScene(float dt) {
    // While paused, only the scheduler step is skipped; the scene switch and drawing still happen.
    if (!m_bPaused && m_pScheduler) {
        // Hold the services: a callback may purge and replace them during the step.
        CCScheduler* scheduler = m_pScheduler;
        scheduler->retain();
        scheduler->update(dt);
        scheduler->release();
    }
    // Because the switch comes after the step, a push, replace or pop asked for by a timer or
    // action in this step is shown in this same frame.
    if (m_pNextScene) {
        setNextScene();
    }

    // Without a render device the scenes are still visited and the frame is still counted.
    CCRenderDevice* device = CCRenderDevice::current();
    if (device) {
        if (m_pobOpenGLView) {
            const CCRect& viewport = m_pobOpenGLView->getViewPortRect();
            device->setViewport(viewport.origin.x, viewport.origin.y, m_pobOpenGLView->getScaleX(),
                                m_pobOpenGLView->getScaleY());
        }
        device->beginFrame(ccc4(0, 0, 0, 255));
    }
    if (m_pRunningScene) {
        m_pRunningScene->visit();
    }
    if (m_pNotificationNode) {
        m_pNotificationNode->visit();
    }
    m_uTotalFrames++;
    if (m_pobOpenGLView) {
        m_pobOpenGLView->swapBuffers();
    } else if (device) {
        device->endFrame();
    }
}

// ---------------------------------------------------------------------------------------------------
// scenes

void CCDirector::setNextScene() {
    // Cleared before the exit and enter callbacks, so a scene requested from inside them is kept
    // for the next frame and not overwritten here.
    CCScene* next = m_pNextScene;
    m_pNextScene = NULL;
    if (next == m_pRunningScene) {
        // The switch was undone before it happened (e.g. push then pop): nothing to do.
        return;
    }
    // Retained before the old scene is released; the stack holds its own reference as well.
    next->retain();
    if (m_pRunningScene) {
        m_pRunningScene->onExitTransitionDidStart();
        m_pRunningScene->onExit();
        // Set by replace, pop and popToRootScene and cleared by push, so a covered scene keeps its
        // timers and actions for when it returns.
        if (m_bSendCleanupToScene) {
            m_pRunningScene->cleanup();
        }
        m_pRunningScene->release();
    }
    m_pRunningScene = next;
    m_pRunningScene->onEnter();
    m_pRunningScene->onEnterTransitionDidFinish();
}

void CCDirector::runWithScene(CCScene* pScene) {
    if (!pScene) {
        CCLOG("CCDirector::runWithScene: scene is NULL");
        return;
    }
    // A second call is only logged; the scene is then pushed over the running one.
    if (m_pRunningScene) {
        CCLOG("CCDirector::runWithScene: a scene is already running");
    }
    pushScene(pScene);
    startAnimation();
}

void CCDirector::pushScene(CCScene* pScene) {
    if (!pScene) {
        CCLOG("CCDirector::pushScene: scene is NULL");
        return;
    }
    m_bSendCleanupToScene = false;
    // The stack's reference keeps the scene alive, so m_pNextScene can stay weak until the switch.
    m_pobScenesStack->addObject(pScene);
    m_pNextScene = pScene;
}

void CCDirector::replaceScene(CCScene* pScene) {
    if (!pScene) {
        CCLOG("CCDirector::replaceScene: scene is NULL");
        return;
    }
    unsigned int count = m_pobScenesStack->count();
    if (count == 0) {
        CCLOG("CCDirector::replaceScene: no scene on the stack; running it instead");
        runWithScene(pScene);
        return;
    }
    m_bSendCleanupToScene = true;
    // When the old top is the running scene, it stays alive through m_pRunningScene until
    // setNextScene exits and releases it.
    m_pobScenesStack->replaceObjectAtIndex(count - 1, pScene);
    m_pNextScene = pScene;
}

void CCDirector::popScene() {
    if (m_pobScenesStack->count() == 0) {
        CCLOG("CCDirector::popScene: no scene to pop");
        return;
    }
    m_pobScenesStack->removeLastObject();
    unsigned int count = m_pobScenesStack->count();
    if (count == 0) {
        end();
    } else {
        m_bSendCleanupToScene = true;
        // After a push and a pop within the same frame, this names the scene already running, and
        // setNextScene then does nothing.
        m_pNextScene = static_cast<CCScene*>(m_pobScenesStack->objectAtIndex(count - 1));
    }
}

void CCDirector::popToRootScene() {
    unsigned int count = m_pobScenesStack->count();
    // An empty stack ends the director, and a single scene is left as it is.
    if (count == 0) {
        end();
        return;
    }
    if (count == 1) {
        return;
    }
    while (m_pobScenesStack->count() > 1) {
        CCScene* top = static_cast<CCScene*>(m_pobScenesStack->lastObject());
        // The running scene exits and is cleaned up at the switch; covered scenes are not running.
        if (top != m_pRunningScene) {
            top->cleanup();
        }
        m_pobScenesStack->removeLastObject();
    }
    m_bSendCleanupToScene = true;
    // For example, with stack A, B, C and C running, B is cleaned up in the loop, C is cleaned up
    // at the switch, and A enters again.
    m_pNextScene = static_cast<CCScene*>(m_pobScenesStack->objectAtIndex(0));
}

unsigned int CCDirector::getSceneCount() const {
    // Returns 0 until init has created the stack.
    return m_pobScenesStack ? m_pobScenesStack->count() : 0;
}

void CCDirector::end() {
    // Only sets the flag, so the current frame finishes before the purge.
    m_bPurgeDirectorInNextLoop = true;
}

void CCDirector::purgeDirector() {
    // Held for the whole teardown, as in frame(), in case releasing scenes or services drops the
    // last other reference.
    retain();
    if (m_pRunningScene) {
        CCScene* scene = m_pRunningScene;
        // Cleared before the exit callbacks, so code reached from them sees no running scene.
        m_pRunningScene = NULL;
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    m_pNextScene = NULL;
    // Covered scenes are not running; clean them up too so nothing stays scheduled.
    while (m_pobScenesStack->count() > 0) {
        static_cast<CCScene*>(m_pobScenesStack->lastObject())->cleanup();
        m_pobScenesStack->removeLastObject();
    }
    CC_SAFE_RELEASE_NULL(m_pNotificationNode);
    stopAnimation();
    m_bPaused = false;
    m_bNextDeltaTimeZero = false;
    m_bPurgeDirectorInNextLoop = false;
    // Restores the timing defaults of a newly constructed director, with the frame count back at
    // 0.
    m_dAnimationInterval = m_dOldAnimationInterval = kDefaultAnimationInterval;
    m_uTotalFrames = 0;
    m_fDeltaTime = 0;

    if (m_pTouchDispatcher) {
        m_pTouchDispatcher->removeAllDelegates();
    }
    if (m_pobOpenGLView) {
        m_pobOpenGLView->setTouchDelegate(NULL);
        m_pobOpenGLView->end();
        // The view is detached and ended; a new one has to be attached with setOpenGLView.
        m_pobOpenGLView = NULL;
    }
    // Drains objects autoreleased by the teardown before the services are replaced.
    CCPoolManager::sharedPoolManager()->pop();

    // Start over with fresh services; nodes still alive keep the old ones they retained.
    releaseServices();
    createServices();
    // With no view, getWinSize now returns (0,0) until a view is attached.
    m_obWinSizeInPoints = CCSizeZero;
    release();
}

// ---------------------------------------------------------------------------------------------------
// view and sizes

void CCDirector::setOpenGLView(CCEGLView* pobOpenGLView) {
    // Setting the same view again is a no-op, so its touch delegate is not reset.
    if (m_pobOpenGLView == pobOpenGLView) {
        return;
    }
    if (m_pobOpenGLView) {
        m_pobOpenGLView->setTouchDelegate(NULL);
    }
    m_pobOpenGLView = pobOpenGLView;
    if (m_pobOpenGLView) {
        // Stored so that after setOpenGLView(NULL) getWinSize still returns this design size;
        // purgeDirector resets it to zero.
        m_obWinSizeInPoints = m_pobOpenGLView->getDesignResolutionSize();
        m_pobOpenGLView->setTouchDelegate(m_pTouchDispatcher);
    }
}

CCSize CCDirector::getWinSize() {
    return m_pobOpenGLView ? m_pobOpenGLView->getDesignResolutionSize() : m_obWinSizeInPoints;
}

CCSize CCDirector::getWinSizeInPixels() {
    // Equals the point size because the content scale factor is always 1.
    return getWinSize();
}

CCSize CCDirector::getVisibleSize() {
    return m_pobOpenGLView ? m_pobOpenGLView->getVisibleSize() : CCSizeZero;
}

CCPoint CCDirector::getVisibleOrigin() {
    return m_pobOpenGLView ? m_pobOpenGLView->getVisibleOrigin() : CCPointZero;
}

CCPoint CCDirector::convertToGL(const CCPoint& uiPoint) {
    // For example, with a win height of 480, view point (10,30) becomes (10,450); convertToUI
    // applies the same flip back.
    return CCPoint(uiPoint.x, getWinSize().height - uiPoint.y);
}

CCPoint CCDirector::convertToUI(const CCPoint& glPoint) {
    return CCPoint(glPoint.x, getWinSize().height - glPoint.y);
}

void CCDirector::setNotificationNode(CCNode* node) {
    // Retaining the new node before releasing the old one keeps a repeated set of the same node
    // from freeing it.
    CC_SAFE_RETAIN(node);
    CC_SAFE_RELEASE(m_pNotificationNode);
    m_pNotificationNode = node;
}

// ---------------------------------------------------------------------------------------------------
// services

void CCDirector::setScheduler(CCScheduler* pScheduler) {
    // Only the pointer is swapped; timers and the action manager's update registered on the old
    // scheduler are not carried over.
    if (m_pScheduler != pScheduler) {
        CC_SAFE_RETAIN(pScheduler);
        CC_SAFE_RELEASE(m_pScheduler);
        m_pScheduler = pScheduler;
    }
}

void CCDirector::setActionManager(CCActionManager* pActionManager) {
    if (m_pActionManager != pActionManager) {
        CC_SAFE_RETAIN(pActionManager);
        CC_SAFE_RELEASE(m_pActionManager);
        m_pActionManager = pActionManager;
    }
}

void CCDirector::setTouchDispatcher(CCTouchDispatcher* pTouchDispatcher) {
    if (m_pTouchDispatcher != pTouchDispatcher) {
        CC_SAFE_RETAIN(pTouchDispatcher);
        CC_SAFE_RELEASE(m_pTouchDispatcher);
        m_pTouchDispatcher = pTouchDispatcher;
        // An attached view is pointed at the new dispatcher so touches keep arriving; without a
        // view, setOpenGLView does this later.
        if (m_pobOpenGLView) {
            m_pobOpenGLView->setTouchDelegate(m_pTouchDispatcher);
        }
    }
}

NS_CC_END
