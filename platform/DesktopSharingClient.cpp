/*
 * Presents a share sheet as an overlay. When a target is chosen, it appends one JSON line
 * describing the share to shares.jsonl in the data folder and writes the image beside it as
 * share-N.png. The sheet's buttons reach the client through a weak pointer, and each holds its own
 * copy of the request. record numbers the share by the lines already in the file, and old images
 * are pruned only after a successful append. One sheet is up at a time: presentShareSheet refuses
 * while m_sheet is set.
 */
#include "platform/DesktopSharingClient.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/CCFileWrite.h"
#include "cocos2d.h"

#include "platform/AppController.h"
#include "platform/OverlayPanel.h"
#include "platform/OverlayText.h"
#include "platform/RootViewController.h"

USING_NS_CC;

namespace {

const ccColor4B s_sheetColour = {240, 244, 250, 255};

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

// The caption of a share target: the words for the messaging app's two targets, the others' own names.
std::string shareTargetCaption(const std::string& target) {
    if (target == "wxtimeline")
        return localizedOverlayText("sharetimeline");
    if (target == "wxsession")
        return localizedOverlayText("sharechat");
    return target;
}

// A sprite of the image, or NULL without one. The image is shared with the request, so its pixels are
// copied, not taken.
CCSprite* spriteFromImage(const std::shared_ptr<CCImage>& image) {
    if (!image)
        return NULL;
    // The new texture starts with one reference; the sprite takes its own, and the release drops
    // ours, so after a failed init the texture is freed and NULL returned.
    CCTexture2D* texture = new CCTexture2D();
    CCSprite* sprite = texture->initWithImage(image.get()) ? CCSprite::createWithTexture(texture) : NULL;
    texture->release();
    return sprite;
}

// The number of a "share-N.png" name, or 0 for any other name.
int shareImageNumber(const std::string& name) {
    const std::string prefix = "share-", suffix = ".png";
    // At least one character must lie between "share-" and ".png": "share-.png" gives 0.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // At most nine digits, so stoi cannot overflow an int: "share-12.png" gives 12 and
    // "share-1a.png" gives 0.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(digits);
}

// Removes the share images older than the last kKeptShareImages up to number newest.
void removeOldShareImages(const std::string& folder, int newest) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const int number = shareImageNumber(entry->path().filename().string());
        // Keeps the newest kKeptShareImages: with newest 40 and 36 kept, share-1 to share-4 are
        // removed and share-5 to share-40 stay. Names that are not share images read 0 and are
        // skipped.
        if (number > 0 && number <= newest - DesktopSharingClient::kKeptShareImages)
            std::filesystem::remove(entry->path(), error);
    }
}

int countLines(const std::string& path) {
    // A missing file fails to open and counts 0 lines, so the first share is number 1.
    std::ifstream in(path);
    return static_cast<int>(
        std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

} // namespace

DesktopSharingClient::~DesktopSharingClient() {
    closeSheet();
}

void DesktopSharingClient::setUp(const SharingSetUp& setUp) {
    // Lower-cased once here so that handleOpenURL compares without regard to case.
    m_callbackScheme = lowerCase(setUp.messagingAppId);
}

void DesktopSharingClient::presentShareSheet(const ShareSheetRequest& request) {
    RootViewController* root = AppController::shared()->viewController();
    if (!root || m_sheet) {
        CCLOG("share: %s", root ? "a share sheet is already up" : "no view for the share sheet");
        return;
    }
    m_sheet = OverlayPanel::create(s_sheetColour);
    if (!m_sheet)
        return;
    m_sheet->retain();
    m_sheet->setTitle(localizedOverlayText("share"));
    m_sheet->addLine(request.text);
    m_sheet->setImage(spriteFromImage(request.imagePixels));
    // shared_from_this needs the client to be owned by a shared_ptr; through the weak pointer, a
    // button that outlives the client does nothing.
    std::weak_ptr<DesktopSharingClient> weak = shared_from_this();
    for (const std::string& target : request.targets) {
        // request is copied into each button, so its text and image stay valid after this call
        // returns.
        m_sheet->addButton(shareTargetCaption(target), [weak, request, target]() {
            if (std::shared_ptr<DesktopSharingClient> client = weak.lock()) {
                client->record(request, target);
                client->closeSheet();
            }
        });
    }
    m_sheet->setCancelButton(m_sheet->addButton(localizedOverlayText("overlaycancel"), [weak]() {
        if (std::shared_ptr<DesktopSharingClient> client = weak.lock())
            client->closeSheet();
    }));
    root->presentFullWindow(m_sheet);
}

bool DesktopSharingClient::handleOpenURL(const std::string& url) {
    if (m_callbackScheme.empty())
        return false;
    const std::string prefix = m_callbackScheme + "://";
    return lowerCase(url.substr(0, prefix.size())) == prefix;
}

std::string DesktopSharingClient::sharesFilePath() {
    return CCFileUtils::getDataDirectory() + "/shares.jsonl";
}

void DesktopSharingClient::record(const ShareSheetRequest& request, const std::string& target) {
    const std::string folder = CCFileUtils::getDataDirectory();
    const std::string path = sharesFilePath();
    // The share's number is its line in the file, counted before the append.
    const int number = countLines(path) + 1;
    std::string imageName;
    std::string why;
    if (!request.imageData.empty()) {
        imageName = "share-" + std::to_string(number) + ".png";
        // The image is written before the line, so a recorded line names only an image that was
        // written.
        if (!ccReplaceFile(folder + "/" + imageName, request.imageData, &why)) {
            CCLOG("share: %s not written (%s); the share goes without image", imageName.c_str(), why.c_str());
            imageName.clear();
        }
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("target");
    writer.String(target.c_str(), static_cast<rapidjson::SizeType>(target.size()));
    writer.Key("text");
    writer.String(request.text.c_str(), static_cast<rapidjson::SizeType>(request.text.size()));
    writer.Key("image");
    if (imageName.empty())
        writer.Null();
    else
        writer.String(imageName.c_str());
    writer.EndObject();
    // On a failed append, the image just written is removed so that no image is left without a
    // line.
    if (!ccAppendToFile(path, std::string(buffer.GetString(), buffer.GetSize()) + "\n", &why)) {
        CCLOG("share: not recorded, %s not written (%s)", path.c_str(), why.c_str());
        if (!imageName.empty())
            std::remove((folder + "/" + imageName).c_str());
        return;
    }
    // Pruning runs only after a share with an image has been recorded.
    if (!imageName.empty())
        removeOldShareImages(folder, number);
}

void DesktopSharingClient::closeSheet() {
    dismissFullWindowOverlay(m_sheet);
}
