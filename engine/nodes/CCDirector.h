// The director: owns the scene stack, the frame loop and the engine's per-frame services.
#ifndef ONETAP_ENGINE_NODES_CCDIRECTOR_H
#define ONETAP_ENGINE_NODES_CCDIRECTOR_H

#include <functional>

#include "base/CCArray.h"
#include "base/CCGeometry.h"
#include "base/CCObject.h"

NS_CC_BEGIN

class CCScene;
class CCNode;
class CCScheduler;
class CCActionManager;
class CCTouchDispatcher;
class CCEGLView;

/**
 * One frame (mainLoop / runOneFrame):
 *  1. dt = clock time since the previous frame (never negative; 0 after setNextDeltaTimeZero(true));
 *  2. unless paused: the scheduler step (actions first, then updates, then timers);
 *  3. a pending scene switch;
 *  4. visit the running scene, then the notification node, and present;
 *  5. drain the autorelease pool.
 * Scene changes are deferred to step 3 of the next frame (or of this frame when asked during step 2).
 * At the switch the old scene exits (onExitTransitionDidStart, onExit), is cleaned up on replace/pop,
 * and is released before the new scene enters (onEnter, onEnterTransitionDidFinish).
 */
class CC_DLL CCDirector : public CCObject {
public:
    /** Seconds from an arbitrary origin; must not go backwards by much (negative dt is clamped to 0). */
    typedef std::function<double()> Clock;

    CCDirector();
    virtual ~CCDirector();
    virtual bool init(void);

    /** The one director, made on first use. */
    static CCDirector* sharedDirector(void);

    // ------------------------------------------------------------------------------ scenes
    /** The scene being shown; the old scene until a requested switch has happened. */
    inline CCScene* getRunningScene(void) { return m_pRunningScene; }
    /** pushScene + startAnimation: the scene enters in the first frame. */
    void runWithScene(CCScene* pScene);
    /** Puts the scene on top of the stack; the covered scene exits without cleanup. */
    void pushScene(CCScene* pScene);
    /** Replaces the top of the stack; the old scene is cleaned up. With an empty stack it runs the scene. */
    void replaceScene(CCScene* pScene);
    /** Removes the top scene; the one below enters again. Popping the last scene ends the director. */
    void popScene(void);
    /** Pops every scene but the bottom one. */
    void popToRootScene(void);
    /** Scenes on the stack (the top one may not have entered yet). */
    unsigned int getSceneCount() const;
    /** Requests the end: the next main loop purges the director and ends the view. */
    void end(void);

    // ------------------------------------------------------------------------------ time
    /** Scheduler no longer stepped; drawing goes on at 4 frames per second. */
    void pause(void);
    /** Restores the frame interval and restarts the frame clock (the first dt counts from here). */
    void resume(void);
    bool isPaused(void) { return m_bPaused; }
    /** The main loop does nothing until startAnimation (no step, no draw, no pool drain). */
    virtual void stopAnimation(void);
    /** Restarts the frame clock and the main loop. */
    virtual void startAnimation(void);
    bool isAnimating() const { return !m_bInvalid; }
    /** Frame period in seconds (1/60 by default); the frame loop host honours it. */
    virtual void setAnimationInterval(double dValue);
    double getAnimationInterval(void) { return m_dAnimationInterval; }
    /** The next frame gets dt 0. */
    void setNextDeltaTimeZero(bool bNextDeltaTimeZero) { m_bNextDeltaTimeZero = bNextDeltaTimeZero; }
    bool isNextDeltaTimeZero(void) { return m_bNextDeltaTimeZero; }
    /** dt of the current (or last) frame. */
    float getDeltaTime() const { return m_fDeltaTime; }
    unsigned int getTotalFrames(void) { return m_uTotalFrames; }
    /** Replaces the frame clock (seconds); an empty function restores the steady clock. */
    void setClock(const Clock& clock);

