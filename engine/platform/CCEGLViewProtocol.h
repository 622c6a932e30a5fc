// Frame and design-resolution geometry of the view, and the entry point of touch input.
#ifndef ONETAP_ENGINE_PLATFORM_CCEGLVIEWPROTOCOL_H
#define ONETAP_ENGINE_PLATFORM_CCEGLVIEWPROTOCOL_H

#include <map>
#include <string>

#include "base/CCGeometry.h"

NS_CC_BEGIN

class CCTouch;
class CCSet;
class EGLTouchDelegate;

enum ResolutionPolicy {
    /** Design size kept, x and y scaled separately: the whole design fills the frame, distorted. */
    kResolutionExactFit,
    /** Design size kept, one scale (the larger): the frame is filled, the overflow is cropped. */
    kResolutionNoBorder,
    /** Design size kept, one scale (the smaller): the whole design shows, with borders. */
    kResolutionShowAll,
    /** Scale from the height; the design width becomes ceil(frame width / scale). */
    kResolutionFixedHeight,
    /** Scale from the width; the design height becomes ceil(frame height / scale). */
    kResolutionFixedWidth,
    kResolutionUnKnown,
};

/** Most touches tracked at once; a further simultaneous touch is ignored. */
static const int kCCMaxTouches = 5;

/**
 * F = frame size (pixels), D = design size (points). setDesignResolutionSize computes the scale and the
 * viewport (frame pixels, origin bottom-left): design point (x, y) shows at pixel
 * (viewport.x + x * scaleX, viewport.y + y * scaleY), y up. Touches arrive in frame pixels with y
 * measured down from the top and are turned into CCTouch objects in design units.
 */
class CC_DLL CCEGLViewProtocol {
public:
    CCEGLViewProtocol();
    virtual ~CCEGLViewProtocol();

    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual void setIMEKeyboardState(bool bOpen) { (void)bOpen; }

    /** F, in pixels. */
    virtual const CCSize& getFrameSize() const;
    /** Sets F; without a design resolution the design size follows it. */
    virtual void setFrameSize(float width, float height);

    /** Visible part of the design: NoBorder crops, every other policy shows all of D. */
    virtual CCSize getVisibleSize() const;
    virtual CCPoint getVisibleOrigin() const;

    /**
     * Applies the policy (see ResolutionPolicy); ignored when width or height is 0. The director's win
     * size follows at once. Nodes made earlier keep their sizes.
     */
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy);
    /** D as adjusted by the policy. */
    virtual const CCSize& getDesignResolutionSize() const;
    ResolutionPolicy getResolutionPolicy() const { return m_eResolutionPolicy; }

    /** The receiver of touch events (the director's touch dispatcher). */
    virtual void setTouchDelegate(EGLTouchDelegate* pDelegate);
    EGLTouchDelegate* getTouchDelegate() const { return m_pDelegate; }

    /** Viewport in frame pixels, origin bottom-left (may exceed the frame under NoBorder). */
    const CCRect& getViewPortRect() const;
    float getScaleX() const;
    float getScaleY() const;

    /** No clipping on this platform. */
    virtual void setScissorInPoints(float x, float y, float w, float h);
    virtual void setViewName(const char* pszViewName);
    const char* getViewName();

    /**
     * Touch input: num touches with platform ids and positions in frame pixels (y down from the top).
     * Begin gives each new id the lowest free slot 0-4; ids already down, or beyond five touches, are
     * ignored. Move, end and cancel apply to ids that are down; end and cancel free their slots.
     */
    virtual void handleTouchesBegin(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesMove(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesEnd(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesCancel(int num, int ids[], float xs[], float ys[]);

    /** Frame pixels (y down) to view coordinates (design units, y down). */
    CCPoint frameToView(float x, float y) const;

    /** Forgets every touch that is down without dispatching anything. */
    void resetTouches();

protected:
    /** Ends or cancels the given ids; returns the set of their touches (count 1), or NULL if none. */
    CCSet* takeEndingTouches(int num, int ids[], float xs[], float ys[]);
    int takeFreeSlot();

    EGLTouchDelegate* m_pDelegate;        // not owned
    CCSize m_obScreenSize;                // F
    CCSize m_obDesignResolutionSize;      // D after the policy
    CCSize m_obRequestedDesignSize;       // D as asked, to re-apply on a frame change
    CCRect m_obViewPortRect;              // frame pixels, origin bottom-left
    std::string m_szViewName;             // window title
    float m_fScaleX;                      // frame pixels per design point
    float m_fScaleY;                      // frame pixels per design point
    ResolutionPolicy m_eResolutionPolicy; // kResolutionUnKnown until set
    CCTouch* m_pTouches[kCCMaxTouches];   // retained touch per slot, NULL when free
    std::map<int, int> m_touchSlots;      // platform id -> slot
};

NS_CC_END

#endif
