// The settings that differ per install: the configuration server, the store id, the advertising
// identifiers, the sharing key and the face-analysis endpoint with its key and secret. Read from
// $XDG_CONFIG_HOME/onetap/settings.json (default ~/.config/onetap/settings.json); each value can be
// overridden by an environment variable. Nothing here is built in: every default is empty, and a
// service whose identifiers or secret are unset stays off.
#ifndef ONETAP_SHELL_SETTINGS_H
#define ONETAP_SHELL_SETTINGS_H

#include <cstddef>
#include <string>
#include <vector>

/** The face-analysis time-out when the settings give none, or one that is not a positive number. */
constexpr double kDefaultFaceTimeoutSeconds = 30;
/** The range a configured face-analysis time-out is clamped to. */
constexpr double kMinFaceTimeoutSeconds = 1;
constexpr double kMaxFaceTimeoutSeconds = 300;
/** A settings file larger than this is not read (defaults, one log line). */
constexpr size_t kSettingsFileMaxBytes = 1024 * 1024;
/** Secrets shorter than this are refused (left unset, so their service stays off). */
constexpr size_t kMinSecretLength = 8;

/**
 * One snapshot of the settings. Member, JSON key and environment variable:
 *
 *   configServerUrl        "config_url"            ONETAP_CONFIG_URL
 *   storeId                "store_id"              ONETAP_STORE_ID
 *   storeWebHost           "store_web_host"        ONETAP_STORE_WEB_HOST
 *   bannerAdUnitId         "banner_ad_unit"        ONETAP_BANNER_AD_UNIT
 *   interstitialAdUnitId   "interstitial_ad_unit"  ONETAP_INTERSTITIAL_AD_UNIT
 *   secondAdAppId          "second_ad_app_id"      ONETAP_SECOND_AD_APP_ID
 *   secondAdSignature      "second_ad_signature"   ONETAP_SECOND_AD_SIGNATURE   (secret)
 *   simulatedAds           "simulated_ads"         ONETAP_SIMULATED_ADS
 *   shareKey               "share_key"             ONETAP_SHARE_KEY             (secret)
 *   messagingAppId         "messaging_app_id"      ONETAP_MESSAGING_APP_ID
 *   messagingSecret        "messaging_app_secret"  ONETAP_MESSAGING_APP_SECRET  (secret)
 *   faceEndpoint           "face_endpoint"         ONETAP_FACE_ENDPOINT
 *   faceApiKey             "face_api_key"          ONETAP_FACE_API_KEY          (secret)
 *   faceApiSecret          "face_api_secret"       ONETAP_FACE_API_SECRET       (secret)
 *   faceTimeoutSeconds     "face_timeout_seconds"  ONETAP_FACE_TIMEOUT_SECONDS
 *   picturesDir            "pictures_dir"          ONETAP_PICTURES_DIR
 *
 * An environment variable that is set and not empty wins over the file. Secrets are taken from the
 * file only when no one but its owner can read it (otherwise they stay unset, with a log line); a secret
 * shorter than kMinSecretLength is refused wherever it comes from (unset, one log line without it).
 */
struct Settings {
    std::string configServerUrl;      // base URL of the configuration server ("" = no request)
    std::string storeId;              // the system's own store id, decimal digits ("" = placeholder)
    std::string storeWebHost;         // host of the store's web pages ("" = the built-in placeholder)
    std::string bannerAdUnitId;       // banner network: banner unit
    std::string interstitialAdUnitId; // banner network: interstitial unit
    std::string secondAdAppId;        // second network: application id
    std::string secondAdSignature;    // second network: application signature
    std::string simulatedAds;         // "1": the simulated ad networks serve ads (off otherwise)
    std::string shareKey;             // sharing client's application key
    std::string messagingAppId;       // messaging platform's application id (its callback scheme)
    std::string messagingSecret;      // messaging platform's app secret ("" = the sharing key)
    std::string faceEndpoint;         // face-analysis service base URL
    std::string faceApiKey;           // face-analysis API key
    std::string faceApiSecret;        // face-analysis API secret
    std::string faceTimeoutSeconds;   // face-analysis request time-out in seconds ("" = 30)
    std::string picturesDir;          // the photo picker's folder ("" = the desktop's pictures folder)

    /** The face analysis runs only with an endpoint, a key and a secret. */
    bool faceAnalysisEnabled() const;
    /** The sharing client starts only with its key. */
    bool sharingEnabled() const;
    /** The simulated ad networks serve only when "simulated_ads" is "1". */
    bool simulatedAdsEnabled() const;
    /**
     * The face-analysis time-out in seconds: faceTimeoutSeconds read as a number and clamped to
     * kMinFaceTimeoutSeconds..kMaxFaceTimeoutSeconds (with a log line; infinities too), or
     * kDefaultFaceTimeoutSeconds for an empty, unreadable or finite non-positive one, and for NaN (with
     * a log line).
     */
    double faceTimeout() const;
    /** The messaging platform's app secret: its own setting, else the sharing key. */
    std::string messagingAppSecret() const;
    /** The values that must never reach a log line (the non-empty secrets). */
    std::vector<std::string> secrets() const;
};

/** $XDG_CONFIG_HOME/onetap/settings.json, or ~/.config/onetap/settings.json. */
std::string settingsFilePath();

/**
 * Parses a settings document. Members that are missing or not strings keep their default (""),
 * with a log line naming the member for a wrong type; a document that is not a JSON object gives all
 * defaults and one log line. No environment is applied.
 */
Settings parseSettings(const std::string& json);

/**
 * The file's settings (read once, on first use; a missing file is not an error; one that is unreadable,
 * not a regular file, over kSettingsFileMaxBytes or malformed gives the defaults and one log line), each
 * value overridden by its environment variable when that is set and not empty. The environment is read on
 * every call.
 */
Settings currentSettings();

/** Forgets the file read so far; the next currentSettings() reads it again. */
void reloadSettings();

#endif
