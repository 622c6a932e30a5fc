/*
 * Holds the lazily created shared view and a close flag that end() or a failing event poller sets
 * and the application loop reads; the end of each frame is forwarded to the current render device.
 */
#include "platform/CCEGLView.h"

#include "nodes/CCDirector.h"
#include "render/CCRenderDevice.h"

NS_CC_BEGIN

namespace {
CCEGLView* s_pSharedView = NULL;
} // namespace

CCEGLView::CCEGLView() : m_bShouldClose(false) {
    setViewName("onetap");
}

CCEGLView::~CCEGLView() {
    CCDirector* director = CCDirector::sharedDirector();
    // Detaches from the director first, so the director does not keep pointing at this deleted
    // view.
    if (director->getOpenGLView() == this) {
        director->setOpenGLView(NULL);
    }
    if (s_pSharedView == this) {
        s_pSharedView = NULL;
    }
}

CCEGLView* CCEGLView::sharedOpenGLView() {
    if (!s_pSharedView) {
        s_pSharedView = new CCEGLView();
        s_pSharedView->setFrameSize(640, 960);
    }
    return s_pSharedView;
}

void CCEGLView::purgeSharedOpenGLView() {
    delete s_pSharedView;
    s_pSharedView = NULL;
}

bool CCEGLView::isOpenGLReady() {
    return true;
}

void CCEGLView::swapBuffers() {
    if (CCRenderDevice* device = CCRenderDevice::current()) {
        device->endFrame();
    }
}

void CCEGLView::end() {
    m_bShouldClose = true;
}

void CCEGLView::setFrameSize(float width, float height) {
    CCEGLViewProtocol::setFrameSize(width, height);
}

bool CCEGLView::pollEvents() {
    // Without a poller the view never closes here; a poller returning false latches the close flag
    // until reopen().
    if (m_poller && !m_poller()) {
        m_bShouldClose = true;
        return false;
    }
    return true;
}

void CCEGLView::setEventPoller(const EventPoller& poller) {
    m_poller = poller;
}

NS_CC_END
