// What the runner sees during a run, as a player and a reviewer would: every result panel, every
// message box and platform alert, and every request the game side makes of the platform, by frame.
#ifndef ONETAP_TOOLS_AUTOPLAY_AUTOPLAYOBSERVER_H
#define ONETAP_TOOLS_AUTOPLAY_AUTOPLAYOBSERVER_H

#include <set>
#include <string>
#include <vector>

#include "shell/PlatformBridge.h"

class RootViewController;

struct SeenPanel {
    int frame = 0;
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

/**
 * Installed over the platform's bridge for the run: forwards every request to it and records it.
 * observeFrame looks at the running scene and the modal stack after each frame.
 */
class AutoplayObserver : public PlatformBridge {
public:
    explicit AutoplayObserver(RootViewController* viewController);
    ~AutoplayObserver() override;

    void setFrame(int frame) { m_frame = frame; }
    void observeFrame();

    const std::vector<SeenPanel>& panels() const { return m_panels; }
    const std::vector<SeenBox>& boxes() const { return m_boxes; }
    const std::vector<SeenPlatformCall>& calls() const { return m_calls; }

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
};

#endif
