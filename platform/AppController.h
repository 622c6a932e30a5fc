// The application delegate: launch and life cycle, advertising, sharing and rating, photos and links.
#ifndef ONETAP_PLATFORM_APPCONTROLLER_H
#define ONETAP_PLATFORM_APPCONTROLLER_H

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/PhotoDecode.h"
#include "platform/PlatformServices.h"
#include "platform/PickedPhotoWork.h"
#include "platform/WorkerThreads.h"
#include "shell/FaceResults.h"
#include "shell/ScreenshotFile.h"

namespace cocos2d {
class CCImage;
class CCSDLRenderDevice;
} // namespace cocos2d
class RootViewController;
struct Settings;

/** How a face analysis ended. */
enum class FaceAnalysisOutcome {
    Faces,         // the reply holds at least one face
    NoFace,        // the service answered, and found no face
    RequestFailed, // the service could not be reached, failed, or gave no answer of its own
    NoService      // no service is set up: nothing was asked
};

/**
 * One object for the whole run, made on first use. It holds the logic the phone's application
 * delegate holds (what to load when, what to log, what to show) and reaches the phone services
 * through PlatformServices, so the desktop build and tests differ only in what they install there.
 * It is the delegate of both ad networks. All methods are for the main thread.
 */
class AppController : public BannerAdDelegate, public SecondAdDelegate, public PhotoPickerDelegate {
public:
    static AppController* shared();

    // -------------------------------------------------------------------- advertising (AppControllerAds.cpp)

    /**
     * Launch step: the banner (created, loaded, shown), the banner network's interstitial (created,
     * loaded) and the second network (started, caching "Game Over"), with the settings' identifiers.
     */
    void setUpAdvertising(const Settings& settings);
    /** Places the banner at the window's bottom edge, (0, H - h) with its own size, and shows it. */
    void displayAdmob();
    void hideAdmob();
    /** Loads the current interstitial unless it has been shown already. */
    void requestInterstitial();
    /** Presents the banner network's interstitial when one is ready; nothing otherwise. */
    void showInterstitial();
    /** Non-zero when the banner network's interstitial is loaded and ready. */
    int canShowAdmob();
    /** Non-zero when the second network has an interstitial cached for "Game Over". */
    int canShowCB();
    /** Shows the second network's interstitial for "Game Over" when one is cached; nothing otherwise. */
    void showCB();
    /** Asks the second network to cache an interstitial for "Game Over". */
    void requestCb();

    // BannerAdDelegate
    void adViewDidReceiveAd() override;
    void adViewDidFailToReceiveAd(const AdError& error) override;
    void adViewWillPresentScreen() override;
    void adViewWillDismissScreen() override;
    void adViewDidDismissScreen() override;
    void adViewWillLeaveApplication() override;
    void interstitialDidReceiveAd() override;
    /** Logged; requestInterstitial 60 s later (one retry waiting at a time). */
    void interstitialDidFailToReceiveAd(const AdError& error) override;
    void interstitialWillPresentScreen() override {}
    void interstitialWillDismissScreen() override {}
    /** A fresh interstitial replaces the used one and loads. */
    void interstitialDidDismissScreen() override;
    void interstitialWillLeaveApplication() override {}

    // SecondAdDelegate
    /** Logged by the code's text; requestCb 30 s later (one retry waiting at a time). */
    void didFailToLoadInterstitial(const std::string& location, int errorCode) override;
    void didCacheInterstitial(const std::string& location) override;
    void didFailToLoadMoreApps(int errorCode) override;
    void didDismissInterstitial(const std::string& location) override;
    void didDismissMoreApps(const std::string& location) override;
    void didCompleteRewardedVideo(const std::string& location, int rewardAmount) override;
    void didFailToLoadRewardedVideo(const std::string& location, int errorCode) override;
    void didDisplayInterstitial(const std::string& location) override;

    // ----------------------------------------------------------- sharing and rating (AppControllerShare.cpp)

    /** Launch step: the sharing client with its key, the share link and the messaging plug-in. */
    void setUpSharing(const Settings& settings);
    /**
     * The share sheet for the game's result: the banner hidden, "isSharedKey100" set to 1, the share
     * text with the store link, the saved screenshot and the six targets in order.
     */
    void displayShare(int gameId);
    /**
     * The documents folder's "screenshot.png" (as saveScreenshot kept it while the file is unchanged,
     * else read and decoded); empty when missing or not an image.
     */
    ScreenshotImage getShareImage();
    /** The rate alert (tag 101, "No" / "Go!"); nothing sends it in the game. */
    void popAlertRank(int unused);
    /** The rate alert's answer: "Go!" rates; "No" too while the bool "configrate" is set. */
    void alertViewClickedButtonAtIndex(int alertTag, int buttonIndex);
    /** The store's page of this app through the URL opener; a failure is logged. */
    void goRate();

    // -------------------------------------------------------------------------------------- links and photos
    /** Opens a link outside the game (store pages); false when nothing could open it. */
    bool openURL(const std::string& url);

    // ----------------------------------------------------------------------------- photos and faces
    // (AppControllerPhotos.cpp)

