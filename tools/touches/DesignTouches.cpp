/*
 * Converts design coordinates to frame pixels and sends single-finger touch events into the shared
 * GL view's handlers, the same path that real window input takes.
 */
#include "tools/touches/DesignTouches.h"

USING_NS_CC;

namespace onetap_touches {

CCPoint designToFrame(float x, float y) {
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    const CCRect& viewport = view->getViewPortRect();
    // View coordinates are design units with y down; frame pixels add the viewport and scale.
    const float viewY = view->getDesignResolutionSize().height - y;
    return CCPoint(viewport.origin.x + x * view->getScaleX(), viewport.origin.y + viewY * view->getScaleY());
}

void sendDesignTouch(TouchPhase phase, int id, float x, float y) {
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    CCPoint point = designToFrame(x, y);
    switch (phase) {
    case TouchPhase::Began:
        // Each call carries exactly one touch, so the id and coordinates are passed by address as
        // one-element arrays.
        view->handleTouchesBegin(1, &id, &point.x, &point.y);
        break;
    case TouchPhase::Moved:
        view->handleTouchesMove(1, &id, &point.x, &point.y);
        break;
    case TouchPhase::Ended:
        view->handleTouchesEnd(1, &id, &point.x, &point.y);
        break;
    case TouchPhase::Cancelled:
        view->handleTouchesCancel(1, &id, &point.x, &point.y);
        break;
    }
}

} // namespace onetap_touches
