// What the game side asks of the platform, as one interface the platform installs at launch. The
// bridge functions (Bridge.h) call it; until the platform installs its own, a stand-in logs each call
// and has nothing ready.
#ifndef ONETAP_SHELL_PLATFORMBRIDGE_H
#define ONETAP_SHELL_PLATFORMBRIDGE_H

#include <functional>
#include <string>

class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;

    // ---- advertising (the application delegate)
    virtual void displayAdmob() = 0;
    virtual void hideAdmob() = 0;
    /** Non-zero when the banner network's interstitial is ready. */
    virtual int canShowAdmob() = 0;
    virtual void showInterstitial() = 0;
    /** Non-zero when the second network has an interstitial cached. */
    virtual int canShowCB() = 0;
    virtual void showCB() = 0;

    // ---- links, photos (the application delegate)
    /** False when nothing could open the URL. */
    virtual bool openURL(const std::string& url) = 0;
    virtual void pickPhoto() = 0;
    virtual void takePhoto() = 0;

    // ---- sharing and the leaderboard (the bridge object)
    virtual void openShare(int gameId) = 0;
    virtual void showLeaderboard(const char* leaderboardId) = 0;

    // ---- threads
    /** Runs task on the main thread: at once when called there, else handed to the main loop. */
    virtual void runOnMainThread(const std::function<void()>& task) { task(); }
};

/** The installed bridge; never NULL (the logging stand-in until one is installed). */
PlatformBridge& platformBridge();
/** Installs the platform's bridge (not owned); NULL puts the stand-in back. */
void installPlatformBridge(PlatformBridge* bridge);

#endif
