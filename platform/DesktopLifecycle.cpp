/*
 * Translates SDL window events into the delegate's lifecycle events and delivers them. Focus loss
 * and gain become resign active and become active. Minimize and restore become background and
 * foreground. Hide and show become the view's disappear and appear. Any other window event maps to
 * None, which dispatch ignores.
 */
#include "platform/DesktopLifecycle.h"

#include <SDL.h>

#include "platform/AppController.h"
#include "platform/RootViewController.h"

LifecycleEvent lifecycleEventForWindowEvent(int sdlWindowEventId) {
    switch (sdlWindowEventId) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return LifecycleEvent::WillResignActive;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return LifecycleEvent::DidBecomeActive;
    case SDL_WINDOWEVENT_MINIMIZED:
        return LifecycleEvent::DidEnterBackground;
    case SDL_WINDOWEVENT_RESTORED:
        return LifecycleEvent::WillEnterForeground;
    case SDL_WINDOWEVENT_HIDDEN:
        return LifecycleEvent::ViewWillDisappear;
    case SDL_WINDOWEVENT_SHOWN:
        return LifecycleEvent::ViewWillAppear;
    default:
        return LifecycleEvent::None;
    }
}

void dispatchLifecycleEvent(LifecycleEvent event) {
    AppController* controller = AppController::shared();
    // The root view controller may be absent; view events are then dropped, while the application
    // events still reach the controller.
    RootViewController* viewController = controller->viewController();
    switch (event) {
    case LifecycleEvent::WillResignActive:
        controller->applicationWillResignActive();
        break;
    case LifecycleEvent::DidBecomeActive:
        controller->applicationDidBecomeActive();
        break;
    case LifecycleEvent::DidEnterBackground:
        controller->applicationDidEnterBackground();
        break;
    case LifecycleEvent::WillEnterForeground:
        controller->applicationWillEnterForeground();
        break;
    case LifecycleEvent::ViewWillDisappear:
        if (viewController)
            viewController->viewWillDisappear();
        break;
    case LifecycleEvent::ViewWillAppear:
        if (viewController)
            viewController->viewWillAppear();
        break;
    case LifecycleEvent::None:
        break;
    }
}
