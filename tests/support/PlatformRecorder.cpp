/*
 * A recording bridge answers each platform request by appending a named call, with its arguments
 * as text, to one log, and returns the answers scripted through PlatformRecorder's setters for the
 * readiness tests and openURL. PlatformRecorder owns that bridge and installs it when constructed.
 * It puts back the bridge it found when destroyed, so recorders made in nested scopes unwind in
 * order. Its queries all read the same log: names and callsNamed copy out of it, count goes
 * through callsNamed, and clear empties it.
 */
#include "tests/support/PlatformRecorder.h"

namespace onetap_test {

/** Implements the game side's bridge over one call log. */
class RecordingBridge final : public PlatformBridge {
public:
    std::vector<PlatformCall> m_calls;
    bool m_interstitialReady = false;
    bool m_secondCached = false;
    bool m_openUrlResult = true;
    std::function<void(const PlatformCall&)> m_observer;

    // The observer runs after the push, so it already sees the call in calls(). The reference it
    // gets points into m_calls, which a later push may reallocate, so it must copy whatever it
    // keeps.
    void record(std::string name, std::vector<std::string> args = {}) {
        m_calls.push_back(PlatformCall{std::move(name), std::move(args)});
        if (m_observer) {
            m_observer(m_calls.back());
        }
    }

    void displayAdmob() override { record("showBanner"); }
    void hideAdmob() override { record("hideBanner"); }
    int canShowAdmob() override {
        record("isInterstitialReady");
        return m_interstitialReady ? 1 : 0;
    }
    void showInterstitial() override { record("showInterstitial"); }
    int canShowCB() override {
        // canShowCB takes no argument, so the location recorded here is always "Game Over".
        record("hasCachedInterstitial", {"Game Over"});
        return m_secondCached ? 1 : 0;
    }
    void showCB() override { record("showCachedInterstitial", {"Game Over"}); }
    bool openURL(const std::string& url) override {
        record("openURL", {url});
        return m_openUrlResult;
    }
    void pickPhoto() override { record("pickPhoto"); }
    void takePhoto() override { record("takePhoto"); }
    void openShare(int gameId) override { record("displayShare", {std::to_string(gameId)}); }
    void showLeaderboard(const char* leaderboardId) override {
        // A null id is recorded as an empty argument instead of being read, so this call always
        // carries one argument.
        record("showLeaderboard", {leaderboardId ? leaderboardId : ""});
    }
};

// ------------------------------------------------------------------------------------------------

PlatformRecorder::PlatformRecorder()
    : m_services(std::make_unique<RecordingBridge>()), m_previous(&platformBridge()) {
    // m_previous was taken in the initializer before this install, so the destructor restores the
    // bridge that was active at construction.
    installPlatformBridge(m_services.get());
}

PlatformRecorder::~PlatformRecorder() {
    installPlatformBridge(m_previous);
}

const std::vector<PlatformCall>& PlatformRecorder::calls() const {
    return m_services->m_calls;
}

std::vector<std::string> PlatformRecorder::names() const {
    std::vector<std::string> result;
    for (const PlatformCall& call : m_services->m_calls) {
        result.push_back(call.name);
    }
    return result;
}

std::vector<PlatformCall> PlatformRecorder::callsNamed(const std::string& name) const {
    std::vector<PlatformCall> result;
    for (const PlatformCall& call : m_services->m_calls) {
        if (call.name == name) {
            result.push_back(call);
        }
    }
    return result;
}

int PlatformRecorder::count(const std::string& name) const {
    // The count comes from copies of the matching calls. For example, a log of showBanner,
    // hideBanner, showBanner gives 2 for "showBanner".
    return static_cast<int>(callsNamed(name).size());
}

// Only the log is emptied; the scripted answers and the observer stay as they were set.
void PlatformRecorder::clear() {
    m_services->m_calls.clear();
}

void PlatformRecorder::setInterstitialReady(bool ready) {
    m_services->m_interstitialReady = ready;
}

void PlatformRecorder::setSecondNetworkCached(bool cached) {
    m_services->m_secondCached = cached;
}

void PlatformRecorder::setOpenUrlResult(bool opened) {
    m_services->m_openUrlResult = opened;
}

void PlatformRecorder::setObserver(std::function<void(const PlatformCall&)> observer) {
    m_services->m_observer = std::move(observer);
}

} // namespace onetap_test
