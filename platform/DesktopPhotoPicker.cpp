/*
 * Shows an overlay that lists the image files of one folder as buttons, page by page, and hands
 * the chosen path, or a file dropped on the window while the overlay is up, to the delegate
 * without reading it. present lists the folder into m_files, sizes a page from the overlay's free
 * rows and width, and calls showPage. showPage rebuilds every line and button of the page, and the
 * Previous and Next buttons and the navigation keys call it again for a neighbouring page.
 * m_overlay, m_delegate and m_files belong to one presentation: present refuses while m_overlay is
 * set, and dismiss clears the delegate and the list.
 */
#include "platform/DesktopPhotoPicker.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "cocos2d.h"

#include "platform/AppController.h"
#include "platform/OverlayPanel.h"
#include "platform/OverlayText.h"
#include "platform/RootViewController.h"

USING_NS_CC;

namespace {

const ccColor4B s_pickerColour = {244, 246, 240, 255};

// Order of choice: XDG_PICTURES_DIR when set and non-empty, else $HOME/Pictures, else ./Pictures
// when HOME is unset or empty.
std::string defaultPicturesFolder() {
    const char* xdg = std::getenv("XDG_PICTURES_DIR");
    if (xdg && *xdg)
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/Pictures";
}

// A hidden file (its name starts with a dot) is not listed, as in the desktop's file choosers.
bool isListedImage(const std::string& name) {
    if (name.empty() || name[0] == '.')
        return false;
    // The extension compare ignores case, so "Beach.JPG" is listed while "notes.txt" and "archive"
    // are not.
    std::string extension = std::filesystem::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".webp";
}

} // namespace

DesktopPhotoPicker::DesktopPhotoPicker(const std::string& folder)
    : m_folder(folder.empty() ? defaultPicturesFolder() : folder) {}

DesktopPhotoPicker::~DesktopPhotoPicker() {
    dismissFullWindowOverlay(m_overlay);
}

bool DesktopPhotoPicker::listFolder(std::vector<std::string>& files) const {
    files.clear();
    std::error_code error;
    // An error opening the folder (missing, not a directory, no permission) returns false, which
    // showPage turns into the unreadable line instead of the empty one.
    std::filesystem::directory_iterator entry(m_folder, error), end;
    if (error) {
        CCLOG("photo: cannot read the folder %s: %s", m_folder.c_str(), error.message().c_str());
        return false;
    }
    int read = 0;
    // An error while stepping ends the loop early, but the images read so far are still returned
    // with true.
    for (; !error && entry != end; entry.increment(error)) {
        // Every entry counts toward the limit, images or not: the 20001st entry ends the listing
        // even when none of the first 20000 was an image.
        if (++read > kMaxFolderEntries) {
            CCLOG("photo: %s holds more than %d entries; the picker lists the images among the first",
                  m_folder.c_str(), kMaxFolderEntries);
            break;
        }
        // An entry whose type cannot be read is skipped rather than ending the listing.
        std::error_code typeError;
        if (entry->is_regular_file(typeError) && isListedImage(entry->path().filename().string()))
            files.push_back(entry->path().string());
    }
    // All paths share the folder prefix, so this orders them by file name, byte by byte: uppercase
    // names sort before lowercase ones.
    std::sort(files.begin(), files.end());
    return true;
}

int DesktopPhotoPicker::pageCount() const {
    const int files = static_cast<int>(m_files.size());
    // Rounds up, with at least one page: 25 files at 8 per page gives (25 + 7) / 8 = 4 pages, and
    // no files gives 1.
    return std::max(1, (files + m_pageSize - 1) / m_pageSize);
}

void DesktopPhotoPicker::present(PhotoSource source, PhotoPickerDelegate* delegate) {
    RootViewController* root = AppController::shared()->viewController();
    // Only the Library source is available, and a second present while the overlay is up is
    // ignored.
    if (!isSourceAvailable(source) || m_overlay || !root)
        return;
    m_overlay = OverlayPanel::create(s_pickerColour);
    if (!m_overlay)
        return;
    m_overlay->retain();
    m_delegate = delegate;
    m_folderReadable = listFolder(m_files);
    m_overlay->setTitle(localizedOverlayText("pickertitle"));
    m_overlay->addLine(localizedOverlayText("pickerfrom", {m_folder}));
    // As many rows of names as fit above the row of Previous, Next and Cancel, with the page line.
    const std::string pageLine = localizedOverlayText("pickerpage", {"99", "99"});
    m_columns = m_overlay->getContentSize().width >= kTwoColumnWidth ? 2 : 1;
    // The file buttons fill the free rows, m_columns to a row: 5 free rows in two columns make
    // pages of 10 names.
    m_pageSize = m_columns * m_overlay->freeButtonRows({pageLine}, 1);
    m_overlay->setNavigationAction([this](CCNavigationKey key) { navigate(key); });
    showPage(0);
    root->presentFullWindow(m_overlay);
}

