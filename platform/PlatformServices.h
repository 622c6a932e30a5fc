// The phone services the application delegate talks to, each behind a small interface, held in one registry.
#ifndef ONETAP_PLATFORM_PLATFORMSERVICES_H
#define ONETAP_PLATFORM_PLATFORMSERVICES_H

#include <memory>
#include <string>

/**
 * The banner network: a bottom banner and its full-screen interstitial.
 * The default implementation only logs and is never ready.
 */
class BannerAdService {
public:
    virtual ~BannerAdService() = default;
    /** Shows the banner at the bottom of the window (the same banner every time). */
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    /** True when an interstitial is loaded and has not been shown yet. */
    virtual bool isInterstitialReady() = 0;
    /** Presents the loaded interstitial; does nothing when none is ready. */
    virtual void showInterstitial() = 0;
};

/** The second network: full-screen interstitials cached per named location ("Game Over"). */
class SecondAdService {
public:
    virtual ~SecondAdService() = default;
    virtual bool hasCachedInterstitial(const std::string& location) = 0;
    /** Shows the cached interstitial of the location; does nothing when none is cached. */
    virtual void showInterstitial(const std::string& location) = 0;
};

/** The share sheet for a game's result: its share text, the store link and the saved screenshot. */
class ShareService {
public:
    virtual ~ShareService() = default;
    virtual void displayShare(int gameId) = 0;
};

/** Opens store pages and other links outside the game. */
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /** False when nothing could open the URL. */
    virtual bool openURL(const std::string& url) = 0;
};

/** The platform's game service: the leaderboard view for one identifier. */
class LeaderboardService {
public:
    virtual ~LeaderboardService() = default;
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
};

/** The photo picker; reports through the game's shared flags when a source is unavailable. */
class PhotoPicker {
public:
    virtual ~PhotoPicker() = default;
    virtual void pickPhoto() = 0;
    virtual void takePhoto() = 0;
};

/**
 * The social-sharing client's application-level side: callback URLs from the messaging apps and the
 * become-active hook. The default implementation recognises no URL.
 */
class SharingClient {
public:
    virtual ~SharingClient() = default;
    /** True when the URL was the client's own callback and was handled. */
    virtual bool handleOpenURL(const std::string& url) = 0;
    /** The application became active again. */
    virtual void applicationDidBecomeActive() = 0;
};

/**
 * The one registry of platform services. Every slot starts with a harmless stand-in (log lines only,
 * nothing ready, no URL opened), so the game runs without any service installed. The desktop
 * application installs its implementations at launch; tests install a recorder.
 *
 * Setting a slot to NULL puts the stand-in back.
 */
class PlatformServices {
public:
    static PlatformServices& instance();

    BannerAdService& bannerAds() { return *m_bannerAds; }
    SecondAdService& secondAds() { return *m_secondAds; }
    ShareService& share() { return *m_share; }
    UrlOpener& urlOpener() { return *m_urlOpener; }
    LeaderboardService& leaderboard() { return *m_leaderboard; }
    PhotoPicker& photoPicker() { return *m_photoPicker; }
    SharingClient& sharingClient() { return *m_sharingClient; }

    void setBannerAds(std::shared_ptr<BannerAdService> service);
    void setSecondAds(std::shared_ptr<SecondAdService> service);
    void setShare(std::shared_ptr<ShareService> service);
    void setUrlOpener(std::shared_ptr<UrlOpener> service);
    void setLeaderboard(std::shared_ptr<LeaderboardService> service);
    void setPhotoPicker(std::shared_ptr<PhotoPicker> service);
    void setSharingClient(std::shared_ptr<SharingClient> service);

    /** Puts the stand-in back in every slot. */
    void resetToDefaults();

private:
    PlatformServices();

    std::shared_ptr<BannerAdService> m_bannerAds;      // never null
    std::shared_ptr<SecondAdService> m_secondAds;      // never null
    std::shared_ptr<ShareService> m_share;             // never null
    std::shared_ptr<UrlOpener> m_urlOpener;            // never null
    std::shared_ptr<LeaderboardService> m_leaderboard; // never null
    std::shared_ptr<PhotoPicker> m_photoPicker;        // never null
    std::shared_ptr<SharingClient> m_sharingClient;    // never null
};

#endif
