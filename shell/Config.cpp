#include "shell/Config.h"

#include "shell/JsonText.h"
#include "shell/Settings.h"

#include <cstdlib>
#include <optional>

USING_NS_CC;

// ---------------------------------------------------------------- switches set by the reply
// The two switches that are not off by default: a full-screen ad every 4th game over, from the
// banner network.
static const int s_defaultAdTimes = 4;
static const int s_defaultAdmob = 1;

int g_configRate = 0;
int g_configUnlock = 0;
int g_configHintShare = 0;
int g_configRecommendMode = 0;
int g_configAdTimes = s_defaultAdTimes;
int g_configAdmob = s_defaultAdmob;
int g_configCb = 0;
int g_configHidePromote = 0;
int g_configWorkTimeOpen = 0;
int g_configForReview = 0;
std::string g_recommendAppIds[2];
std::string g_recommendAppNames[2];
std::string g_recommendAppNamesZh[2];

// ---------------------------------------------------------------- fixed values
const int g_buildVersion = 10;
const int g_ratePromptInterval = 7;
const int g_sharePromptInterval = 8;
const int g_recommendInterval = 1;
// NOTE: a placeholder of the right form (10 decimal digits) that names no real store item; the
// platform's settings point this at the system's own identifier.
const char* g_appStoreId = "0000000000";
int g_isWorkTime = 0;
std::string g_configUrl;

// ---------------------------------------------------------------- shared persisted keys
const char* const g_keyHasRate = "hasrate100";
const char* const g_keyHintTimes = "hintTimes100";
const char* const g_keyIsShared = "isSharedKey100";
const char* const g_keyGoRecommend = "goRecommend_100";
const char* const g_keyGoRecommend2 = "goRecommend2_100";

// ---------------------------------------------------------------- server address
const char* const g_configPath = "/qelnavo9.php";

// Set by setConfigServerBaseUrl (tests); until then the settings file gives the server.
static std::optional<std::string> s_settingsConfigServerBaseUrl;

