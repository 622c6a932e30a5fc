#include "platform/RootViewController.h"

#include "touch/CCNavigationDispatcher.h"

USING_NS_CC;

namespace {
// Subviews (the banner) draw below every modal overlay, which take the z orders 1, 2, ...
const int kSubviewZOrder = 0;
// Subviews are offered a press after the modal guard and before every game, menu and widget delegate.
const int kSubviewTouchPriority = RootViewController::kModalTouchPriority + 1;

CCTouchDispatcher* touchDispatcher() {
    return CCDirector::sharedDirector()->getTouchDispatcher();
}
} // namespace

/**
 * Claims every touch while an overlay is up and hands it to the top overlay, so nothing below sees it.
 * The overlay on top when a touch ends gets its end, even if another one was on top at its start. The
 * wheel, the list keys, Escape and Enter go to the top overlay too (when it takes them); with none up,
 * to nothing.
 */
class ModalTouchGuard : public CCObject, public CCTouchDelegate, public CCNavigationDelegate {
public:
    explicit ModalTouchGuard(RootViewController* owner) : m_owner(owner) {}

    virtual bool ccTouchBegan(CCTouch* touch, CCEvent* event) {
        if (CCTouchDelegate* top = topDelegate())
            top->ccTouchBegan(touch, event);
        return true;
    }
    virtual void ccTouchMoved(CCTouch* touch, CCEvent* event) {
        if (CCTouchDelegate* top = topDelegate())
            top->ccTouchMoved(touch, event);
    }
    virtual void ccTouchEnded(CCTouch* touch, CCEvent* event) {
        if (CCTouchDelegate* top = topDelegate())
            top->ccTouchEnded(touch, event);
        m_owner->redrawHeldFrame();
    }
    virtual void ccTouchCancelled(CCTouch* touch, CCEvent* event) {
        if (CCTouchDelegate* top = topDelegate())
            top->ccTouchCancelled(touch, event);
    }

    virtual void navigationKeyPressed(CCNavigationKey key) {
        if (CCNavigationDelegate* top = dynamic_cast<CCNavigationDelegate*>(m_owner->topModal()))
            top->navigationKeyPressed(key);
        m_owner->redrawHeldFrame();
    }
    virtual void wheelScrolled(float steps) {
        if (CCNavigationDelegate* top = dynamic_cast<CCNavigationDelegate*>(m_owner->topModal()))
            top->wheelScrolled(steps);
        m_owner->redrawHeldFrame();
    }

private:
    CCTouchDelegate* topDelegate() const { return dynamic_cast<CCTouchDelegate*>(m_owner->topModal()); }

    RootViewController* m_owner; // owns this guard
};

/**
 * Pauses the game once a full-window overlay has been drawn: scheduled when the first one is presented,
 * its timer fires in the step of a later frame (a timer's first step only starts its clock), so the
 * overlay is on screen before the frame loop stops. The game comes back when the last one goes.
 */
class FullWindowPause : public CCObject {
public:
    explicit FullWindowPause(RootViewController* owner) : m_owner(owner) {}

    void schedule() {
        if (m_scheduled || m_paused)
            return;
        m_scheduled = true;
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(FullWindowPause::pauseGame), this, 0, 0, 0, false);
    }

    void resume() {
        if (m_scheduled) {
            CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
                schedule_selector(FullWindowPause::pauseGame), this);
            m_scheduled = false;
        }
        if (m_paused) {
            m_paused = false;
            m_owner->viewWillAppear();
        }
    }

    void pauseGame(float) {
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(FullWindowPause::pauseGame), this);
        m_scheduled = false;
        m_paused = true;
        m_owner->viewWillDisappear();
    }

private:
    RootViewController* m_owner; // owns this object
    bool m_scheduled = false;    // pauseGame is waiting for the next frame
    bool m_paused = false;       // viewWillDisappear was sent and not yet answered
};

// ------------------------------------------------------------------------------------------------

RootViewController::RootViewController()
    : m_overlayRoot(CCNode::create()), m_modals(CCArray::create()), m_touchGuard(new ModalTouchGuard(this)),
      m_fullWindow(CCArray::create()), m_pause(new FullWindowPause(this)) {
    m_overlayRoot->retain();
    m_modals->retain();
    m_fullWindow->retain();
    // NOTE: the notification node is not part of any scene, so it is entered here once; overlays added
    // to it then run their actions and schedules like any running node.
    m_overlayRoot->onEnter();
    m_overlayRoot->onEnterTransitionDidFinish();
}

