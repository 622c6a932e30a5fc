// The desktop's own implementations of the platform services, and their installation at launch.
#ifndef ONETAP_PLATFORM_DESKTOPSERVICES_H
#define ONETAP_PLATFORM_DESKTOPSERVICES_H

#include <functional>
#include <string>

#include "platform/PlatformServices.h"

struct Settings;

/**
 * Opens the store's web pages only: every link is rebuilt by webPageForStoreLink from its digits-only
 * app id and the configured host, then handed to the desktop's URL handler (platform/UrlHandler.h: no
 * shell, and a page it could not open is logged). Any other link is refused with a log line.
 */
class DesktopUrlOpener final : public UrlOpener {
public:
    /** Hands a web address to the desktop; false when it could not (a later failure is only logged). */
    typedef std::function<bool(const std::string& url)> Launcher;

    /** With an empty launcher, the desktop's URL handler (startUrlHandler with g_desktopUrlHandler). */
    explicit DesktopUrlOpener(const std::string& storeWebHost, Launcher launcher = Launcher());
    bool openURL(const std::string& url) override;

private:
    std::string m_host;
    Launcher m_launcher;
};

/**
 * Installs the desktop services in the registry: the two simulated ad networks (serving only when the
 * settings switch them on), the sharing client, the store-page opener, the game service, the photo
 * picker and the face-analysis client (off without an allowed endpoint, a key and a secret).
 */
void installDesktopServices(const Settings& settings);

#endif
