// The desktop's image picker: an overlay listing the images of the pictures folder by name, page by
// page, or a file dropped on the window while it is up. There is no camera.
#ifndef ONETAP_PLATFORM_DESKTOPPHOTOPICKER_H
#define ONETAP_PLATFORM_DESKTOPPHOTOPICKER_H

#include <string>
#include <vector>

#include "platform/PlatformServices.h"
#include "touch/CCNavigationDispatcher.h"

class OverlayPanel;

class DesktopPhotoPicker final : public PhotoPicker {
public:
    /** The picker reads at most this many entries of a folder (names only): a huge folder opens at once. */
    static const int kMaxFolderEntries = 20000;
    /** A visible area at least this wide (design points) shows two names side by side, a narrower one one. */
    static const int kTwoColumnWidth = 560;

    /** folder: the settings' pictures folder; empty for the desktop's own (XDG_PICTURES_DIR, ~/Pictures). */
    explicit DesktopPhotoPicker(const std::string& folder);
    ~DesktopPhotoPicker() override;

    bool isSourceAvailable(PhotoSource source) const override { return source == PhotoSource::Library; }
    void present(PhotoSource source, PhotoPickerDelegate* delegate) override;
    void dismiss() override;
    void fileDropped(const std::string& path) override;

    /** The folder listed. */
    const std::string& folder() const { return m_folder; }
    /**
     * The image files of the folder (by extension; none is read), sorted by name, from at most
     * kMaxFolderEntries entries of it. False when the folder cannot be read.
     */
    bool listFolder(std::vector<std::string>& files) const;
    /** The picker's overlay while it is up, else NULL (tests). */
    OverlayPanel* overlay() const { return m_overlay; }
    /** The page showing, from 0, and how many there are (1 for an empty folder). */
    int page() const { return m_page; }
    int pageCount() const;

private:
    /** Hands the file to the delegate as a pick, unread (the hand-over reads and checks it). */
    void choose(const std::string& path);
    /** Fills the overlay with the page's lines and buttons (the nearest page there is); nothing when it
     * shows. */
    void showPage(int page);
    /** PageDown, Down and Right turn a page on; PageUp, Up and Left back; Home and End to the ends. */
    void navigate(cocos2d::CCNavigationKey key);

    std::string m_folder;
    std::vector<std::string> m_files; // listed while up
    bool m_folderReadable = true;     // while up
    int m_columns = 1;                // file buttons side by side
    int m_pageSize = 1;               // file buttons on a page
    int m_page = 0;
    PhotoPickerDelegate* m_delegate = nullptr; // while up
    OverlayPanel* m_overlay = nullptr;         // retained while up
};

#endif
