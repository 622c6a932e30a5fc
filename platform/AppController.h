// The application delegate as the game side sees it: ads, share sheet, photo picker and links.
#ifndef ONETAP_PLATFORM_APPCONTROLLER_H
#define ONETAP_PLATFORM_APPCONTROLLER_H

#include <ctime>
#include <functional>
#include <string>

namespace cocos2d {
class CCSDLRenderDevice;
}
class RootViewController;

/**
 * One object for the whole run, made on first use. Each method hands the request to the service
 * registered for it in PlatformServices, so the desktop build, tests and a future phone build differ
 * only in what they install there. All methods are for the main thread.
 */
class AppController {
public:
    static AppController* shared();

    // ------------------------------------------------------------------------------ advertising
    /** Shows the bottom banner (the same banner on every call). */
    void displayAdmob();
    void hideAdmob();
    /** Presents the banner network's interstitial when one is ready; nothing otherwise. */
    void showInterstitial();
    /** Shows the second network's interstitial for "Game Over" when one is cached; nothing otherwise. */
    void showCB();
    /** Non-zero when the banner network's interstitial is loaded and ready. */
    int canShowAdmob();
    /** Non-zero when the second network has an interstitial cached for "Game Over". */
    int canShowCB();

    // ------------------------------------------------------------------------------ share, links, photos
    /** Opens the share sheet for the game's result (share text, store link, saved screenshot). */
    void displayShare(int gameId);
    /** Opens a link outside the game (store pages); false when nothing could open it. */
    bool openURL(const std::string& url);
    /** Opens the photo-library picker, or reports that it cannot. */
    void pickPhoto();
    /** Opens the camera picker, or reports that it cannot. */
    void takePhoto();

    // ------------------------------------------------------------------------------ launch and life cycle
    // (AppControllerLaunch.cpp)

    /** How the launch opens the game's view and reads the time. */
    struct LaunchOptions {
        /** A hidden offscreen view of 640x960 (tests, the autoplay runner) instead of a window. */
        bool headless = false;
        /** The wall clock the work-hours flag is computed from; time(NULL) when empty. */
        std::function<std::time_t()> now;
    };

    /**
     * The launch: prepareLaunch, then the engine application's run (which calls
     * applicationDidFinishLaunching of the game side and hosts the frame loop until the window closes).
     * True once the loop has ended; false only when no view could be opened (logged).
     */
    bool didFinishLaunching(const LaunchOptions& options);

    /**
     * Every launch step before the engine runs, in order: the log sink and the settings, the window and
     * GL view with their render device, the root view controller, the desktop services (advertising,
     * sharing and face analysis set-up join here), the work-hours flag g_isWorkTime. False (logged)
     * when no view could be opened.
     */
    bool prepareLaunch(const LaunchOptions& options);

    /**
     * Runs once per frame-loop iteration, also while the director is paused or stopped: the
     * main-thread queue and the modal touch guard. The launch chains it after the view's event pump.
     */
    void runLoopIteration();

    /** Focus lost: the director pauses. */
    void applicationWillResignActive();
    /** Focus back: the sharing client's become-active hook, then the director resumes. */
    void applicationDidBecomeActive();
    /** Minimised: the engine application's applicationDidEnterBackground (the frame loop stops). */
    void applicationDidEnterBackground();
    /** Restored: the engine application's applicationWillEnterForeground (the frame loop restarts). */
    void applicationWillEnterForeground();
    /** Nothing to do at the end of the run. */
    void applicationWillTerminate() {}

    /** A callback URL (command line or the desktop's URL handler): the sharing client's answer. */
    bool handleOpenURL(const std::string& url);

    /** The root view controller (NULL before the launch). */
    RootViewController* viewController() const { return m_viewController; }
    /** The window's render device (NULL before the launch). */
    cocos2d::CCSDLRenderDevice* window() const { return m_window; }

    /** Closes the view and drops the root view controller (end of run, tests). */
    void shutDown();

    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;

private:
    AppController() = default;

    cocos2d::CCSDLRenderDevice* m_window = nullptr; // owned; the window or the offscreen view
    RootViewController* m_viewController = nullptr; // owned
};

/** The second network's one location. */
extern const char* const g_secondNetworkLocation;

#endif
