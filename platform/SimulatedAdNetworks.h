// The desktop's two ad networks: local simulations that load, fail and show the way the phone's
// networks do, scripted by tests and the autoplay runner. They serve only when the settings switch
// them on; otherwise every load stays unanswered and nothing is ever ready.
#ifndef ONETAP_PLATFORM_SIMULATEDADNETWORKS_H
#define ONETAP_PLATFORM_SIMULATEDADNETWORKS_H

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "cocos2d.h"

#include "platform/PlatformServices.h"

class OverlayPanel;

/** How one load of a simulated network ends. */
struct SimulatedLoad {
    bool succeeds = true;
    int errorCode = 0;       // the failure's code
    double delaySeconds = 0; // from the request to the callback, on the main-thread queue's clock

    static SimulatedLoad ready(double delaySeconds = 0) { return SimulatedLoad{true, 0, delaySeconds}; }
    static SimulatedLoad failure(int errorCode, double delaySeconds = 0) {
        return SimulatedLoad{false, errorCode, delaySeconds};
    }
};

/** The outcomes of the next loads, in order; once they are used up, every load ends as the default. */
class SimulatedLoadScript {
public:
    void push(const SimulatedLoad& load) { m_queued.push_back(load); }
    void setDefault(const SimulatedLoad& load) { m_default = load; }
    SimulatedLoad next();

private:
    std::deque<SimulatedLoad> m_queued;
    SimulatedLoad m_default = SimulatedLoad::ready(1.0);
};

/**
 * The banner network: the banner is a strip drawn above the game (below every overlay) once it has
 * received an ad; an
 * interstitial is a full-window overlay with a close button. Callbacks come through the main-thread
 * queue, after each load's delay.
 */
class SimulatedBannerNetwork final : public BannerAdNetwork,
                                     public std::enable_shared_from_this<SimulatedBannerNetwork> {
public:
    /**
     * The banner's height in a 640 x 960 window, the phone's full-width banner at its scale; another
     * window scales it as a 640 x 960 screen fits in it. The banner is as wide as the window.
     */
    static constexpr int kBannerHeight = 100;

    explicit SimulatedBannerNetwork(bool serving);
    ~SimulatedBannerNetwork() override;

    void createBanner(const std::string& adUnitId, BannerAdDelegate* delegate) override;
    void loadBanner() override;
    ViewRect bannerFrame() const override { return m_bannerFrame; }
    void setBannerFrame(const ViewRect& frame) override;
    void setBannerHidden(bool hidden) override;
    bool isBannerHidden() const override { return m_bannerHidden; }

    void createInterstitial(const std::string& adUnitId, BannerAdDelegate* delegate) override;
    void loadInterstitial() override;
    bool isInterstitialReady() const override { return m_interstitial.ready; }
    bool hasInterstitialBeenUsed() const override { return m_interstitial.used; }
    void presentInterstitial() override;

    // ---- scripting and views (tests, the autoplay runner)
    SimulatedLoadScript& bannerScript() { return m_bannerScript; }
    SimulatedLoadScript& interstitialScript() { return m_interstitialScript; }
    /** Loads asked of the interstitials so far (each one, answered or not). */
    int interstitialLoadCount() const { return m_interstitialLoads; }
    /** The banner's node (NULL before createBanner). */
    cocos2d::CCLayerColor* bannerNode() const { return m_bannerNode; }
    /** The interstitial's overlay while it is up, else NULL. */
    OverlayPanel* interstitialOverlay() const { return m_overlay; }
    /** Closes the interstitial the way the player does (nothing when none is up). */
    void closeInterstitial();

private:
    struct Interstitial {
        int generation = 0; // a new one per createInterstitial; stale callbacks are dropped
        bool loading = false;
        bool ready = false;
        bool used = false;
    };

    void placeBannerNode();
    void showIfLoaded();

    bool m_serving;
    BannerAdDelegate* m_delegate = nullptr;
    cocos2d::CCLayerColor* m_bannerNode = nullptr; // retained
    ViewRect m_bannerFrame;
    cocos2d::CCSize m_placedWindow; // the window size the frame was placed for
    bool m_bannerHidden = true;
    bool m_hasAd = false; // the banner has received an ad
    SimulatedLoadScript m_bannerScript;
    SimulatedLoadScript m_interstitialScript;
    Interstitial m_interstitial;
    int m_interstitialLoads = 0;
    OverlayPanel* m_overlay = nullptr; // retained while up
};

/**
 * The second network: one interstitial cached per location, shown as a full-window overlay. After a
 * show it caches the location again by itself (as the phone's network does), unless switched off.
 */
class SimulatedSecondNetwork final : public SecondAdNetwork,
                                     public std::enable_shared_from_this<SimulatedSecondNetwork> {
public:
    explicit SimulatedSecondNetwork(bool serving);
    ~SimulatedSecondNetwork() override;

    void start(const std::string& appId, const std::string& appSignature,
               SecondAdDelegate* delegate) override;
    void cacheInterstitial(const std::string& location) override;
    bool hasInterstitial(const std::string& location) const override;
    void showInterstitial(const std::string& location) override;
    bool isAnyViewVisible() const override { return m_overlay != nullptr; }

    // ---- scripting and views (tests, the autoplay runner)
    SimulatedLoadScript& script() { return m_script; }
    void setCachesAfterShow(bool on) { m_cachesAfterShow = on; }
    /** Caches asked so far (each one, answered or not). */
    int cacheRequestCount() const { return m_cacheRequests; }
    OverlayPanel* interstitialOverlay() const { return m_overlay; }
    /** Closes the shown interstitial the way the player does (nothing when none is up). */
    void closeInterstitial();

private:
    enum class CacheState { None, Loading, Cached };

    bool m_serving;
    bool m_started = false;
    SecondAdDelegate* m_delegate = nullptr;
    std::map<std::string, CacheState> m_cache;
    SimulatedLoadScript m_script;
    bool m_cachesAfterShow = true;
    int m_cacheRequests = 0;
    OverlayPanel* m_overlay = nullptr; // retained while up
    std::string m_shownLocation;
};

#endif
