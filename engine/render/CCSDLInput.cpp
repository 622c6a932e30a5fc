// SDL input for the SDL device: mouse and finger events become the GL view's touches, mapped from the
// window through the picture's place in it; window size changes move that place; the wheel, the list
// keys and the answering keys (Escape, Enter) go to the navigation dispatcher.
#include "render/CCSDLRenderDevice.h"

#include "platform/CCEGLView.h"
#include "touch/CCNavigationDispatcher.h"

#include <SDL.h>

NS_CC_BEGIN

// ------------------------------------------------------------------------------------------------ input

namespace {

/** The navigation key of an SDL key, or false for any other key. */
bool navigationKeyOf(SDL_Keycode sym, CCNavigationKey& key) {
    switch (sym) {
    case SDLK_PAGEUP:
        key = kCCNavigationKeyPageUp;
        return true;
    case SDLK_PAGEDOWN:
        key = kCCNavigationKeyPageDown;
        return true;
    case SDLK_UP:
        key = kCCNavigationKeyUp;
        return true;
    case SDLK_DOWN:
        key = kCCNavigationKeyDown;
        return true;
    case SDLK_LEFT:
        key = kCCNavigationKeyLeft;
        return true;
    case SDLK_RIGHT:
        key = kCCNavigationKeyRight;
        return true;
    case SDLK_HOME:
        key = kCCNavigationKeyHome;
        return true;
    case SDLK_END:
        key = kCCNavigationKeyEnd;
        return true;
    case SDLK_ESCAPE:
        key = kCCNavigationKeyCancel;
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        key = kCCNavigationKeyConfirm;
        return true;
    default:
        return false;
    }
}

} // namespace

int CCSDLRenderDevice::fingerTouchId(long long fingerId, bool create) {
    std::map<long long, int>::iterator found = m_fingerIds.find(fingerId);
    if (found != m_fingerIds.end()) {
        return found->second;
    }
    if (!create) {
        return -1;
    }
    int id = m_nextFingerTouchId++;
    m_fingerIds[fingerId] = id;
    return id;
}

void CCSDLRenderDevice::cancelAllTouches(CCEGLView* view) {
    std::vector<int> ids;
    if (m_mouseDown) {
        ids.push_back(0);
        m_mouseDown = false;
    }
    for (std::map<long long, int>::iterator it = m_fingerIds.begin(); it != m_fingerIds.end(); ++it) {
        ids.push_back(it->second);
    }
    m_fingerIds.clear();
    m_nextFingerTouchId = 1;
    if (ids.empty()) {
        return;
    }
    // NOTE: the positions of cancelled touches are not used by the dispatcher; their last place is unknown.
    std::vector<float> xs(ids.size(), 0.0f), ys(ids.size(), 0.0f);
    view->handleTouchesCancel((int)ids.size(), ids.data(), xs.data(), ys.data());
}

bool CCSDLRenderDevice::pollEvents() {
    SDL_Event event;
    bool running = true;
    while (SDL_PollEvent(&event)) {
        if (!handleEvent(event)) {
            running = false;
        }
    }
    return running;
}

int CCSDLRenderDevice::keyCodeFromName(const std::string& name) {
    return name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str());
}

bool CCSDLRenderDevice::queueKeyPress(int keyCode) {
    SDL_Event event;
    SDL_zero(event);
    event.key.keysym.sym = keyCode;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(keyCode);
    if (SDL_Window* focus = SDL_GetKeyboardFocus()) {
        event.key.windowID = SDL_GetWindowID(focus);
    }
    const Uint32 types[] = {SDL_KEYDOWN, SDL_KEYUP};
    for (const Uint32 type : types) {
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.timestamp = SDL_GetTicks();
        if (SDL_PushEvent(&event) != 1) {
            CCLOG("input: the key %s was not queued: %s", SDL_GetKeyName(keyCode), SDL_GetError());
            return false;
        }
    }
    return true;
}

bool CCSDLRenderDevice::toFramePixels(float& x, float& y) const {
    return windowPointToFrame(m_picture, m_frameW, m_frameH, x, y);
}

bool CCSDLRenderDevice::handleEvent(const SDL_Event& event) {
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    // Window units -> window pixels (they differ on HiDPI screens). A headless device's window is in
    // pixels already.
    const bool shown = m_window && !m_headless;
    float toPixelsX = 1, toPixelsY = 1;
    if (shown) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_window, &ww, &wh);
        if (ww > 0 && wh > 0) {
            toPixelsX = (float)m_windowW / ww;
            toPixelsY = (float)m_windowH / wh;
        }
    }
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        if (shown && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                      event.window.event == SDL_WINDOWEVENT_EXPOSED)) {
            // The frame and the view keep their size: only the picture's place in the window moves.
            int w = 0, h = 0;
            drawableSize(w, h);
            windowResized(w, h);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && view) {
            cancelAllTouches(view);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID || !view) {
            break; // fingers arrive as finger events
        }
        int id = 0;
        float x, y;
        if (event.type == SDL_MOUSEMOTION) {
            if (!m_mouseDown) {
                break;
            }
            x = event.motion.x * toPixelsX;
            y = event.motion.y * toPixelsY;
            toFramePixels(x, y);
            view->handleTouchesMove(1, &id, &x, &y);
        } else {
            if (event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            x = event.button.x * toPixelsX;
            y = event.button.y * toPixelsY;
            const bool onPicture = toFramePixels(x, y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                if (!m_mouseDown && onPicture) { // a press on a bar does nothing
                    m_mouseDown = true;
                    view->handleTouchesBegin(1, &id, &x, &y);
                }
            } else if (m_mouseDown) {
                m_mouseDown = false;
                view->handleTouchesEnd(1, &id, &x, &y);
            }
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || !view) {
            break; // the mouse is handled as the mouse
        }
        float x = event.tfinger.x * m_windowW;
        float y = event.tfinger.y * m_windowH;
        const bool onPicture = toFramePixels(x, y);
        if (event.type == SDL_FINGERDOWN && !onPicture) {
            break; // a finger put down on a bar does nothing
        }
        int id = fingerTouchId((long long)event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (id < 0) {
            break;
        }
        if (event.type == SDL_FINGERDOWN) {
            view->handleTouchesBegin(1, &id, &x, &y);
        } else if (event.type == SDL_FINGERMOTION) {
            view->handleTouchesMove(1, &id, &x, &y);
        } else {
            m_fingerIds.erase((long long)event.tfinger.fingerId);
            view->handleTouchesEnd(1, &id, &x, &y);
        }
        if (m_fingerIds.empty()) {
            m_nextFingerTouchId = 1;
        }
        break;
    }
    case SDL_KEYDOWN: {
        CCNavigationKey key;
        if (!navigationKeyOf(event.key.keysym.sym, key)) {
            break;
        }
        // A held list key moves on and on; a held Escape or Enter answers once, not every overlay below.
        const bool answers = key == kCCNavigationKeyCancel || key == kCCNavigationKeyConfirm;
        if (!(event.key.repeat && answers)) {
            CCNavigationDispatcher::sharedDispatcher()->dispatchKey(key);
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        const float steps = (float)event.wheel.y;
        CCNavigationDispatcher::sharedDispatcher()->dispatchWheel(
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
        break;
    }
    default:
        break;
    }
    return true;
}

NS_CC_END
