// The desktop's own implementations of the platform services.
#ifndef ONETAP_PLATFORM_DESKTOPSERVICES_H
#define ONETAP_PLATFORM_DESKTOPSERVICES_H

#include <string>

#include "platform/PlatformServices.h"

/** Opens links with the desktop's default handler (SDL_OpenURL). */
class DesktopUrlOpener final : public UrlOpener {
public:
    bool openURL(const std::string& url) override;
};

/**
 * Installs the desktop services in the registry. Only the URL opener has a desktop form so far; the
 * advertising networks, the share sheet, the photo picker, the leaderboard and the sharing client keep
 * their stand-ins, which report that nothing is ready.
 */
void installDesktopServices();

#endif
