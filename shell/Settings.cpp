/*
 * Builds settings snapshots from one JSON file and the environment, driven by the s_fields table
 * that maps each Settings member to its JSON key, variable name and secret flag. The file is read
 * at most once per cache lifetime under s_fileMutex and kept in s_fromFile. currentSettings copies
 * that cache, overlays the environment on every call, then refuses short secrets. reloadSettings
 * empties the cache and the set of already-logged short secrets, so the next currentSettings reads
 * the file again and may log again. parseSettings and the Settings query methods use no shared
 * state.
 */
#include "shell/Settings.h"

#include "shell/JsonText.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>

#include "cocos2d.h"

namespace {

// One setting: where it lives in the snapshot, its JSON key and its environment variable.
struct SettingField {
    // A pointer to member, so one loop over s_fields can read or write any string field of a given
    // Settings with settings.*member.
    std::string Settings::*member;
    const char* jsonKey;
    const char* environmentName;
    // Marks the values that readSettingsFile drops from a file others can read, that
    // currentSettings refuses when shorter than kMinSecretLength, and that secrets() returns.
    bool secret;
};

// Every per-field loop goes through this table, so a new member needs a row here to be parsed,
// overridden by the environment or treated as a secret; the row order is also the order of
// secrets().
const SettingField s_fields[] = {
    {&Settings::configServerUrl, "config_url", "ONETAP_CONFIG_URL", false},
    {&Settings::storeId, "store_id", "ONETAP_STORE_ID", false},
    {&Settings::storeWebHost, "store_web_host", "ONETAP_STORE_WEB_HOST", false},
    {&Settings::bannerAdUnitId, "banner_ad_unit", "ONETAP_BANNER_AD_UNIT", false},
    {&Settings::interstitialAdUnitId, "interstitial_ad_unit", "ONETAP_INTERSTITIAL_AD_UNIT", false},
    {&Settings::secondAdAppId, "second_ad_app_id", "ONETAP_SECOND_AD_APP_ID", false},
    {&Settings::secondAdSignature, "second_ad_signature", "ONETAP_SECOND_AD_SIGNATURE", true},
    {&Settings::simulatedAds, "simulated_ads", "ONETAP_SIMULATED_ADS", false},
    {&Settings::shareKey, "share_key", "ONETAP_SHARE_KEY", true},
    {&Settings::messagingAppId, "messaging_app_id", "ONETAP_MESSAGING_APP_ID", false},
    {&Settings::messagingSecret, "messaging_app_secret", "ONETAP_MESSAGING_APP_SECRET", true},
    {&Settings::faceEndpoint, "face_endpoint", "ONETAP_FACE_ENDPOINT", false},
    {&Settings::faceApiKey, "face_api_key", "ONETAP_FACE_API_KEY", true},
    {&Settings::faceApiSecret, "face_api_secret", "ONETAP_FACE_API_SECRET", true},
    {&Settings::faceTimeoutSeconds, "face_timeout_seconds", "ONETAP_FACE_TIMEOUT_SECONDS", false},
    {&Settings::picturesDir, "pictures_dir", "ONETAP_PICTURES_DIR", false},
};

// Guards both s_fromFile and s_reportedShortSecrets; it is held for the whole first file read, so
// concurrent first callers wait and the file is read only once.
std::mutex s_fileMutex;
std::optional<Settings> s_fromFile;           // the file's values, once read
std::set<std::string> s_reportedShortSecrets; // the JSON keys already logged as too short

// Every failure gives all-default settings, never an error to the caller; secrets survive only
// when the file is readable by its owner alone.
Settings readSettingsFile() {
    const std::string path = settingsFilePath();
    std::string text;
    const cocos2d::CCFileReadStatus status = cocos2d::ccReadRegularFile(path, kSettingsFileMaxBytes, text);
    if (status == cocos2d::CCFileReadStatus::Missing) {
        // No file is the normal case of a fresh install: every service stays off.
        return Settings();
    }
    // Any other status (unreadable, too large, not a regular file) also gives defaults but, unlike
    // a missing file, is logged.
    if (status != cocos2d::CCFileReadStatus::Read) {
        CCLOG("settings: %s is %s; defaults used", path.c_str(), cocos2d::ccFileReadProblem(status));
        return Settings();
    }
    Settings settings = parseSettings(text);
    // NOTE: secrets are taken only from a file no one else can read, as ssh does with its keys.
    struct stat info;
    // Any group or other bit counts, write and execute included: mode 0644 masks to 044 and drops
    // the secrets, while 0600 masks to 0 and keeps them.
    if (stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        bool dropped = false;
        for (const SettingField& field : s_fields) {
            if (field.secret && !(settings.*field.member).empty()) {
                (settings.*field.member).clear();
                dropped = true;
            }
        }
        // Logged only when a secret was actually set, so an open file that holds no secrets stays
        // quiet.
        if (dropped)
            CCLOG("settings: %s can be read by other users; its secrets are ignored (chmod 600 it)",
                  path.c_str());
    }
    return settings;
}

} // namespace

// ------------------------------------------------------------------------------------------------

bool Settings::faceAnalysisEnabled() const {
    return !faceEndpoint.empty() && !faceApiKey.empty() && !faceApiSecret.empty();
}