static std::string withoutTrailingSlashes(std::string url) {
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

std::string configServerBaseUrl() {
    const char* fromEnvironment = std::getenv("ONETAP_CONFIG_URL");
    if (fromEnvironment && *fromEnvironment)
        return withoutTrailingSlashes(fromEnvironment);
    if (s_settingsConfigServerBaseUrl)
        return withoutTrailingSlashes(*s_settingsConfigServerBaseUrl);
    return withoutTrailingSlashes(currentSettings().configServerUrl);
}

void setConfigServerBaseUrl(const std::string& baseUrl) {
    s_settingsConfigServerBaseUrl = baseUrl;
}

// ---------------------------------------------------------------- the reply
void resetConfigToDefaults() {
    g_configRate = 0;
    g_configUnlock = 0;
    g_configHintShare = 0;
    g_configRecommendMode = 0;
    g_configAdTimes = s_defaultAdTimes;
    g_configAdmob = s_defaultAdmob;
    g_configCb = 0;
    g_configHidePromote = 0;
    g_configWorkTimeOpen = 0;
    g_configForReview = 0;
    for (int i = 0; i < 2; ++i) {
        g_recommendAppIds[i].clear();
        g_recommendAppNames[i].clear();
        g_recommendAppNamesZh[i].clear();
    }
}

namespace {
// The members of a reply object, each read only when present with the expected type.
class ReplyReader {
public:
    explicit ReplyReader(const rapidjson::Value& object) : m_object(object) {}

    std::optional<int> intMember(const char* name) const {
        const rapidjson::Value::ConstMemberIterator it = m_object.FindMember(name);
        if (it == m_object.MemberEnd())
            return std::nullopt;
        if (!it->value.IsInt()) {
            CCLOG("config: member \"%s\" is not an integer; ignored", name);
            return std::nullopt;
        }
        return it->value.GetInt();
    }

    std::optional<std::string> stringMember(const char* name) const {
        const rapidjson::Value::ConstMemberIterator it = m_object.FindMember(name);
        if (it == m_object.MemberEnd())
            return std::nullopt;
        if (!it->value.IsString()) {
            CCLOG("config: member \"%s\" is not a string; ignored", name);
            return std::nullopt;
        }
        return std::string(it->value.GetString(), it->value.GetStringLength());
    }

    void readInt(const char* name, int& target) const {
        if (std::optional<int> value = intMember(name))
            target = *value;
    }

    void readString(const char* name, std::string& target) const {
        if (std::optional<std::string> value = stringMember(name))
            target = *value;
    }

    // A store id goes into a store URL: anything but decimal digits counts as no app.
    void readAppId(const char* name, std::string& target) const {
        std::optional<std::string> value = stringMember(name);
        if (!value)
            return;
        if (value->find_first_not_of("0123456789") != std::string::npos) {
            CCLOG("config: member \"%s\" is not a decimal store id; no app", name);
            value->clear();
        }
        target = *value;
    }

    // The maximum under name, replaced by its "_zh" form on a Chinese device when that is present.
    std::optional<int> maximum(const char* name, const char* chineseName, bool chinese) const {
        std::optional<int> value = intMember(name);
        if (chinese) {
            if (std::optional<int> chineseValue = intMember(chineseName))
                value = chineseValue;
        }
        return value;
    }

private:
    const rapidjson::Value& m_object;
};
} // namespace

void applyConfigReply(const char* body, size_t length, ccLanguageType language) {
    if (!body || length == 0) {
        CCLOG("config: empty reply; defaults kept");
        return;
    }
    rapidjson::Document document;
    if (!parseOutsideJson(document, body, length) || !document.IsObject()) {
        CCLOG("config: reply is not a JSON object; defaults kept");
        return;
    }
    const ReplyReader reply(document);

    reply.readInt("rate", g_configRate);
    reply.readInt("unlock", g_configUnlock);
    reply.readInt("hintshare", g_configHintShare);
    reply.readInt("recommendmode", g_configRecommendMode);
    reply.readInt("adtimes", g_configAdTimes);
    reply.readInt("admob", g_configAdmob);
    reply.readInt("cb", g_configCb);

    const bool chinese = language == kLanguageChinese;
    const std::optional<int> maxVersion = reply.intMember("maxver");
    const std::optional<int> maxUnlock = reply.maximum("maxunlock", "maxunlock_zh", chinese);
    const std::optional<int> maxHintShare = reply.maximum("maxhintshare", "maxhintshare_zh", chinese);
    const std::optional<int> maxRecommendMode =
        reply.maximum("maxrecommendmode", "maxrecommendmode_zh", chinese);

    // This build is the newest the server knows: the maxima decide the three prompts.
    if (maxVersion && g_buildVersion == *maxVersion) {
        if (maxUnlock)
            g_configUnlock = *maxUnlock != 0 ? 1 : 0;
        if (maxHintShare)
            g_configHintShare = *maxHintShare != 0 ? 1 : 0;
        if (maxRecommendMode)
            g_configRecommendMode = *maxRecommendMode != 0 ? 1 : 0;
    }

    reply.readAppId("recommendappid", g_recommendAppIds[0]);
    reply.readString("recommendappname", g_recommendAppNames[0]);
    reply.readString("recommendappname_z", g_recommendAppNamesZh[0]);
    reply.readAppId("recommendappid2", g_recommendAppIds[1]);
    reply.readString("recommendappname2", g_recommendAppNames[1]);
    reply.readString("recommendappname_z2", g_recommendAppNamesZh[1]);

    reply.readInt("hidepromote", g_configHidePromote);
    reply.readInt("worktimeopen", g_configWorkTimeOpen);
    reply.readInt("forreview", g_configForReview);

    // This build is newer than the server knows (it is under store review): review mode.
    if (maxVersion && g_buildVersion > *maxVersion)
        g_configForReview = 1;

    if (g_isWorkTime != 0 && g_configWorkTimeOpen == 0) {
        g_configUnlock = 0;
        g_configHintShare = 0;
        g_configRecommendMode = 0;
    }
}
