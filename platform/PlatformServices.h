// The phone services the application delegate talks to, each behind a small interface, held in one
// registry. The application delegate holds the logic (what to load when, what to log, what to show);
// a service only does what the phone's client library would do.
#ifndef ONETAP_PLATFORM_PLATFORMSERVICES_H
#define ONETAP_PLATFORM_PLATFORMSERVICES_H

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/PhotoImage.h"

namespace cocos2d {
class CCImage;
}

/**
 * A rectangle in the window's coordinates: origin at its top-left corner, y down, in the pixels of the
 * game's view (its frame), whatever design size the screen showing has.
 */
struct ViewRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const ViewRect& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

/** A load failure as the banner network reports it. */
struct AdError {
    int code = 0;
    std::string localizedDescription;
};

// -------------------------------------------------------------------------------------------- banner network

/** The banner network's callbacks (the application delegate); on the main thread. */
class BannerAdDelegate {
public:
    virtual ~BannerAdDelegate() = default;
    virtual void adViewDidReceiveAd() = 0;
    virtual void adViewDidFailToReceiveAd(const AdError& error) = 0;
    virtual void adViewWillPresentScreen() = 0;
    virtual void adViewWillDismissScreen() = 0;
    virtual void adViewDidDismissScreen() = 0;
    virtual void adViewWillLeaveApplication() = 0;
    virtual void interstitialDidReceiveAd() = 0;
    virtual void interstitialDidFailToReceiveAd(const AdError& error) = 0;
    virtual void interstitialWillPresentScreen() = 0;
    virtual void interstitialWillDismissScreen() = 0;
    virtual void interstitialDidDismissScreen() = 0;
    virtual void interstitialWillLeaveApplication() = 0;
};

/**
 * The banner network's client: one banner view for the run and the current interstitial, which can be
 * shown once. The stand-in has no banner and never loads anything.
 */
class BannerAdNetwork {
public:
    virtual ~BannerAdNetwork() = default;
    /** Creates the banner view (full width, the network's banner height), hidden; later calls do nothing. */
    virtual void createBanner(const std::string& adUnitId, BannerAdDelegate* delegate) = 0;
    /** The banner loads a new default request. */
    virtual void loadBanner() = 0;
    /** The banner view's own width and height (zero without a banner). */
    virtual ViewRect bannerFrame() const = 0;
    virtual void setBannerFrame(const ViewRect& frame) = 0;
    virtual void setBannerHidden(bool hidden) = 0;
    virtual bool isBannerHidden() const = 0;

    /** A new current interstitial (not loaded, not used), replacing the old one. */
    virtual void createInterstitial(const std::string& adUnitId, BannerAdDelegate* delegate) = 0;
    /** The current interstitial loads a new default request. */
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    /** True once the current interstitial has been shown. */
    virtual bool hasInterstitialBeenUsed() const = 0;
    /** Presents the ready interstitial full-window; the player closes it. */
    virtual void presentInterstitial() = 0;
};

// -------------------------------------------------------------------------------------------- second network

/** The second network's callbacks (the application delegate); on the main thread. */
class SecondAdDelegate {
public:
    virtual ~SecondAdDelegate() = default;
    virtual void didFailToLoadInterstitial(const std::string& location, int errorCode) = 0;
    virtual void didCacheInterstitial(const std::string& location) = 0;
    virtual void didFailToLoadMoreApps(int errorCode) = 0;
    virtual void didDismissInterstitial(const std::string& location) = 0;
    virtual void didDismissMoreApps(const std::string& location) = 0;
    virtual void didCompleteRewardedVideo(const std::string& location, int rewardAmount) = 0;
    virtual void didFailToLoadRewardedVideo(const std::string& location, int errorCode) = 0;
    virtual void didDisplayInterstitial(const std::string& location) = 0;
};