    /** One frame with the clock's dt (see the class comment). */
    void mainLoop(void);
    /** One frame with the given dt instead of the clock's. */
    void runOneFrame(float dt);
    /**
     * Exits and cleans up every scene, unschedules everything, removes every touch delegate, drains the
     * pool, detaches and ends the view, then starts over with a fresh scheduler, action manager and touch
     * dispatcher (the director object itself stays valid).
     */
    void purgeDirector();

    // ------------------------------------------------------------------------------ view and sizes
    inline CCEGLView* getOpenGLView(void) { return m_pobOpenGLView; }
    /** Attaches the view: its design size becomes the win size and touches reach the dispatcher. */
    void setOpenGLView(CCEGLView* pobOpenGLView);
    /** The design size in force (follows setDesignResolutionSize at once); zero without a view. */
    CCSize getWinSize(void);
    CCSize getWinSizeInPixels(void);
    /** From the view; (0,0) without one. */
    CCSize getVisibleSize();
    CCPoint getVisibleOrigin();
    /** (x, winHeight - y): view coordinates (y down) to GL design coordinates (y up). */
    CCPoint convertToGL(const CCPoint& obPoint);
    /** Inverse of convertToGL. */
    CCPoint convertToUI(const CCPoint& obPoint);
    /** Always 1: one image pixel is one point. */
    float getContentScaleFactor(void) { return 1.0f; }

    /** Drawn after the running scene each frame (not part of it); retained. */
    CCNode* getNotificationNode() { return m_pNotificationNode; }
    void setNotificationNode(CCNode* node);

    /** No statistics are drawn; the flag is kept for callers. */
    bool isDisplayStats(void) { return m_bDisplayStats; }
    void setDisplayStats(bool bDisplayStats) { m_bDisplayStats = bDisplayStats; }

    // ------------------------------------------------------------------------------ services
    CCScheduler* getScheduler() { return m_pScheduler; }
    void setScheduler(CCScheduler* pScheduler);
    CCActionManager* getActionManager() { return m_pActionManager; }
    void setActionManager(CCActionManager* pActionManager);
    CCTouchDispatcher* getTouchDispatcher() { return m_pTouchDispatcher; }
    void setTouchDispatcher(CCTouchDispatcher* pTouchDispatcher);

protected:
    /** Steps 2-4 of a frame with the given dt. */
    void drawScene(float dt);
    void frame(float dt);
    void setNextScene(void);
    float calculateDeltaTime(void);
    double now() const;
    void createServices();
    void releaseServices();

    CCEGLView* m_pobOpenGLView;            // not owned
    double m_dAnimationInterval;           // seconds per frame
    double m_dOldAnimationInterval;        // interval to restore on resume
    bool m_bPaused;                        // scheduler not stepped
    bool m_bInvalid;                       // animation stopped: main loop does nothing
    bool m_bPurgeDirectorInNextLoop;       // end() requested
    bool m_bNextDeltaTimeZero;             // next dt is 0
    bool m_bDisplayStats;                  // kept only
    float m_fDeltaTime;                    // dt of the last frame
    unsigned int m_uTotalFrames;           // frames drawn
    double m_dLastUpdate;                  // clock value of the previous frame
    Clock m_clock;                         // frame clock (seconds)
    CCScene* m_pRunningScene;              // retained
    CCScene* m_pNextScene;                 // weak (the stack holds it)
    bool m_bSendCleanupToScene;            // the outgoing scene is cleaned up at the switch
    CCArray* m_pobScenesStack;             // retained scenes, bottom first
    CCNode* m_pNotificationNode;           // retained
    CCSize m_obWinSizeInPoints;            // win size without a view
    CCScheduler* m_pScheduler;             // retained
    CCActionManager* m_pActionManager;     // retained
    CCTouchDispatcher* m_pTouchDispatcher; // retained
};

NS_CC_END

#endif
