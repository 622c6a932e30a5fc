#include "platform/DesktopPhotoPicker.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "cocos2d.h"
#include "render/CCImageLimits.h"

#include "platform/AppController.h"
#include "platform/OverlayPanel.h"
#include "platform/RootViewController.h"

USING_NS_CC;

namespace {

const ccColor4B s_pickerColour = {244, 246, 240, 255};

std::string defaultPicturesFolder() {
    const char* xdg = std::getenv("XDG_PICTURES_DIR");
    if (xdg && *xdg)
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/Pictures";
}

bool hasImageExtension(const std::string& name) {
    std::string extension = std::filesystem::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".webp";
}

bool isJpeg(const std::string& bytes) {
    return bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8;
}

} // namespace

DesktopPhotoPicker::DesktopPhotoPicker(const std::string& folder)
    : m_folder(folder.empty() ? defaultPicturesFolder() : folder) {}

DesktopPhotoPicker::~DesktopPhotoPicker() {
    dismissFullWindowOverlay(m_overlay);
}

std::vector<std::string> DesktopPhotoPicker::listedFiles() const {
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(m_folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file(error) && hasImageExtension(entry->path().filename().string()))
            files.push_back(entry->path().string());
    }
    std::sort(files.begin(), files.end());
    if (files.size() > static_cast<size_t>(kMaxListed))
        files.resize(kMaxListed);
    return files;
}

void DesktopPhotoPicker::present(PhotoSource source, PhotoPickerDelegate* delegate) {
    RootViewController* root = AppController::shared()->viewController();
    if (!isSourceAvailable(source) || m_overlay || !root)
        return;
    m_overlay = OverlayPanel::create(s_pickerColour);
    if (!m_overlay)
        return;
    m_overlay->retain();
    m_delegate = delegate;
    m_overlay->setTitle("Choose a photo");
    m_overlay->addLine("From " + m_folder + ", or drop an image file on the window.");
    for (const std::string& file : listedFiles())
        m_overlay->addButton(std::filesystem::path(file).filename().string(),
                             [this, file]() { choose(file); });
    m_overlay->addButton("Cancel", [this]() {
        if (m_delegate)
            m_delegate->imagePickerDidCancel();
    });
    root->presentFullWindow(m_overlay);
}

void DesktopPhotoPicker::dismiss() {
    dismissFullWindowOverlay(m_overlay);
    m_delegate = nullptr;
}

void DesktopPhotoPicker::fileDropped(const std::string& path) {
    if (!m_overlay) {
        CCLOG("photo: a dropped file is taken only while the picker is up");
        return;
    }
    choose(path);
}

void DesktopPhotoPicker::choose(const std::string& path) {
    if (!m_delegate)
        return;
    PickedPhoto photo;
    photo.file = path;
    m_delegate->imagePickerDidFinishPicking(photo);
}

bool DesktopPhotoPicker::loadPickedPhoto(const std::string& path, PickedPhoto& photo, std::string& why) {
    std::string bytes;
    const CCFileReadStatus status = ccReadRegularFile(path, kMaxFileBytes, bytes);
    if (status != CCFileReadStatus::Read || bytes.empty()) {
        why = status == CCFileReadStatus::Read ? "an empty file" : ccFileReadProblem(status);
        return false;
    }
    int width = 0, height = 0;
    if (!encodedImageSize(bytes, width, height)) {
        why = "not a PNG, JPEG or WebP image";
        return false;
    }
    if (!ccImageWithinBudget(width, height)) {
        why =
            "an image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels, over the limit";
        return false;
    }
    if (!decodePhoto(bytes, photo.image)) {
        why = "an image that does not decode";
        return false;
    }
    photo.orientation =
        isJpeg(bytes) ? orientationFromExif(jpegExifOrientation(bytes)) : ImageOrientation::Up;
    return true;
}