void DesktopPhotoPicker::showPage(int page) {
    // Clamps to an existing page: with 4 pages, 5 becomes 3 and -1 becomes 0. The early return
    // skips only a page that is already built; a fresh overlay has no buttons, so the first call
    // always fills it.
    page = std::max(0, std::min(page, pageCount() - 1));
    if (page == m_page && m_overlay->getButtonCount() > 0)
        return;
    m_page = page;
    m_overlay->removeAllLines();
    m_overlay->removeAllButtons();
    if (m_files.empty()) {
        m_overlay->addLine(
            localizedOverlayText(m_folderReadable ? "pickerempty" : "pickerunreadable", {m_folder}));
    } else {
        m_overlay->addLine(localizedOverlayText("pickerfrom", {m_folder}));
        if (pageCount() > 1)
            m_overlay->addLine(localizedOverlayText(
                "pickerpage", {std::to_string(m_page + 1), std::to_string(pageCount())}));
    }
    m_overlay->startButtonRow(m_columns);
    // Example: page 2 at 10 per page shows m_files[20] to m_files[29], fewer on the last page.
    const size_t first = static_cast<size_t>(m_page) * m_pageSize;
    for (size_t i = first; i < m_files.size() && i < first + m_pageSize; ++i) {
        // Copied into the lambda so the button keeps its path when m_files is cleared or refilled.
        const std::string file = m_files[i];
        m_overlay->addButton(
            std::filesystem::path(file).filename().string(), [this, file]() { choose(file); },
            TextCut::Middle);
    }
    // The bottom row holds three buttons; with a single page it carries Cancel alone.
    m_overlay->startButtonRow(3);
    if (pageCount() > 1) {
        m_overlay->addButton(localizedOverlayText("pickerprevious"), [this]() { showPage(m_page - 1); });
        m_overlay->addButton(localizedOverlayText("pickernext"), [this]() { showPage(m_page + 1); });
    }
    // Cancel only tells the delegate; the overlay is taken down by dismiss.
    m_overlay->setCancelButton(m_overlay->addButton(localizedOverlayText("overlaycancel"), [this]() {
        if (m_delegate)
            m_delegate->imagePickerDidCancel();
    }));
}

void DesktopPhotoPicker::navigate(CCNavigationKey key) {
    switch (key) {
    case kCCNavigationKeyPageDown:
    case kCCNavigationKeyDown:
    case kCCNavigationKeyRight:
        showPage(m_page + 1);
        break;
    case kCCNavigationKeyPageUp:
    case kCCNavigationKeyUp:
    case kCCNavigationKeyLeft:
        showPage(m_page - 1);
        break;
    case kCCNavigationKeyHome:
        showPage(0);
        break;
    case kCCNavigationKeyEnd:
        showPage(pageCount() - 1);
        break;
    case kCCNavigationKeyCancel:  // the panel presses Cancel
    case kCCNavigationKeyConfirm: // no default button
        break;
    }
}

void DesktopPhotoPicker::dismiss() {
    dismissFullWindowOverlay(m_overlay);
    m_delegate = nullptr;
    m_files.clear();
}

void DesktopPhotoPicker::fileDropped(const std::string& path) {
    // A drop with no picker up is logged and ignored.
    if (!m_overlay) {
        CCLOG("photo: a dropped file is taken only while the picker is up");
        return;
    }
    choose(path);
}

void DesktopPhotoPicker::choose(const std::string& path) {
    // Without a delegate, as after dismiss, a pick is dropped.
    if (!m_delegate)
        return;
    PickedPhoto photo;
    photo.file = path;
    m_delegate->imagePickerDidFinishPicking(photo);
}
