// The game's window on the desktop: portrait, fitted to the screen, resizable, HiDPI-aware.
#ifndef ONETAP_PLATFORM_DESKTOPWINDOW_H
#define ONETAP_PLATFORM_DESKTOPWINDOW_H

namespace cocos2d {
class CCSDLRenderDevice;
}

/** A window size in window units. */
struct WindowSize {
    int width;
    int height;
};

/** What the game's window needs, for the line that says there is none: names the headless runner. */
extern const char* const g_needsDesktopSession;

/**
 * True when the environment names somewhere for the game's window: DISPLAY or WAYLAND_DISPLAY (an empty
 * value counts as none), or a video driver asked for on purpose with SDL_VIDEODRIVER (the tests'
 * offscreen one). Without any, SDL would fall back on a driver that shows nothing.
 */
bool desktopDisplayNamed();

/**
 * The 640x960 portrait frame, scaled down (never up) so that it takes at most 90 % of the usable
 * display height and width, keeping its aspect.
 */
WindowSize fitPortraitWindow(int usableWidth, int usableHeight);

/**
 * Opens the game's window with the GL attributes of the game's view, sized by fitPortraitWindow for the
 * primary display's usable area. NULL (logged) when no window can be opened, or when SDL reached no
 * display and fell back on a driver that shows nothing (unless SDL_VIDEODRIVER asked for it).
 */
cocos2d::CCSDLRenderDevice* openGameWindow(const char* title);

/** The frame of a headless view unless one is asked for: 640 x 960. */
WindowSize defaultOffscreenSize();

/** A hidden offscreen view of that many pixels for tests and the autoplay runner; NULL (logged) on failure.
 */
cocos2d::CCSDLRenderDevice* openOffscreenView(const WindowSize& size = defaultOffscreenSize());

#endif