double Settings::faceTimeout() const {
    char* end = nullptr;
    const double seconds = faceTimeoutSeconds.empty() ? 0 : std::strtod(faceTimeoutSeconds.c_str(), &end);
    // whole is true only when strtod consumed the entire text: "12" gives 12, while "12s" or "abc"
    // leave end on a character and fall to the default with no log; for "" strtod is skipped, end
    // stays null and whole is false.
    const bool whole = end && *end == '\0';
    if (whole && std::isnan(seconds)) {
        CCLOG("settings: face time-out (face_timeout_seconds) %s is not a number; %g s used",
              faceTimeoutSeconds.c_str(), kDefaultFaceTimeoutSeconds);
        return kDefaultFaceTimeoutSeconds;
    }
    // NOTE: minus infinity is out of range like infinity, and is clamped like it; a finite value of
    // zero or less leaves the time-out unset.
    if (!whole || (seconds <= 0 && !std::isinf(seconds)))
        return kDefaultFaceTimeoutSeconds;
    // Example: "0.5" becomes 1 and "1e9" becomes 300, each logged; "-inf" reaches this line
    // because the isinf test above lets it through, and it is clamped to 1.
    const double clamped = std::clamp(seconds, kMinFaceTimeoutSeconds, kMaxFaceTimeoutSeconds);
    if (clamped != seconds)
        CCLOG("settings: face time-out (face_timeout_seconds) %s s is outside %g-%g s; %g s used",
              faceTimeoutSeconds.c_str(), kMinFaceTimeoutSeconds, kMaxFaceTimeoutSeconds, clamped);
    return clamped;
}

bool Settings::sharingEnabled() const {
    return !shareKey.empty();
}

bool Settings::simulatedAdsEnabled() const {
    return simulatedAds == "1";
}

// An empty messagingSecret falls back to shareKey, which may itself be empty.
std::string Settings::messagingAppSecret() const {
    return messagingSecret.empty() ? shareKey : messagingSecret;
}

// Walks s_fields in table order, so callers get the non-empty secret values in that fixed order,
// with a repeat if two secrets hold the same text.
std::vector<std::string> Settings::secrets() const {
    std::vector<std::string> values;
    for (const SettingField& field : s_fields) {
        if (field.secret && !(this->*field.member).empty())
            values.push_back(this->*field.member);
    }
    return values;
}

std::string settingsFilePath() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // An empty variable counts as unset; with neither XDG_CONFIG_HOME nor HOME the path is
    // relative: ./.config/onetap/settings.json.
    if (configHome && *configHome) {
        base = configHome;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.config";
    }
    return base + "/onetap/settings.json";
}

Settings parseSettings(const std::string& json) {
    // Starts from a default Settings so every early return hands back all-empty values.
    Settings settings;
    rapidjson::Document document;
    std::string fault;
    if (!parseOutsideJson(document, json.data(), json.size(), &fault)) {
        // NOTE: the log names the fault's place, never the text around it (it may hold a secret).
        CCLOG("settings: settings file is not valid JSON (%s); defaults used", fault.c_str());
        return settings;
    }
    if (!document.IsObject()) {
        CCLOG("settings: settings file is not a JSON object; defaults used");
        return settings;
    }
    for (const SettingField& field : s_fields) {
        // Lookup goes only by the table's keys, so any other key in the document is ignored.
        rapidjson::Value::ConstMemberIterator member = document.FindMember(field.jsonKey);
        if (member == document.MemberEnd())
            continue;
        // The log names the key only, never the value.
        if (!member->value.IsString()) {
            CCLOG("settings: \"%s\" is not a string; left unset", field.jsonKey);
            continue;
        }
        // Built from GetStringLength rather than up to the first zero byte, so a value with an
        // embedded NUL is kept whole.
        settings.*field.member = std::string(member->value.GetString(), member->value.GetStringLength());
    }
    return settings;
}

// Returns a copy each time; environment changes show up on the next call, file changes only after
// reloadSettings.
Settings currentSettings() {
    Settings settings;
    {
        std::lock_guard<std::mutex> lock(s_fileMutex);
        if (!s_fromFile)
            s_fromFile = readSettingsFile();
        settings = *s_fromFile;
    }
    // The overlay writes only to the copy, after the lock is released, so the cached file values
    // never take environment values.
    for (const SettingField& field : s_fields) {
        const char* fromEnvironment = std::getenv(field.environmentName);
        if (fromEnvironment && *fromEnvironment)
            settings.*field.member = fromEnvironment;
    }
    // NOTE: a short secret is easy to guess, and masking it in the log would shred every line.
    for (const SettingField& field : s_fields) {
        std::string& value = settings.*field.member;
        // Runs after the environment overlay, so it covers secrets from either source; example: a
        // 5-character share key is cleared, which also makes sharingEnabled() false.
        if (!field.secret || value.empty() || value.size() >= kMinSecretLength)
            continue;
        value.clear();
        // The lock is taken again only for the log-once set: a key is logged the first time it is
        // refused, and again only after reloadSettings clears the set.
        std::lock_guard<std::mutex> lock(s_fileMutex);
        if (s_reportedShortSecrets.insert(field.jsonKey).second)
            CCLOG("settings: \"%s\" is shorter than %zu characters; refused, its service stays off",
                  field.jsonKey, kMinSecretLength);
    }
    return settings;
}

// Nothing is read here; the next currentSettings reads the file under the same mutex.
void reloadSettings() {
    std::lock_guard<std::mutex> lock(s_fileMutex);
    s_fromFile.reset();
    s_reportedShortSecrets.clear();
}
