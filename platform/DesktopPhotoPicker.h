// The desktop's image picker: an overlay listing the images of the pictures folder, or a file dropped
// on the window while it is up. There is no camera.
#ifndef ONETAP_PLATFORM_DESKTOPPHOTOPICKER_H
#define ONETAP_PLATFORM_DESKTOPPHOTOPICKER_H

#include <string>
#include <vector>

#include "platform/PlatformServices.h"

class OverlayPanel;

class DesktopPhotoPicker final : public PhotoPicker {
public:
    /** Files larger than this are not taken; nor are images beyond the engine's budget (CCImageLimits.h). */
    static const size_t kMaxFileBytes = 32u * 1024 * 1024;
    /** The picker lists at most this many images. */
    static const int kMaxListed = 9;

    /** folder: the settings' pictures folder; empty for the desktop's own (XDG_PICTURES_DIR, ~/Pictures). */
    explicit DesktopPhotoPicker(const std::string& folder);
    ~DesktopPhotoPicker() override;

    bool isSourceAvailable(PhotoSource source) const override { return source == PhotoSource::Library; }
    void present(PhotoSource source, PhotoPickerDelegate* delegate) override;
    void dismiss() override;
    void fileDropped(const std::string& path) override;

    /** The folder listed. */
    const std::string& folder() const { return m_folder; }
    /** The image files of the folder the picker lists, sorted by name (at most kMaxListed). */
    std::vector<std::string> listedFiles() const;
    /** The picker's overlay while it is up, else NULL (tests). */
    OverlayPanel* overlay() const { return m_overlay; }
    /**
     * A file as a picked photo: a regular file within kMaxFileBytes whose header gives a size within the
     * engine's image budget and which decodes as PNG, JPEG or WebP; a JPEG's EXIF orientation is kept.
     * False with the reason (for the log) otherwise. Slow for a large photo: the hand-over calls it off
     * the main thread.
     */
    static bool loadPickedPhoto(const std::string& path, PickedPhoto& photo, std::string& why);

private:
    /** Hands the file to the delegate as a pick, unread (the hand-over reads and checks it). */
    void choose(const std::string& path);

    std::string m_folder;
    PhotoPickerDelegate* m_delegate = nullptr; // while up
    OverlayPanel* m_overlay = nullptr;         // retained while up
};

#endif