/** The second network's client: interstitials cached per named location. The stand-in never caches. */
class SecondAdNetwork {
public:
    virtual ~SecondAdNetwork() = default;
    virtual void start(const std::string& appId, const std::string& appSignature,
                       SecondAdDelegate* delegate) = 0;
    virtual void cacheInterstitial(const std::string& location) = 0;
    virtual bool hasInterstitial(const std::string& location) const = 0;
    /** Shows the cached interstitial of the location full-window; nothing when none is cached. */
    virtual void showInterstitial(const std::string& location) = 0;
    /** True while any of the network's views is on screen. */
    virtual bool isAnyViewVisible() const = 0;
};

// --------------------------------------------------------------------------------------------------- sharing

/** What the sharing client is started with at launch. */
struct SharingSetUp {
    std::string appKey;          // the sharing client's application key (secret)
    std::string shareUrl;        // the store page linked in every share
    std::string messagingAppId;  // the messaging platform's application id (its callback scheme)
    std::string messagingSecret; // the messaging platform's app secret (secret)
};

/** One share sheet: the text, the image and the ordered targets. */
struct ShareSheetRequest {
    std::string appKey;
    std::string text;
    std::string imageData;                         // the image's file bytes (PNG); "" for none
    std::shared_ptr<cocos2d::CCImage> imagePixels; // the same image decoded, to show; NULL for none
    std::vector<std::string> targets;
};

/**
 * The social-sharing client: its share sheet, callback URLs from the messaging apps and the
 * become-active hook. The stand-in presents nothing and recognises no URL.
 */
class SharingClient {
public:
    virtual ~SharingClient() = default;
    virtual void setUp(const SharingSetUp&) {}
    /** Presents the share sheet; its outcome is not reported. */
    virtual void presentShareSheet(const ShareSheetRequest&) {}
    /** True when the URL was the client's own callback and was handled. */
    virtual bool handleOpenURL(const std::string& url) = 0;
    /** The application became active again. */
    virtual void applicationDidBecomeActive() = 0;
};

// ----------------------------------------------------------------------------------------------------- links

/** Opens store pages and other links outside the game. */
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /** False when nothing could open the URL. */
    virtual bool openURL(const std::string& url) = 0;
};

// ---------------------------------------------------------------------------------------------------- photos

/** Where a photo comes from. */
enum class PhotoSource { Library, Camera };

/**
 * A picked photo as the picker hands it over: its stored pixels and how they are turned for display, or
 * the image file it was picked as (read, checked and decoded by the hand-over, off the main thread).
 */
struct PickedPhoto {
    PhotoImage image;
    ImageOrientation orientation = ImageOrientation::Up;
    std::string file; // when not empty, image and orientation come from it
};

/** The picker's answers (the application delegate); on the main thread. */
class PhotoPickerDelegate {
public:
    virtual ~PhotoPickerDelegate() = default;
    virtual void imagePickerDidFinishPicking(const PickedPhoto& photo) = 0;
    virtual void imagePickerDidCancel() = 0;
};

/** The image picker. The stand-in has no source at all. */
class PhotoPicker {
public:
    virtual ~PhotoPicker() = default;
    virtual bool isSourceAvailable(PhotoSource source) const = 0;
    /** Presents the picker on the source; the delegate hears the pick or the cancel. */
    virtual void present(PhotoSource source, PhotoPickerDelegate* delegate) = 0;
    /** Takes the picker away (after a pick or a cancel). */
    virtual void dismiss() = 0;
    /** A file dropped on the window (taken only while the picker is up). */
    virtual void fileDropped(const std::string&) {}
};

// ------------------------------------------------------------------------------------------- face analysis

/** What one detection request brought back. */
struct FaceDetectReply {
    bool delivered = false; // an HTTP answer came (any status)
    long httpStatus = 0;
    std::string body;
    std::string error; // why nothing came (no secret in it)
};

/**
 * The face-analysis web service's client. detect blocks until the reply, a failure or the time-out;
 * it is called on a worker thread, so an implementation keeps no main-thread state. The stand-in is
 * disabled.
 */
class FaceAnalysisClient {
public:
    virtual ~FaceAnalysisClient() = default;
    /** False when the client has no endpoint, key or secret: no request is ever sent. */
    virtual bool isEnabled() const = 0;
    /** One detection of the JPEG photo, mode normal, attributes age and gender. */
    virtual FaceDetectReply detect(const std::string& jpeg) = 0;
    /** The program is quitting: requests in progress end at once, as failures, and so do later ones. */
    virtual void abandonRequests() {}
};

