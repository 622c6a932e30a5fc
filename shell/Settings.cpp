#include "shell/Settings.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "cocos2d.h"

namespace {

// One setting: where it lives in the snapshot, its JSON key and its environment variable.
struct SettingField {
    std::string Settings::*member;
    const char* jsonKey;
    const char* environmentName;
    bool secret;
};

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

std::mutex s_fileMutex;
std::optional<Settings> s_fromFile; // the file's values, once read

Settings readSettingsFile() {
    const std::string path = settingsFilePath();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // No file is the normal case of a fresh install: every service stays off.
        return Settings();
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        CCLOG("settings: cannot read %s; defaults used", path.c_str());
        return Settings();
    }
    Settings settings = parseSettings(text.str());
    // NOTE: secrets are taken only from a file no one else can read, as ssh does with its keys.
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        bool dropped = false;
        for (const SettingField& field : s_fields) {
            if (field.secret && !(settings.*field.member).empty()) {
                (settings.*field.member).clear();
                dropped = true;
            }
        }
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
    const bool whole = end && *end == '\0';
    return whole && std::isfinite(seconds) && seconds > 0 ? seconds : kDefaultFaceTimeoutSeconds;
}

bool Settings::sharingEnabled() const {
    return !shareKey.empty();
}

bool Settings::simulatedAdsEnabled() const {
    return simulatedAds == "1";
}

std::string Settings::messagingAppSecret() const {
    return messagingSecret.empty() ? shareKey : messagingSecret;
}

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
    if (configHome && *configHome) {
        base = configHome;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.config";
    }
    return base + "/onetap/settings.json";
}

Settings parseSettings(const std::string& json) {
    Settings settings;
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError() || !document.IsObject()) {
        // NOTE: the log names the fault's place, never the text around it (it may hold a secret).
        if (document.HasParseError())
            CCLOG("settings: settings file is not valid JSON (%s at byte %u); defaults used",
                  rapidjson::GetParseError_En(document.GetParseError()),
                  static_cast<unsigned>(document.GetErrorOffset()));
        else
            CCLOG("settings: settings file is not a JSON object; defaults used");
        return settings;
    }
    for (const SettingField& field : s_fields) {
        rapidjson::Value::ConstMemberIterator member = document.FindMember(field.jsonKey);
        if (member == document.MemberEnd())
            continue;
        if (!member->value.IsString()) {
            CCLOG("settings: \"%s\" is not a string; left unset", field.jsonKey);
            continue;
        }
        settings.*field.member = std::string(member->value.GetString(), member->value.GetStringLength());
    }
    return settings;
}

Settings currentSettings() {
    Settings settings;
    {
        std::lock_guard<std::mutex> lock(s_fileMutex);
        if (!s_fromFile)
            s_fromFile = readSettingsFile();
        settings = *s_fromFile;
    }
    for (const SettingField& field : s_fields) {
        const char* fromEnvironment = std::getenv(field.environmentName);
        if (fromEnvironment && *fromEnvironment)
            settings.*field.member = fromEnvironment;
    }
    return settings;
}

void reloadSettings() {
    std::lock_guard<std::mutex> lock(s_fileMutex);
    s_fromFile.reset();
}
