#include "platform/DesktopServices.h"

#include <memory>

#include <SDL.h>

#include "cocos2d.h"

bool DesktopUrlOpener::openURL(const std::string& url) {
    if (url.empty())
        return false;
    if (SDL_OpenURL(url.c_str()) != 0) {
        CCLOG("platform: the desktop could not open a link: %s", SDL_GetError());
        return false;
    }
    return true;
}

void installDesktopServices() {
    PlatformServices::instance().setUrlOpener(std::make_shared<DesktopUrlOpener>());
}