// ---------------------------------------------------------------------------------------------- game service

/** One achievement as the game service keeps it. */
struct GameAchievement {
    std::string identifier;
    double percentComplete = 0;
    bool completed = false;
    bool showsCompletionBanner = false;
    std::string lastReportDate;
};

/**
 * The platform's game service. Completion handlers run on the main thread; `ok` false stands for an
 * error. The stand-in has no local player (so the helper counts it as unavailable).
 */
class GameService {
public:
    virtual ~GameService() = default;
    /** The local-player class exists on this system. */
    virtual bool hasLocalPlayerClass() const = 0;
    /** The system version, as text ("10.3"). */
    virtual std::string systemVersion() const = 0;
    virtual bool isLocalPlayerAuthenticated() const = 0;
    /** Called whenever the sign-in changes; an empty function stops the observation. */
    virtual void observeAuthenticationChanges(std::function<void()> observer) = 0;
    /** Signs the local player in; the handler learns whether the service offers a sign-in view. */
    virtual void authenticate(std::function<void(bool offersSignInView)> handler) = 0;
    virtual void reportScore(int64_t value, const std::string& leaderboardId,
                             std::function<void(bool ok)> done) = 0;
    /** Global, all time, ranks 1..count; `received` is the number of scores that came. */
    virtual void loadTopScores(const std::string& leaderboardId, int count,
                               std::function<void(bool ok, int received)> done) = 0;
    virtual void reportAchievement(const GameAchievement& achievement, std::function<void(bool ok)> done) = 0;
    virtual void loadAchievements(std::function<void(bool ok, const std::vector<GameAchievement>&)> done) = 0;
    /** False when the service cannot make its leaderboard view. */
    virtual bool canMakeLeaderboardView() const = 0;
};

/**
 * The one registry of platform services. Every slot starts with a harmless stand-in (log lines only,
 * nothing ready, no URL opened), so the game runs without any service installed. The desktop
 * application installs its implementations at launch; tests install scripted ones.
 *
 * Setting a slot to NULL puts the stand-in back.
 */
class PlatformServices {
public:
    static PlatformServices& instance();

    BannerAdNetwork& bannerAds() { return *m_bannerAds; }
    SecondAdNetwork& secondAds() { return *m_secondAds; }
    UrlOpener& urlOpener() { return *m_urlOpener; }
    SharingClient& sharingClient() { return *m_sharingClient; }
    GameService& gameService() { return *m_gameService; }
    PhotoPicker& photoPicker() { return *m_photoPicker; }
    /** Shared, so that a worker thread keeps the client it started with. */
    std::shared_ptr<FaceAnalysisClient> faceClient() const;

    void setBannerAds(std::shared_ptr<BannerAdNetwork> service);
    void setSecondAds(std::shared_ptr<SecondAdNetwork> service);
    void setUrlOpener(std::shared_ptr<UrlOpener> service);
    void setSharingClient(std::shared_ptr<SharingClient> service);
    void setGameService(std::shared_ptr<GameService> service);
    void setPhotoPicker(std::shared_ptr<PhotoPicker> service);
    void setFaceClient(std::shared_ptr<FaceAnalysisClient> service);

    /** Puts the stand-in back in every slot. */
    void resetToDefaults();

private:
    PlatformServices();

    std::shared_ptr<BannerAdNetwork> m_bannerAds;     // never null
    std::shared_ptr<SecondAdNetwork> m_secondAds;     // never null
    std::shared_ptr<UrlOpener> m_urlOpener;           // never null
    std::shared_ptr<SharingClient> m_sharingClient;   // never null
    std::shared_ptr<GameService> m_gameService;       // never null
    std::shared_ptr<PhotoPicker> m_photoPicker;       // never null
    std::shared_ptr<FaceAnalysisClient> m_faceClient; // never null; read under m_faceMutex
    mutable std::mutex m_faceMutex;
};

#endif
