// The application delegate's sharing and rating: the share sheet with the game's text, the store link
// and the saved screenshot; the rate alert and the store page.
#include "platform/AppController.h"

#include <iterator>
#include <map>
#include <utility>

#include "cocos2d.h"

#include "platform/AlertView.h"
#include "platform/StoreLinks.h"
#include "shell/Config.h"
#include "shell/GameTables.h"
#include "shell/Localization.h"
#include "shell/Settings.h"

USING_NS_CC;

namespace {

const int s_rateAlertTag = 101;
const char* const s_keyConfigRate = "configrate"; // bool; nothing writes it, so it reads false

// The share targets, in the order the sheet shows them.
const char* const s_shareTargets[] = {"facebook", "twitter", "wxtimeline", "sina", "qzone", "wxsession"};

// The platform's own texts (the rate alert's), apart from the game's dictionary. None are set: a
// missing key reads as "".
std::string platformLocalizedString(const std::string& key) {
    static const std::map<std::string, std::string> s_table;
    const auto found = s_table.find(key);
    return found == s_table.end() ? std::string() : found->second;
}

// Photo games share a fixed text; the others their best result.
bool isPhotoGame(int gameId) {
    return gameId == 25 || (gameId >= 29 && gameId <= 35);
}

int storedBestResult(int gameId) {
    const char* key = gameId >= 0 && gameId < kGameIdSlots ? g_maxLevelKeys[gameId] : NULL;
    return key ? CCUserDefault::sharedUserDefault()->getIntegerForKey(key, 0) : 0;
}

std::string shareLink(const std::string& host) {
    return storeWebPageUrl(host, g_appStoreId) + "?mt=8";
}

} // namespace

std::string formatShareText(const std::string& fmt, int value) {
    std::string text;
    bool valueUsed = false;
    for (size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] == '%' && i + 1 < fmt.size()) {
            if (fmt[i + 1] == '%') {
                text += '%';
                ++i;
                continue;
            }
            if (fmt[i + 1] == 'd' && !valueUsed) {
                text += std::to_string(value);
                valueUsed = true;
                ++i;
                continue;
            }
        }
        text += fmt[i];
    }
    return text;
}

// --------------------------------------------------------------------------------------------------- sharing

void AppController::setUpSharing(const Settings& settings) {
    m_shareKey = settings.shareKey;
    m_storeWebHost = storeWebHostFrom(settings.storeWebHost);
    SharingSetUp setUp;
    setUp.appKey = settings.shareKey;
    setUp.shareUrl = shareLink(m_storeWebHost);
    setUp.messagingAppId = settings.messagingAppId;
    setUp.messagingSecret = settings.messagingAppSecret();
    PlatformServices::instance().sharingClient().setUp(setUp);
}

void AppController::displayShare(int gameId) {
    hideAdmob();
    CCUserDefault::sharedUserDefault()->setIntegerForKey(g_keyIsShared, 1);

    const std::string text = isPhotoGame(gameId)
                                 ? localizedString("sharetexthowold")
                                 : formatShareText(localizedString("sharetext"), storedBestResult(gameId));
    ShareSheetRequest request;
    request.appKey = m_shareKey;
    request.text = text + " " + shareLink(m_storeWebHost);
    ScreenshotImage image = getShareImage();
    request.imageData = std::move(image.png);
    request.imagePixels = std::move(image.pixels);
    request.targets.assign(std::begin(s_shareTargets), std::end(s_shareTargets));
    PlatformServices::instance().sharingClient().presentShareSheet(request);
}

ScreenshotImage AppController::getShareImage() {
    return readScreenshotFile();
}

// ---------------------------------------------------------------------------------------------------- rating

void AppController::popAlertRank(int) {
    AlertSpec alert;
    alert.title = platformLocalizedString("rateit");
    alert.message = platformLocalizedString("ratedesc");
    alert.cancelButton = "No";
    alert.otherButtons = {"Go!"};
    alert.tag = s_rateAlertTag;
    alert.clicked = [this](int tag, int index) { alertViewClickedButtonAtIndex(tag, index); };
    showAlert(alert);
}

void AppController::alertViewClickedButtonAtIndex(int alertTag, int buttonIndex) {
    if (alertTag != s_rateAlertTag)
        return;
    if (buttonIndex == 1 || CCUserDefault::sharedUserDefault()->getBoolForKey(s_keyConfigRate, false))
        goRate();
}

void AppController::goRate() {
    // NOTE: the desktop has no in-game store sheet; the store's web page stands in for it.
    const std::string url = storeWebPageUrl(m_storeWebHost, g_appStoreId);
    if (url.empty() || !openURL(url))
        CCLOG("Error %s with User Info %s.", "the store page could not be opened",
              ("{id = " + std::string(g_appStoreId) + "}").c_str());
}
