// The desktop's sharing client: the share sheet is an overlay with the text, the image and the targets;
// choosing a target records the share in the data folder (the desktop has no social networks to post to).
#ifndef ONETAP_PLATFORM_DESKTOPSHARINGCLIENT_H
#define ONETAP_PLATFORM_DESKTOPSHARINGCLIENT_H

#include <memory>
#include <string>

#include "platform/PlatformServices.h"

class OverlayPanel;

class DesktopSharingClient final : public SharingClient,
                                   public std::enable_shared_from_this<DesktopSharingClient> {
public:
    ~DesktopSharingClient() override;

    void setUp(const SharingSetUp& setUp) override;
    /** Presents the sheet full-window: the text, the image, one button per target and "Cancel". */
    void presentShareSheet(const ShareSheetRequest& request) override;
    /** Yes only to the messaging platform's callback scheme ("<messaging app id>://..."). */
    bool handleOpenURL(const std::string& url) override;
    void applicationDidBecomeActive() override {}

    /** The sheet while it is up, else NULL (tests). */
    OverlayPanel* sheet() const { return m_sheet; }
    /**
     * The shares recorded so far: one JSON object per line, {"target", "text", "image"}; the image is
     * "share-N.png" beside it, N the share's line number. Only the last kKeptShareImages images are kept.
     */
    static std::string sharesFilePath();
    static const int kKeptShareImages = 36;

private:
    void record(const ShareSheetRequest& request, const std::string& target);
    void closeSheet();

    std::string m_callbackScheme;    // lower case; "" recognises no URL
    OverlayPanel* m_sheet = nullptr; // retained while up
};

#endif
