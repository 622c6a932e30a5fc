// The desktop GL view: the one CCEGLViewProtocol of the process, driving the render device.
#ifndef ONETAP_ENGINE_PLATFORM_CCEGLVIEW_H
#define ONETAP_ENGINE_PLATFORM_CCEGLVIEW_H

#include <functional>

#include "platform/CCEGLViewProtocol.h"

NS_CC_BEGIN

/**
 * Geometry and touches come from CCEGLViewProtocol. The window itself belongs to the render device
 * (engine/render), which installs an event poller here; without one the view is headless.
 */
class CC_DLL CCEGLView : public CCEGLViewProtocol {
public:
    /** Pumps window events; returns false when the user asked to quit. */
    typedef std::function<bool()> EventPoller;

    CCEGLView();
    virtual ~CCEGLView();

    /** The one view, made on first use with a 640x960 frame. */
    static CCEGLView* sharedOpenGLView();
    /** Deletes the shared view (tests); the next sharedOpenGLView() makes a fresh one. */
    static void purgeSharedOpenGLView();

    /** Always true: a headless view draws into nothing. */
    virtual bool isOpenGLReady();
    /** Ends the current frame on the render device, if there is one. */
    virtual void swapBuffers();
    /** Marks the view closed; the application's frame loop stops. */
    virtual void end();
    /** Sets F and applies the design resolution policy again. */
    virtual void setFrameSize(float width, float height);

    /** Runs the installed poller (true without one). */
    bool pollEvents();
    void setEventPoller(const EventPoller& poller);
    /** Whether end() was called (or the poller asked to quit). */
    bool windowShouldClose() const { return m_bShouldClose; }
    /** Opens the view again after end() (tests reuse the view). */
    void reopen() { m_bShouldClose = false; }

private:
    EventPoller m_poller; // installed by the windowed render device
    bool m_bShouldClose;  // end() called
};

NS_CC_END

#endif
