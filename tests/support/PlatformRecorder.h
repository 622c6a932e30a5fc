// A stand-in for the platform, as the game side reaches it, that records each request in order with its
// arguments.
#ifndef ONETAP_TESTS_SUPPORT_PLATFORMRECORDER_H
#define ONETAP_TESTS_SUPPORT_PLATFORMRECORDER_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/PlatformBridge.h"

namespace onetap_test {

class RecordingBridge;

/** One platform call: the service method's name and its arguments as text. */
struct PlatformCall {
    std::string name;              // "showBanner", "showInterstitial", "openURL", ...
    std::vector<std::string> args; // e.g. {"Game Over"}, {"12"}, {"itms-apps://..."}

    bool operator==(const PlatformCall& other) const { return name == other.name && args == other.args; }
};

/**
 * Installs itself as the game side's platform bridge on construction and puts the bridge it found back
 * on destruction. Records, by bridge request:
 *   showBanner (displayAdmob), hideBanner (hideAdmob), isInterstitialReady (canShowAdmob),
 *   showInterstitial                                                        (banner network)
 *   hasCachedInterstitial(location) (canShowCB), showCachedInterstitial(location) (showCB)
 *   displayShare(gameId) (openShare), openURL(url), showLeaderboard(id), pickPhoto, takePhoto
 * Readiness answers and the URL opener's result are scripted; they stay as set until changed.
 */
class PlatformRecorder {
public:
    PlatformRecorder();
    ~PlatformRecorder();
    PlatformRecorder(const PlatformRecorder&) = delete;
    PlatformRecorder& operator=(const PlatformRecorder&) = delete;

    /** Every call since construction or the last clear(), oldest first. */
    const std::vector<PlatformCall>& calls() const;
    /** Only the names of calls(), for short expectations. */
    std::vector<std::string> names() const;
    /** The calls with this name, oldest first. */
    std::vector<PlatformCall> callsNamed(const std::string& name) const;
    int count(const std::string& name) const;
    void clear();

    /** Answer of the banner network's ready test (false at start). */
    void setInterstitialReady(bool ready);
    /** Answer of the second network's cache test for any location (false at start). */
    void setSecondNetworkCached(bool cached);
    /** Result of openURL (true at start). */
    void setOpenUrlResult(bool opened);
    /** Called right after each call is recorded (e.g. to look at a file at that moment). */
    void setObserver(std::function<void(const PlatformCall&)> observer);

private:
    std::unique_ptr<RecordingBridge> m_services; // the installed bridge
    PlatformBridge* m_previous;                  // the bridge installed before
};

} // namespace onetap_test

#endif