    /** The picker on the photo library (g_photoPickerFailed = 0), or the alert when there is none (= 1). */
    void pickPhoto();
    /** The same with the camera. */
    void takePhoto();
    /**
     * The picked-photo hand-over: the picker goes; for the face-age game its waiting display shows at
     * once (while an analysis runs the photo is refused, with a log line). On a worker thread the photo
     * is read from its file (when the picker gave one), redrawn upright and copied at the size it is
     * shown; then, on the main thread, the copy becomes a sprite at (320, 480) with tag 100, scaled to
     * the whole photo's size in the photo games' box, handed to the running game layer (the scene's
     * child with tag 10) when it is the game g_currentGameId names (the face-age game's photo holder
     * gives up what it held only now); for the face-age game the analysis then starts. Meanwhile the
     * worker writes the photo as "test.png". A photo that cannot be used leaves the game's screen as it
     * was, with g_photoPickerFailed = 1.
     */
    void imagePickerDidFinishPicking(const PickedPhoto& photo) override;
    /** Waits until every picked photo's worker is done (its photo handed to the main thread, its file
     * written). */
    void waitForPickedPhotos();
    /** The picker goes; nothing else. */
    void imagePickerDidCancel() override;
    /**
     * The face analysis of the upright photo: a worker thread encodes and sends it, then one task on
     * the main thread stores the faces (or shows the "Fail" alert, whose message tells a photo without
     * a face from a request that failed and from a service that is not set up) and asks for a
     * full-screen ad.
     */
    void detectWithImage(std::shared_ptr<const PhotoImage> image);
    /** Waits until every analysis started so far has handed its task to the main thread. */
    void waitForFaceAnalyses();
    /** Ends every analysis in progress at once (as a failure), then waits for their workers. */
    void abandonFaceAnalyses();

    // ------------------------------------------------------- launch and life cycle (AppControllerLaunch.cpp)

    /** How the launch opens the game's view and reads the time. */
    struct LaunchOptions {
        /** A hidden offscreen view (tests, the autoplay runner) instead of a window. */
        bool headless = false;
        /** The headless view's frame in pixels; 0 x 0: 640 x 960. */
        int headlessWidth = 0;
        int headlessHeight = 0;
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
     * GL view with their render device, the root view controller, the desktop services, advertising,
     * sharing, the work-hours flag g_isWorkTime. False (logged) when no view could be opened.
     */
    bool prepareLaunch(const LaunchOptions& options);

    /**
     * Runs once per frame-loop iteration, also while the director is paused or stopped: the
     * main-thread queue and the touch delegates of the root view controller (the modal guard, the
     * banner). The launch chains it after the view's event pump.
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
    /**
     * The way the desktop's URL handler delivers a callback URL: handleOpenURL on the next loop
     * iteration, once the launch is done; one log line when it is not recognised. handled, when set,
     * hears the answer.
     */
    void postCallbackUrl(const std::string& url, std::function<void(bool)> handled = nullptr);

    /** The root view controller (NULL before the launch). */
    RootViewController* viewController() const { return m_viewController; }
    /** The window's render device (NULL before the launch). */
    cocos2d::CCSDLRenderDevice* window() const { return m_window; }

    /** Puts the stand-in services back, closes the view and drops the root view controller. */
    void shutDown();
    /**
     * The end of the run (after the frame loop): the HTTP client, the director's scenes, the games'
     * exit steps, the engine's caches, then shutDown, the audio, the fonts and SDL. Everything the
     * application made is freed; nothing of the engine may run afterwards.
     */
    void shutDownForExit();

    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;

private:
    AppController() = default;
    /** Presents the picker on the source, or shows the alert with failureTitle. */
    void presentPicker(PhotoSource source, const char* failureTitle);
    /** The alert of a photo source that gives no photo (the message may be empty); the game stops waiting. */
    void sayPhotoSourceUnavailable(const char* title, const std::string& message);
    /**
     * On the main thread, once a picked photo is ready: the sprite, and its hand-over to the game the
     * photo was picked for; analyse: the face-age game showed its waiting display for it.
     */
    void placePickedPhoto(PreparedPhoto prepared, int gameId, bool analyse);
    /** On the main thread, once an analysis has ended: the faces found (none for a failure). */
    void finishFaceAnalysis(std::vector<MyFaceResult> faces, FaceAnalysisOutcome outcome);

    /** Sends request after `seconds` on the main-thread timers, unless a retry is waiting already. */
    void retryLater(bool& waiting, double seconds, void (AppController::*request)());

    cocos2d::CCSDLRenderDevice* m_window = nullptr; // owned; the window or the offscreen view
    RootViewController* m_viewController = nullptr; // owned

    std::string m_interstitialAdUnitId; // a new interstitial after each dismissal takes it again
    std::string m_shareKey;             // the sharing client's key, given with every share sheet
    std::string m_storeWebHost;         // host of the store's web pages
    int m_adGeneration = 0;             // a new set-up drops the retries of the one before
    bool m_interstitialRetryWaiting = false;
    bool m_cbRetryWaiting = false;
    WorkerThreads m_faceAnalyses; // each joined as its result reaches the main thread
    WorkerThreads m_photoWorkers; // picked photos being made ready, the same
    std::vector<std::shared_ptr<FaceAnalysisClient>> m_faceClients; // asked so far; abandoned at the end
    /** From the face-age game's hand-over until its analysis has ended: no second photo is taken. */
    bool m_faceAnalysisUnderWay = false;
    /** Set when the run ends, to call off the photo work under way; a new one for the next run. */
    std::shared_ptr<PhotoStop> m_photoStop = std::make_shared<PhotoStop>(false);
};

/** The second network's one location. */
extern const char* const g_secondNetworkLocation;

/** Which of the second network's load failures a text is for. */
enum class SecondNetworkLoad { Interstitial, MoreApps, RewardedVideo };

/** The log text of a second-network load failure by kind and error code (unknown codes: "unknown error"). */
std::string secondNetworkLoadErrorText(SecondNetworkLoad kind, int errorCode);

/**
 * The share text: fmt with its first "%d" replaced by value and each "%%" read as "%"; every other
 * character (another "%d", "%s", a lone "%") stays as it is.
 */
std::string formatShareText(const std::string& fmt, int value);

#endif
