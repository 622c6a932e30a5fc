// What the runner sees and hears during a run, as a player and a reviewer would: every result panel
// (and the frame its game ended), every message box and platform alert, every request the game side
// makes of the platform, every sound asked for and every analytics event, by frame.
#ifndef ONETAP_TOOLS_AUTOPLAY_AUTOPLAYOBSERVER_H
#define ONETAP_TOOLS_AUTOPLAY_AUTOPLAYOBSERVER_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/PlatformBridge.h"

class RootViewController;

struct SeenPanel {
    int frame = 0;
    int ended = 0; // the frame in which the game's own end call ran (its panel's frame without one)
    int gameId = 0;
    bool failed = false;
    int score = 0;
};

/** A message box (tag) or a platform alert or sheet (title: its first text, maybe empty). */
struct SeenBox {
    int frame = 0;
    bool isMessageBox = true;
    int tag = 0;
    std::string title;
};

/** One request to the platform: its name and what it was about. */
struct SeenPlatformCall {
    int frame = 0;
    std::string call;     // "showBanner", "hideBanner", "interstitialReady", "interstitial", "share", ...
    std::string argument; // network, game id, leaderboard id or URL; empty when none
    int answer = -1;      // readiness answers: 0 or 1; -1 for requests
};

/** A sound asked of the audio engine: "effect", "music" or "preload". */
struct SeenSound {
    int frame = 0;
    std::string file;
    const char* kind = "";
};

/** An analytics event. */
struct SeenEvent {
    int frame = 0;
    std::string name;
};

/** A callback URL handed to the application, and whether it recognised it. */
struct SeenUrl {
    int frame = 0;
    std::string url;
    bool handled = false;
};

/**
 * Installed over the platform's bridge for the run: forwards every request to it and records it.
 * observeFrame looks at the running scene and the modal stack after each frame. While it lives it
 * also hears the audio engine's requests, the analytics events and the panels being added.
 */
class AutoplayObserver : public PlatformBridge {
public:
    explicit AutoplayObserver(RootViewController* viewController);
    ~AutoplayObserver() override;

    /** Before the frame's input: what happens from now on belongs to this frame. */
    void setFrame(int frame);
    void observeFrame();

    const std::vector<SeenPanel>& panels() const { return m_panels; }
    const std::vector<SeenBox>& boxes() const { return m_boxes; }
    const std::vector<SeenPlatformCall>& calls() const { return m_calls; }
    const std::vector<SeenSound>& sounds() const { return m_sounds; }
    const std::vector<SeenEvent>& events() const { return m_events; }

    // ---- PlatformBridge: recorded, then forwarded
    void displayAdmob() override;
    void hideAdmob() override;
    int canShowAdmob() override;
    void showInterstitial() override;
    int canShowCB() override;
    void showCB() override;
    bool openURL(const std::string& url) override;
    void pickPhoto() override;
    void takePhoto() override;
    void openShare(int gameId) override;
    void showLeaderboard(const char* leaderboardId) override;

private:
    void record(const char* call, const std::string& argument = std::string(), int answer = -1);

    PlatformBridge* m_inner;              // the platform's bridge, restored at destruction
    RootViewController* m_viewController; // its modal stack holds alerts and sheets; may be NULL
    int m_frame = 0;
    std::set<unsigned int> m_seenNodes; // object ids of panels, boxes and overlays already recorded
    std::vector<SeenPanel> m_panels;
    std::vector<SeenBox> m_boxes;
    std::vector<SeenPlatformCall> m_calls;
    std::vector<SeenSound> m_sounds;
    std::vector<SeenEvent> m_events;
    std::map<unsigned int, int> m_endFrames; // game layer object id -> frame of its first end call
};

#endif
