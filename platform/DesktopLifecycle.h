// How the desktop window's events reach the application delegate's life-cycle methods.
#ifndef ONETAP_PLATFORM_DESKTOPLIFECYCLE_H
#define ONETAP_PLATFORM_DESKTOPLIFECYCLE_H

/** The life-cycle event a window event stands for. */
enum class LifecycleEvent {
    None,
    WillResignActive,    // focus lost
    DidBecomeActive,     // focus gained
    DidEnterBackground,  // minimised
    WillEnterForeground, // restored
    ViewWillDisappear,   // window hidden
    ViewWillAppear,      // window shown
};

/** The event for an SDL window event id (SDL_WINDOWEVENT_*); None for every other id. */
LifecycleEvent lifecycleEventForWindowEvent(int sdlWindowEventId);

/** Hands the event to AppController (or its root view controller); nothing for None. */
void dispatchLifecycleEvent(LifecycleEvent event);

#endif
