#include "platform/DesktopWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "cocos2d.h"
#include "render/CCSDLRenderDevice.h"

USING_NS_CC;

namespace {

const int s_frameWidth = 640;
const int s_frameHeight = 960;
const double s_screenShare = 0.9; // of the usable display area

// The GL view's attributes where the desktop has them: 16-bit RGB565 colour, 24-bit depth with 8-bit
// stencil, no multisampling, no context shared with another. (The phone's "no preserved back buffer"
// has no desktop counterpart, and multiple touch needs no switch: SDL reports every finger.)
// NOTE: the colour sizes are minimums, so a desktop visual of 8 bits per channel also qualifies.
void setGameViewAttributes() {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
}

bool environmentNames(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// SDL's drivers that show nothing: it falls back on them when no display answers.
bool showsNothing(const char* videoDriver) {
    return videoDriver &&
           (std::strcmp(videoDriver, "offscreen") == 0 || std::strcmp(videoDriver, "dummy") == 0);
}

} // namespace

const char* const g_needsDesktopSession = "onetap needs a desktop session; onetap-autoplay runs headless";

bool desktopDisplayNamed() {
    return environmentNames("DISPLAY") || environmentNames("WAYLAND_DISPLAY") ||
           environmentNames("SDL_VIDEODRIVER");
}

WindowSize fitPortraitWindow(int usableWidth, int usableHeight) {
    double scale = 1.0;
    if (usableWidth > 0 && usableHeight > 0) {
        scale = std::min(
            {1.0, s_screenShare * usableHeight / s_frameHeight, s_screenShare * usableWidth / s_frameWidth});
    }
    WindowSize size;
    size.width = std::max(1, static_cast<int>(s_frameWidth * scale));
    size.height = std::max(1, static_cast<int>(s_frameHeight * scale));
    return size;
}

CCSDLRenderDevice* openGameWindow(const char* title) {
    // Video is started here for the display query; the device keeps its own reference to it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        CCLOG("window: cannot start SDL video: %s", SDL_GetError());
        return NULL;
    }
    // NOTE: a display that is named but does not answer (a stale DISPLAY) leaves SDL on a driver that
    // shows nothing; the game would run unseen. One asked for by SDL_VIDEODRIVER is taken as asked.
    if (showsNothing(SDL_GetCurrentVideoDriver()) && !environmentNames("SDL_VIDEODRIVER")) {
        CCLOG("window: no display could be reached (DISPLAY or WAYLAND_DISPLAY names none that answers); %s",
              g_needsDesktopSession);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return NULL;
    }
    SDL_Rect usable = {0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        CCLOG("window: display size unknown (%s); full-size window", SDL_GetError());
    const WindowSize size = fitPortraitWindow(usable.w, usable.h);
    setGameViewAttributes();
    CCSDLRenderDevice* device = CCSDLRenderDevice::createWindow(size.width, size.height, title);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!device)
        CCLOG("window: no game window could be opened");
    return device;
}

WindowSize defaultOffscreenSize() {
    return WindowSize{s_frameWidth, s_frameHeight};
}

CCSDLRenderDevice* openOffscreenView(const WindowSize& size) {
    CCSDLRenderDevice* device = CCSDLRenderDevice::createHeadless(size.width, size.height);
    if (!device)
        CCLOG("window: no offscreen view could be opened");
    return device;
}
