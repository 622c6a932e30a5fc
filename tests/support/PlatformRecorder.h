// A stand-in for every platform service that records each call, in order, with its arguments.
#ifndef ONETAP_TESTS_SUPPORT_PLATFORMRECORDER_H
#define ONETAP_TESTS_SUPPORT_PLATFORMRECORDER_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformServices.h"

namespace onetap_test {

class RecordingServices;

/** One platform call: the service method's name and its arguments as text. */
struct PlatformCall {
    std::string name;              // "showBanner", "showInterstitial", "openURL", ...
    std::vector<std::string> args; // e.g. {"Game Over"}, {"12"}, {"itms-apps://..."}

    bool operator==(const PlatformCall& other) const { return name == other.name && args == other.args; }
};

/**
 * Installs itself in every slot of PlatformServices on construction and puts the stand-ins back on
 * destruction. Records:
 *   showBanner, hideBanner, isInterstitialReady, showInterstitial           (banner network)
 *   hasCachedInterstitial(location), showCachedInterstitial(location)       (second network)
 *   displayShare(gameId), openURL(url), showLeaderboard(id), pickPhoto, takePhoto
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
    std::shared_ptr<RecordingServices> m_services; // installed in every slot of PlatformServices
};

} // namespace onetap_test

#endif
