// The application delegate as the game side sees it: ads, share sheet, photo picker and links.
#ifndef ONETAP_PLATFORM_APPCONTROLLER_H
#define ONETAP_PLATFORM_APPCONTROLLER_H

#include <string>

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

    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;

private:
    AppController() = default;
};

/** The second network's one location. */
extern const char* const g_secondNetworkLocation;

#endif