RootViewController::~RootViewController() {
    dismissAllModals();
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getNotificationNode() == m_overlayRoot)
        director->setNotificationNode(NULL);
    m_overlayRoot->onExit();
    m_overlayRoot->release();
    m_modals->release();
    CCNavigationDispatcher* navigation = CCNavigationDispatcher::sharedDispatcher();
    if (navigation->getDelegate() == m_touchGuard)
        navigation->setDelegate(NULL);
    m_touchGuard->release();
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(m_pause);
    m_pause->release();
    m_fullWindow->release();
}

void RootViewController::redrawHeldFrame() {
    CCDirector* director = CCDirector::sharedDirector();
    if (director->isAnimating() || modalCount() == 0)
        return;
    // NOTE: a paused director draws without stepping the scheduler, so the game stands still.
    const bool paused = director->isPaused();
    if (!paused)
        director->pause();
    director->startAnimation();
    director->runOneFrame(0);
    director->stopAnimation();
    if (!paused)
        director->resume();
}

void RootViewController::attachToDirector() {
    CCDirector::sharedDirector()->setNotificationNode(m_overlayRoot);
    CCNavigationDispatcher::sharedDispatcher()->setDelegate(m_touchGuard);
    refreshTouchGuard();
}

void RootViewController::presentModal(CCNode* overlay) {
    if (!overlay || m_modals->containsObject(overlay))
        return;
    m_modals->addObject(overlay);
    m_overlayRoot->addChild(overlay, m_modals->count());
    refreshTouchGuard();
}

void RootViewController::dismissModal(CCNode* overlay) {
    if (!overlay || !m_modals->containsObject(overlay))
        return;
    overlay->retain();
    m_modals->removeObject(overlay);
    overlay->removeFromParentAndCleanup(true);
    const bool wasFullWindow = m_fullWindow->containsObject(overlay);
    m_fullWindow->removeObject(overlay);
    overlay->release();
    refreshTouchGuard();
    if (wasFullWindow && m_fullWindow->count() == 0)
        m_pause->resume();
}

void RootViewController::presentFullWindow(CCNode* overlay) {
    if (!overlay || m_modals->containsObject(overlay))
        return;
    presentModal(overlay);
    m_fullWindow->addObject(overlay);
    m_pause->schedule();
}

void RootViewController::dismissFullWindow(CCNode* overlay) {
    dismissModal(overlay);
}

void RootViewController::addSubview(CCNode* view) {
    if (view && !view->getParent()) {
        m_overlayRoot->addChild(view, kSubviewZOrder);
        refreshTouchGuard();
    }
}

void RootViewController::removeSubview(CCNode* view) {
    if (!view || view->getParent() != m_overlayRoot)
        return;
    CCTouchDispatcher* dispatcher = touchDispatcher();
    CCTouchDelegate* input = dynamic_cast<CCTouchDelegate*>(view);
    if (dispatcher && input)
        dispatcher->removeDelegate(input);
    view->removeFromParentAndCleanup(true);
}

void RootViewController::dismissAllModals() {
    while (CCNode* top = topModal())
        dismissModal(top);
}

CCNode* RootViewController::modalAt(int index) const {
    return index >= 0 && index < modalCount() ? static_cast<CCNode*>(m_modals->objectAtIndex(index)) : NULL;
}

CCNode* RootViewController::topModal() const {
    return m_modals->count() > 0 ? static_cast<CCNode*>(m_modals->lastObject()) : NULL;
}

int RootViewController::modalCount() const {
    return static_cast<int>(m_modals->count());
}

void RootViewController::refreshTouchGuard() {
    CCTouchDispatcher* dispatcher = touchDispatcher();
    if (!dispatcher)
        return;
    const bool registered = dispatcher->findHandler(m_touchGuard) != NULL;
    if (m_modals->count() > 0 && !registered)
        dispatcher->addTargetedDelegate(m_touchGuard, kModalTouchPriority, true);
    else if (m_modals->count() == 0 && registered)
        dispatcher->removeDelegate(m_touchGuard);

    CCObject* child = NULL;
    CCARRAY_FOREACH(m_overlayRoot->getChildren(), child) {
        CCTouchDelegate* input = dynamic_cast<CCTouchDelegate*>(child);
        if (input && !m_modals->containsObject(child) && !dispatcher->findHandler(input))
            dispatcher->addTargetedDelegate(input, kSubviewTouchPriority, true);
    }
}

void RootViewController::viewWillAppear() {
    if (CCApplication* application = CCApplication::sharedApplication())
        application->applicationWillEnterForeground();
}

void RootViewController::viewWillDisappear() {
    if (CCApplication* application = CCApplication::sharedApplication())
        application->applicationDidEnterBackground();
}

bool RootViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const {
    return orientation == kInterfaceOrientationLandscapeLeft ||
           orientation == kInterfaceOrientationLandscapeRight;
}
