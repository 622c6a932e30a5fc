// One finger (or the mouse) from began to ended/cancelled.
#ifndef ONETAP_ENGINE_BASE_CCTOUCH_H
#define ONETAP_ENGINE_BASE_CCTOUCH_H

#include "base/CCGeometry.h"
#include "base/CCObject.h"

NS_CC_BEGIN

/** Converts a point in view coordinates (design units, y down) to GL design coordinates (y up). */
typedef CCPoint (*CCTouchViewToGLFunc)(const CCPoint& viewPoint);

/**
 * Installs the view-to-GL conversion CCTouch uses. The director installs
 * CCDirector::convertToGL when it is created, so this header does not depend on it.
 * Until one is installed (or after NULL) the conversion is the identity.
 */
void ccSetTouchViewToGL(CCTouchViewToGLFunc func);

/**
 * Locations are stored in view coordinates (design units, y down, as setTouchInfo gets them);
 * the getLocation family converts to GL design coordinates (y up) with the design size in force
 * at the time of the call.
 */
class CC_DLL CCTouch : public CCObject {
public:
    CCTouch() : m_nId(0), m_startPointCaptured(false) {}

    /** Current location, GL design coordinates (y up). */
    CCPoint getLocation() const;
    CCPoint getPreviousLocation() const;
    /** Location when the touch began. */
    CCPoint getStartLocation() const;
    /** getLocation() - getPreviousLocation(). */
    CCPoint getDelta() const;
    /** Current location in view coordinates (design units, y down). */
    CCPoint getLocationInView() const;
    CCPoint getPreviousLocationInView() const;
    CCPoint getStartLocationInView() const;

    /** Moves the touch to view point (x, y); the first call also records the start point. */
    void setTouchInfo(int id, float x, float y);
    /** Slot number 0..4. */
    int getID() const { return m_nId; }

private:
    int m_nId;                 // slot number
    bool m_startPointCaptured; // start point recorded
    CCPoint m_startPoint;      // view coordinates
    CCPoint m_point;           // view coordinates
    CCPoint m_prevPoint;       // view coordinates
};

NS_CC_END

#endif
