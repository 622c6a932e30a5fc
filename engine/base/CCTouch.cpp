/*
 * Stores touch points in view coordinates and converts them to GL coordinates on each read,
 * through a function pointer installed at runtime.
 */
#include "base/CCTouch.h"

#include <atomic>

NS_CC_BEGIN

static std::atomic<CCTouchViewToGLFunc> s_viewToGL(nullptr);

void ccSetTouchViewToGL(CCTouchViewToGLFunc func) {
    s_viewToGL.store(func);
}

static CCPoint viewToGL(const CCPoint& viewPoint) {
    // The pointer is loaded once per call as an atomic, so an install from another thread is seen
    // whole; NULL means the identity.
    CCTouchViewToGLFunc convert = s_viewToGL.load();
    return convert ? convert(viewPoint) : viewPoint;
}

CCPoint CCTouch::getLocation() const {
    return viewToGL(m_point);
}

CCPoint CCTouch::getPreviousLocation() const {
    return viewToGL(m_prevPoint);
}

CCPoint CCTouch::getStartLocation() const {
    return viewToGL(m_startPoint);
}

CCPoint CCTouch::getDelta() const {
    return getLocation() - getPreviousLocation();
}

CCPoint CCTouch::getLocationInView() const {
    return m_point;
}

CCPoint CCTouch::getPreviousLocationInView() const {
    return m_prevPoint;
}

CCPoint CCTouch::getStartLocationInView() const {
    return m_startPoint;
}

void CCTouch::setTouchInfo(int id, float x, float y) {
    m_nId = id;
    m_prevPoint = m_point;
    m_point = CCPoint(x, y);
    // Only the first call records the start point, and the flag is never cleared, so one CCTouch
    // tracks a single touch.
    if (!m_startPointCaptured) {
        m_startPoint = m_point;
        m_startPointCaptured = true;
    }
}

NS_CC_END
