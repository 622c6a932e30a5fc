/*
 * Draws cocos2d-style triangle batches through SDL's 2D renderer, either in a window or headless.
 * initRenderer picks a GPU renderer, or else a software renderer on its own surface. It then
 * probes custom blending, makes a frame target texture, registers the device by serial and hooks
 * the view's event poller. Each frame, beginFrame binds and clears the frame target. drawTriangles
 * maps design coordinates to target pixels and adds them to one batch while texture and blend stay
 * the same, and flush turns the blend pair into an SDL mode and issues the batch. endFrame scales
 * the frame into the window and presents it, or finishes GL work when headless. beginRenderTarget
 * and endRenderTarget push and pop saved transforms on m_targetStack, and the read methods copy
 * pixels back with SDL_RenderReadPixels.
 */
#include "render/CCSDLRenderDevice.h"

#include "base/ccMacros.h"
#include "platform/CCEGLView.h"
#include "render/CCSoftwareBatch.h"
#include "render/CCTexture2D.h"

#include <SDL.h>

#include <algorithm>
#include <map>

NS_CC_BEGIN

namespace {

// Only ever incremented, so each device gets its own serial; textures keep their device handles
// under it and s_liveDevices is keyed by it.
unsigned int s_nextDeviceSerial = 1;
// Lets the event-poller lambda and the static destroyDeviceTexture reach a device by serial
// without holding a pointer; entries are added near the end of a successful initRenderer and
// erased in the destructor.
std::map<unsigned int, CCSDLRenderDevice*> s_liveDevices; // serial -> device, while its renderer exists

// Factors outside this list fall back to ONE.
SDL_BlendFactor sdlFactor(GLenum factor) {
    switch (factor) {
    case GL_ZERO:
        return SDL_BLENDFACTOR_ZERO;
    case GL_ONE:
        return SDL_BLENDFACTOR_ONE;
    case GL_SRC_COLOR:
        return SDL_BLENDFACTOR_SRC_COLOR;
    case GL_ONE_MINUS_SRC_COLOR:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case GL_SRC_ALPHA:
        return SDL_BLENDFACTOR_SRC_ALPHA;
    case GL_ONE_MINUS_SRC_ALPHA:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case GL_DST_ALPHA:
        return SDL_BLENDFACTOR_DST_ALPHA;
    case GL_ONE_MINUS_DST_ALPHA:
        return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case GL_DST_COLOR:
        return SDL_BLENDFACTOR_DST_COLOR;
    case GL_ONE_MINUS_DST_COLOR:
        return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    default:
        return SDL_BLENDFACTOR_ONE;
    }
}

// The standard SDL mode closest to a blend pair, for renderers without custom
// blend modes.
SDL_BlendMode nearestStandardMode(const ccBlendFunc& blend) {
    // Worked cases: (ONE, ZERO) replaces the destination and gives NONE; any pair with dst ONE,
    // such as (SRC_ALPHA, ONE), is additive and gives ADD; both modulate forms give MOD;
    // everything else, including (ONE, ONE_MINUS_SRC_ALPHA), gives BLEND.
    if (blend.dst == GL_ZERO && blend.src == GL_ONE) {
        return SDL_BLENDMODE_NONE;
    }
    if (blend.dst == GL_ONE) {
        return SDL_BLENDMODE_ADD;
    }
    if ((blend.src == GL_DST_COLOR && blend.dst == GL_ZERO) ||
        (blend.src == GL_ZERO && blend.dst == GL_SRC_COLOR)) {
        return SDL_BLENDMODE_MOD;
    }
    return SDL_BLENDMODE_BLEND;
}

// True when the standard mode draws the pair exactly, given straight-alpha
// textures and vertex colours (see drawTriangles).
bool standardModeIsExact(const ccBlendFunc& blend) {
    // ONE counts as a source term here because textureFor and drawTriangles turn premultiplied
    // pixels and colours back to straight alpha when only the standard modes exist, so the
    // standard multiply by source alpha reproduces a GL_ONE source.
    bool sourceTerm = blend.src == GL_ONE || blend.src == GL_SRC_ALPHA;
    if (sourceTerm && (blend.dst == GL_ONE_MINUS_SRC_ALPHA || blend.dst == GL_ONE)) {
        return true;
    }
    return (blend.src == GL_ONE && blend.dst == GL_ZERO) ||
           (blend.src == GL_DST_COLOR && blend.dst == GL_ZERO) ||
           (blend.src == GL_ZERO && blend.dst == GL_SRC_COLOR);
}

// Source-over blending, which an opaque source turns into a plain copy.
bool isSourceOver(const ccBlendFunc& blend) {
    // flush uses this together with the batch's and texture's opaque flags to switch to
    // SDL_BLENDMODE_NONE.
    return (blend.src == GL_ONE || blend.src == GL_SRC_ALPHA) && blend.dst == GL_ONE_MINUS_SRC_ALPHA;
}

// Tag of device textures whose pixels are all opaque (SDL texture user data).
char s_opaqueTextureTag;

// count is in pixels and only every fourth byte, the alpha, is read; a count of zero gives true.
bool allOpaque(const unsigned char* rgba, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (rgba[i * 4 + 3] != 255) {
            return false;
        }
    }
    return true;
}

// Straight alpha from count premultiplied pixels, for renderers that multiply
// by alpha themselves; true when every pixel is opaque.
bool unpremultiplyRow(const unsigned char* rgba, unsigned char* out, int count) {
    // Worked example: premultiplied (64, 32, 0, 128) gives r = (64*255 + 64) / 128 = 128 and g =
    // (32*255 + 64) / 128 = 64, rounded to nearest. Alpha 0 is copied as it is, which avoids a
    // division by zero. The clamp catches colours larger than their alpha.
    bool opaque = true;
    for (int i = 0; i < count; ++i, rgba += 4, out += 4) {
        const unsigned int a = rgba[3];
        out[3] = (unsigned char)a;
        if (a == 255 || a == 0) {
            out[0] = rgba[0];
            out[1] = rgba[1];
            out[2] = rgba[2];
        } else {
            for (int c = 0; c < 3; ++c) {
                unsigned int v = (rgba[c] * 255u + a / 2) / a;
                out[c] = (unsigned char)(v > 255 ? 255 : v);
            }
        }
        opaque = opaque && a == 255;
    }
    return opaque;
}

// Only src and dst are compared; the batch breaks when either differs.
bool sameBlend(const ccBlendFunc& a, const ccBlendFunc& b) {
    return a.src == b.src && a.dst == b.dst;
}

// Keeps SDL's video subsystem up while any device lives.
bool initVideo(bool headless) {
    // When video is already up, InitSubSystem only raises SDL's reference count, so each device's
    // SDL_QuitSubSystem in the destructor stays balanced. The offscreen driver hint is set only on
    // the first start, at override priority so it replaces any setting from the environment.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        CCLOG("render: cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    return true;
}

} // namespace

// ------------------------------------------------------------------------------------------------

CCSDLRenderDevice::CCSDLRenderDevice()
    : m_window(NULL), m_renderer(NULL), m_softwareSurface(NULL), m_softwareBatch(NULL), m_glContext(NULL),
      m_glFinish(NULL), m_headless(false), m_customBlend(false), m_serial(s_nextDeviceSerial++), m_frameW(0),
      m_frameH(0), m_windowW(0), m_windowH(0), m_picture{0, 0, 0, 0}, m_frameTexture(NULL), m_drawCalls(0),
      m_vpX(0), m_vpY(0), m_scaleX(1), m_scaleY(1), m_targetH(0), m_screenVpX(0), m_screenVpY(0),
      m_screenScaleX(1), m_screenScaleY(1), m_batchTexture(NULL), m_batchBlend(kCCBlendFuncDisable),
      m_batchHasTexture(false), m_batchOpaque(true), m_nextFingerTouchId(1), m_mouseDown(false) {}

// The caller owns the returned device; on any init failure the half-built device is deleted and
// NULL comes back.
CCSDLRenderDevice* CCSDLRenderDevice::createWindow(int frameW, int frameH, const char* title) {
    CCSDLRenderDevice* device = new CCSDLRenderDevice();
    if (!device->initRenderer(false, frameW, frameH, title)) {
        delete device;
        return NULL;
    }
    return device;
}

// Same as createWindow but headless, with a fixed title for a window that is at most hidden.
CCSDLRenderDevice* CCSDLRenderDevice::createHeadless(int frameW, int frameH) {
    CCSDLRenderDevice* device = new CCSDLRenderDevice();
    if (!device->initRenderer(true, frameW, frameH, "onetap")) {
        delete device;
        return NULL;
    }
    return device;
}

// Order matters here: sizes are checked before SDL starts, and each failure path after initVideo
// releases what it made and quits video itself, because the destructor quits video only when a
// renderer exists.
bool CCSDLRenderDevice::initRenderer(bool headless, int frameW, int frameH, const char* title) {
    if (frameW <= 0 || frameH <= 0) {
        CCLOG("render: bad frame size %dx%d", frameW, frameH);
        return false;
    }
    m_headless = headless;
    if (!initVideo(headless)) {
        return false;
    }
    // A headless device draws in software unless a renderer is asked for by
    // name: without a window nothing of the GL stack gets loaded.
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // Worked cases: headless with the hint unset, empty or "software" makes no window; headless
    // with a hint such as "opengl" makes a hidden window so that renderer can be created.
    bool wantsWindow = !headless || (wanted && *wanted && SDL_strcasecmp(wanted, "software") != 0);
    if (wantsWindow) {
        Uint32 flags = headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        m_window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    frameW, frameH, flags);
        if (m_window) {
            m_renderer =
                SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            if (!m_renderer) {
                CCLOG("render: no GPU renderer (%s)", SDL_GetError());
            }
        } else {
            CCLOG("render: cannot open a window: %s", SDL_GetError());
        }
    }
    if (!m_renderer) {
        // A visible device with no window fails. A headless device, or a window without a GPU
        // renderer, falls back to software drawing.
        if (!headless && !m_window) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        // NOTE: the software fallback draws into a surface of its own, so it needs
        // no window framebuffer.
        m_softwareSurface = SDL_CreateRGBSurfaceWithFormat(0, frameW, frameH, 32, SDL_PIXELFORMAT_RGBA32);
        m_renderer = m_softwareSurface ? SDL_CreateSoftwareRenderer(m_softwareSurface) : NULL;
        if (!m_renderer) {
            CCLOG("render: no renderer at all: %s", SDL_GetError());
            if (m_softwareSurface) {
                SDL_FreeSurface(m_softwareSurface);
                m_softwareSurface = NULL;
            }
            if (m_window) {
                SDL_DestroyWindow(m_window);
                m_window = NULL;
            }
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(m_renderer, &info);
    // Kept for the "software" check below, the GL check and the log messages.
    m_rendererName = info.name ? info.name : "";
    if (m_rendererName == "software") {
        // The software batch replaces SDL_RenderGeometryRaw in flush and reads texels, which is
        // why textureFor gives it streaming textures.
        m_softwareBatch = new CCSoftwareBatch(m_renderer, m_softwareSurface);
    }
    // The prefix test matches every renderer name starting with "opengl", such as "opengles2".
    if (headless && !m_softwareSurface && m_rendererName.compare(0, 6, "opengl") == 0) {
        // SDL's GL renderers leave their context current once made.
        m_glContext = SDL_GL_GetCurrentContext();
        // Context and glFinish are cleared together, so submitHeadlessFrame skips its work unless
        // both were found.
        m_glFinish = reinterpret_cast<void (*)(void)>(SDL_GL_GetProcAddress("glFinish"));
        if (!m_glContext || !m_glFinish) {
            CCLOG("render: cannot reach the headless GL context (%s); memory may grow per frame",
                  SDL_GetError());
            m_glContext = NULL;
            m_glFinish = NULL;
        }
    }
    // Registered only once a renderer exists, so the event poller and destroyDeviceTexture never
    // see a device without one.
    s_liveDevices[m_serial] = this;

    // Probe custom blending once: some renderers (software) only take the
    // standard modes.
    SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // The probe uses the draw blend mode and then resets it to NONE, so it leaves no state behind;
    // the result decides straightening in textureFor and drawTriangles and custom modes in
    // blendModeFor.
    m_customBlend = SDL_SetRenderDrawBlendMode(m_renderer, premultiplied) == 0;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);

    // The frame size comes from the renderer output or the window's pixel size, which with
    // ALLOW_HIGHDPI can differ from the frameW and frameH requested. The window starts at the
    // frame size.
    updateFrameSize();
    m_targetH = (float)m_frameH;
    m_windowW = m_frameW;
    m_windowH = m_frameH;
    m_picture = windowPictureRect(m_frameW, m_frameH, m_windowW, m_windowH);
    // The software path draws straight into its surface and gets no frame texture. Otherwise every
    // frame is drawn into m_frameTexture and later copied into the window.
    if (!m_softwareBatch) {
        m_frameTexture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                           m_frameW, m_frameH);
        if (m_frameTexture) {
            // Linear filtering smooths the frame when a resized window scales it. Blend NONE makes
            // the copy replace the window's pixels.
            SDL_SetTextureScaleMode(m_frameTexture, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(m_frameTexture, SDL_BLENDMODE_NONE);
            // Black until the first frame, should the window be shown before it.
            SDL_SetRenderTarget(m_renderer, m_frameTexture);
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
            SDL_RenderClear(m_renderer);
            SDL_SetRenderTarget(m_renderer, NULL);
        } else {
            CCLOG("render: no frame target (%s): a resized window shows the frame unscaled in its corner",
                  SDL_GetError());
        }
    }

    // The view's frame is the drawable size, and the view pumps this device's events.
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize((float)m_frameW, (float)m_frameH);
    unsigned int serial = m_serial;
    // The lambda captures the serial rather than this. Once the device is destroyed, the lookup
    // fails and the poller returns true without touching it.
    view->setEventPoller([serial]() {
        std::map<unsigned int, CCSDLRenderDevice*>::iterator device = s_liveDevices.find(serial);
        return device == s_liveDevices.end() || device->second->pollEvents();
    });
    CCLOG("render: %s device, renderer \"%s\", frame %dx%d%s", headless ? "headless" : "window",
          m_rendererName.c_str(), m_frameW, m_frameH, m_customBlend ? "" : ", standard blend modes only");
    return true;
}

// Returns 0 when there is no renderer, the query fails or there is no limit. Otherwise it returns
// the shorter side, for example 8192 for a 16384x8192 limit.
int CCSDLRenderDevice::getMaxTextureSide() const {
    SDL_RendererInfo info;
    if (!m_renderer || SDL_GetRendererInfo(m_renderer, &info) != 0)
        return 0;
    // NOTE: SDL reports 0 for a renderer without a limit (software).
    if (info.max_texture_width <= 0 || info.max_texture_height <= 0)
        return 0;
    return std::min(info.max_texture_width, info.max_texture_height);
}

// Unregistering first makes later destroyDeviceTexture calls for this serial do nothing. The
// software batch goes before the renderer, and the surface and window are freed after it.
CCSDLRenderDevice::~CCSDLRenderDevice() {
    if (CCRenderDevice::current() == this) {
        CCRenderDevice::setCurrent(NULL);
    }
    s_liveDevices.erase(m_serial);
    delete m_softwareBatch;
    if (m_renderer) {
        SDL_DestroyRenderer(m_renderer); // frees every texture made on it
        if (m_softwareSurface) {
            SDL_FreeSurface(m_softwareSurface);
        }
        if (m_window) {
            SDL_DestroyWindow(m_window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Handles are destroyed only while their device is live, since destroying the renderer already
// freed them. The software batch forgets the texture first so it keeps no pointer to it.
void CCSDLRenderDevice::destroyDeviceTexture(unsigned int deviceSerial, void* handle) {
    std::map<unsigned int, CCSDLRenderDevice*>::iterator device = s_liveDevices.find(deviceSerial);
    if (handle && device != s_liveDevices.end()) {
        if (device->second->m_softwareBatch) {
            device->second->m_softwareBatch->forgetTexture(static_cast<SDL_Texture*>(handle));
        }
        SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
    }
}

// Falls back to the window's pixel size when a target is bound, the query fails or the size is not
// positive. A device without a window then gets 0x0.
void CCSDLRenderDevice::drawableSize(int& w, int& h) const {
    w = h = 0;
    // NOTE: with a target set, SDL gives the target's size as the output size.
    if (SDL_GetRenderTarget(m_renderer) || SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 ||
        h <= 0) {
        if (m_window) {
            SDL_GetWindowSizeInPixels(m_window, &w, &h);
        }
    }
}

void CCSDLRenderDevice::updateFrameSize() {
    drawableSize(m_frameW, m_frameH);
}

// ------------------------------------------------------------------------------------------------
// frame

void CCSDLRenderDevice::beginFrame(const ccColor4B& clearColor) {
    // Pending vertices are drawn to the target they were made for before anything changes.
    // Unbalanced render targets are popped so the frame starts on the frame texture, or on the
    // renderer's own output when there is none.
    flush();
    while (!m_targetStack.empty()) {
        CCLOG("render: a render texture was begun and never ended");
        endRenderTarget();
    }
    SDL_SetRenderTarget(m_renderer, m_frameTexture);
    m_drawCalls = 0;
    m_targetH = (float)m_frameH;
    clearTarget(clearColor);
}

// The batch is flushed before the software batch ends its frame, so no pending triangles are left
// out.
void CCSDLRenderDevice::endFrame() {
    flush();
    if (m_softwareBatch) {
        m_softwareBatch->endFrame();
    }
    // NOTE: a headless device never presents: the frame stays where it was drawn
    // for readPixels(), and readWindowPixels() makes the window's picture from it.
    if (!m_headless) {
        // Without a frame texture the renderer already drew into the window's output, so
        // presenting is enough.
        if (m_frameTexture) {
            showFrameInWindow(NULL);
        }
        SDL_RenderPresent(m_renderer);
        return;
    }
    submitHeadlessFrame();
}

// A NULL window means the window's own buffer; a texture is the headless window picture. The black
// clear leaves black bars around m_picture. The render target is left on the window, and callers
// rebind and reapply the clip afterwards.
void CCSDLRenderDevice::showFrameInWindow(SDL_Texture* window) {
    flush();
    SDL_SetRenderTarget(m_renderer, window);
    SDL_RenderSetViewport(m_renderer, NULL);
    SDL_RenderSetClipRect(m_renderer, NULL);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    const SDL_Rect picture = {m_picture.x, m_picture.y, m_picture.w, m_picture.h};
    SDL_RenderCopy(m_renderer, m_frameTexture, NULL, &picture);
}

// A visible window applies its size through SDL, and the resulting window event reaches
// windowResized. Headless or windowless devices apply the size at once.
void CCSDLRenderDevice::resizeWindow(int w, int h) {
    if (w <= 0 || h <= 0) {
        CCLOG("render: bad window size %dx%d", w, h);
        return;
    }
    if (m_window && !m_headless) {
        SDL_SetWindowSize(m_window, w, h); // the size change comes back as a window event
        return;
    }
    windowResized(w, h);
}

// Non-positive sizes are ignored, so m_windowW and m_windowH stay positive.
void CCSDLRenderDevice::windowResized(int pixelsW, int pixelsH) {
    if (pixelsW <= 0 || pixelsH <= 0) {
        return;
    }
    m_windowW = pixelsW;
    m_windowH = pixelsH;
    m_picture = windowPictureRect(m_frameW, m_frameH, m_windowW, m_windowH);
    // Without a frame texture the frame was drawn straight into the window, so it sits unscaled at
    // the origin.
    if (!m_headless && !m_frameTexture) {
        m_picture = WindowPictureRect{0, 0, m_frameW, m_frameH}; // drawn straight into the window's corner
    }
    // The last frame is shown again in the new shape at once: while a full-window overlay holds the
    // game no new frame comes to redraw the window.
    if (!m_headless && m_frameTexture && m_targetStack.empty()) {
        // Skipped while a render target is bound, since switching targets here would drop it.
        showFrameInWindow(NULL);
        SDL_RenderPresent(m_renderer);
        // showFrameInWindow left the window bound and the clip cleared, so both are restored for
        // the next draws.
        SDL_SetRenderTarget(m_renderer, m_frameTexture);
        applyClip();
    }
}

// Only headless GL devices captured in initRenderer get here with m_glFinish set.
void CCSDLRenderDevice::submitHeadlessFrame() {
    if (!m_glFinish) {
        return;
    }
    // Without a swap nothing submits the frame's draws to the GL driver: Mesa
    // keeps queueing them and grows by every draw. Finishing the frame here
    // also keeps the driver from piling up frames it has not drawn yet.
    SDL_RenderFlush(m_renderer);
    // Something may have made another context current. If making this one current fails, the
    // finish is skipped.
    if (SDL_GL_GetCurrentContext() != m_glContext && SDL_GL_MakeCurrent(m_window, m_glContext) != 0) {
        return;
    }
    m_glFinish();
}

// The screen viewport is always remembered. The active transform changes only when no render
// target is bound, because a target draws with an identity transform and endRenderTarget restores
// the saved one. Flushing first keeps the pending batch under the old clip.
void CCSDLRenderDevice::setViewport(float vpX, float vpY, float scaleX, float scaleY) {
    flush();
    m_screenVpX = vpX;
    m_screenVpY = vpY;
    m_screenScaleX = scaleX;
    m_screenScaleY = scaleY;
    if (m_targetStack.empty()) {
        m_vpX = vpX;
        m_vpY = vpY;
        m_scaleX = scaleX;
        m_scaleY = scaleY;
        applyClip();
    }
}

// A bound render target is never clipped.
void CCSDLRenderDevice::applyClip() {
    if (!m_targetStack.empty()) {
        SDL_RenderSetClipRect(m_renderer, NULL);
        return;
    }
    // The design viewport is centred in the frame (setDesignResolutionSize);
    // drawing outside it is cut off as GL's viewport does. A viewport larger than
    // the frame (NoBorder) needs no clip.
    int x = (int)(m_screenVpX + 0.5f);
    // Worked example: frame 960x640, vpX 80.3, vpY -10 gives x = 80 and y = (int)-9.5 = -9, which
    // is clamped to 0, so the clip is {80, 0, 800, 640}. The rectangle assumes the viewport is
    // centred.
    int y = (int)(m_screenVpY + 0.5f);
    if (x <= 0 && y <= 0) {
        SDL_RenderSetClipRect(m_renderer, NULL);
        return;
    }
    x = x < 0 ? 0 : x;
    y = y < 0 ? 0 : y;
    SDL_Rect clip = {x, y, m_frameW - 2 * x, m_frameH - 2 * y};
    SDL_RenderSetClipRect(m_renderer, &clip);
}

// The clip is dropped for the clear so the whole target is cleared, and blend NONE writes the
// colour's alpha exactly. The clip is reapplied afterwards.
void CCSDLRenderDevice::clearTarget(const ccColor4B& color) {
    flush();
    SDL_RenderSetClipRect(m_renderer, NULL);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(m_renderer);
    applyClip();
}

// ------------------------------------------------------------------------------------------------
// drawing

SDL_Texture* CCSDLRenderDevice::textureFor(CCTexture2D* tex) {
    // A render-target texture gets its device texture on first use, at the texture's pixel size.
    // It is cleared to transparent, and the previous target and clip are then restored.
    if (tex->isRenderTarget()) {
        SDL_Texture* target = static_cast<SDL_Texture*>(tex->getDeviceTextureAnyVersion(m_serial));
        if (target) {
            return target;
        }
        target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                   (int)tex->getPixelsWide(), (int)tex->getPixelsHigh());
        if (!target) {
            CCLOG("render: cannot make a %ux%u render target: %s", tex->getPixelsWide(), tex->getPixelsHigh(),
                  SDL_GetError());
            return NULL;
        }
        SDL_SetTextureScaleMode(target, tex->isAntiAlias() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        tex->setDeviceTexture(m_serial, target);
        // A new target starts transparent.
        SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
        SDL_SetRenderTarget(m_renderer, target);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
        SDL_RenderSetClipRect(m_renderer, NULL);
        SDL_RenderClear(m_renderer);
        SDL_SetRenderTarget(m_renderer, previous);
        applyClip();
        return target;
    }
    // Ordinary textures are uploaded once per device serial. NULL comes back when there are no
    // pixels or creation fails, and drawTriangles then drops the draw.
    SDL_Texture* handle = static_cast<SDL_Texture*>(tex->getDeviceTexture(m_serial));
    if (handle) {
        return handle;
    }
    const unsigned char* pixels = tex->getPixelData();
    if (!pixels) {
        return NULL;
    }
    // Premultiplied pixels go back to straight alpha for the standard modes, which
    // multiply by alpha themselves: written straight into a streaming texture. The
    // software batch reads the texels of streaming textures, so it gets only those.
    const bool straighten = !m_customBlend && tex->hasPremultipliedAlpha();
    const bool streaming = straighten || m_softwareBatch;
    const int w = (int)tex->getPixelsWide(), h = (int)tex->getPixelsHigh();
    handle = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32,
                               streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!handle) {
        CCLOG("render: cannot upload a %ux%u texture: %s", tex->getPixelsWide(), tex->getPixelsHigh(),
              SDL_GetError());
        return NULL;
    }
    bool opaque = true;
    void* locked = NULL;
    int pitch = 0;
    // The locked path writes each row at the texture's pitch. If locking fails, a tightly packed
    // straight copy is uploaded instead. The row call comes before "&& opaque" so every row is
    // converted even after a non-opaque one.
    if (straighten && SDL_LockTexture(handle, NULL, &locked, &pitch) == 0) {
        for (int y = 0; y < h; ++y) {
            opaque = unpremultiplyRow(pixels + (size_t)y * w * 4,
                                      static_cast<unsigned char*>(locked) + (size_t)y * pitch, w) &&
                     opaque;
        }
        SDL_UnlockTexture(handle);
    } else if (straighten) {
        std::vector<unsigned char> straight((size_t)w * h * 4);
        opaque = unpremultiplyRow(pixels, straight.data(), w * h);
        SDL_UpdateTexture(handle, NULL, straight.data(), w * 4);
    } else {
        SDL_UpdateTexture(handle, NULL, pixels, w * 4);
        opaque = allOpaque(pixels, (size_t)w * h);
    }
    // flush checks this tag before it turns source-over into a plain copy.
    if (opaque) {
        SDL_SetTextureUserData(handle, &s_opaqueTextureTag);
    }
    SDL_SetTextureScaleMode(handle, tex->isAntiAlias() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    tex->setDeviceTexture(m_serial, handle);
    return handle;
}

// The key puts src in the high 16 bits, for example (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA) gives
// 0x03020303. Each pair is resolved and logged once. A custom mode is tried on the texture or the
// draw state to see whether the renderer accepts it, and a refusal keeps the nearest standard
// mode.
int CCSDLRenderDevice::blendModeFor(const ccBlendFunc& blend, SDL_Texture* texture) {
    unsigned int key = (blend.src << 16) ^ blend.dst;
    std::map<unsigned int, int>::iterator found = m_blendModes.find(key);
    if (found != m_blendModes.end()) {
        return found->second;
    }
    SDL_BlendMode mode = nearestStandardMode(blend);
    if (!m_customBlend && !standardModeIsExact(blend)) {
        CCLOG("render: blend (0x%x, 0x%x) drawn with the nearest mode renderer \"%s\" has", blend.src,
              blend.dst, m_rendererName.c_str());
    }
    if (m_customBlend) {
        SDL_BlendMode custom =
            SDL_ComposeCustomBlendMode(sdlFactor(blend.src), sdlFactor(blend.dst), SDL_BLENDOPERATION_ADD,
                                       sdlFactor(blend.src), sdlFactor(blend.dst), SDL_BLENDOPERATION_ADD);
        int refused = texture ? SDL_SetTextureBlendMode(texture, custom)
                              : SDL_SetRenderDrawBlendMode(m_renderer, custom);
        if (refused == 0) {
            mode = custom;
        } else {
            CCLOG("render: blend (0x%x, 0x%x) refused, using the nearest standard mode", blend.src,
                  blend.dst);
        }
    }
    // The cache does not depend on the texture; flush sets the returned mode on each batch's
    // texture or draw state itself.
    m_blendModes[key] = (int)mode;
    return (int)mode;
}

// Empty or missing input, or a texture that cannot be made, drops the call without touching the
// batch.
void CCSDLRenderDevice::drawTriangles(CCTexture2D* tex, const ccV2F_C4B_T2F* vertices, int vertexCount,
                                      const int* indices, int indexCount, const ccBlendFunc& blend) {
    if (!vertices || vertexCount <= 0 || !indices || indexCount <= 0) {
        return;
    }
    SDL_Texture* texture = NULL;
    if (tex) {
        texture = textureFor(tex);
        if (!texture) {
            return;
        }
    }
    // A change of texture, of textured versus untextured, or of blend pair ends the current batch.
    if (!m_batchIndices.empty() && (texture != m_batchTexture || (texture != NULL) != m_batchHasTexture ||
                                    !sameBlend(blend, m_batchBlend))) {
        flush();
    }
    if (m_batchIndices.empty()) {
        // A fresh batch starts out opaque; each call can only clear the flag.
        m_batchOpaque = true;
    }
    m_batchTexture = texture;
    m_batchHasTexture = texture != NULL;
    m_batchBlend = blend;
    // The standard modes multiply the source by its alpha: colours meant for a
    // premultiplied source (GL_ONE) go back to straight alpha.
    const bool straighten = !m_customBlend && blend.src == GL_ONE && blend.dst != GL_ZERO;
    bool opaque = true;

    int base = (int)m_batchVertices.size();
    m_batchVertices.resize(base + vertexCount);
    ccV2F_C4B_T2F* out = &m_batchVertices[base];
    // Design coordinates are scaled and offset by the active viewport, then flipped because SDL's
    // y runs down. For example, h 640, vpY 0, sy 2 and y 100 give 440.
    const float vpX = m_vpX, vpY = m_vpY, sx = m_scaleX, sy = m_scaleY, h = m_targetH;
    for (int i = 0; i < vertexCount; ++i) {
        out[i].vertices.x = vpX + vertices[i].vertices.x * sx;
        out[i].vertices.y = h - (vpY + vertices[i].vertices.y * sy);
        out[i].colors = vertices[i].colors;
        out[i].texCoords = vertices[i].texCoords;
        const unsigned int a = vertices[i].colors.a;
        opaque = opaque && a == 255;
        if (straighten && a != 255 && a != 0) {
            ccColor4B& c = out[i].colors;
            c.r = (GLubyte)std::min(255u, (c.r * 255u + a / 2) / a);
            c.g = (GLubyte)std::min(255u, (c.g * 255u + a / 2) / a);
            c.b = (GLubyte)std::min(255u, (c.b * 255u + a / 2) / a);
        }
    }
    m_batchOpaque = m_batchOpaque && opaque;
    size_t firstIndex = m_batchIndices.size();
    m_batchIndices.resize(firstIndex + indexCount);
    int* outIndex = &m_batchIndices[firstIndex];
    for (int i = 0; i < indexCount; ++i) {
        int index = indices[i];
        // Indices are local to this call's vertices. A bad index rolls both arrays back to their
        // sizes before the call and drops the whole call.
        if (index < 0 || index >= vertexCount) {
            CCLOG("render: triangle index %d out of range (%d vertices)", index, vertexCount);
            m_batchVertices.resize(base);
            m_batchIndices.resize(firstIndex);
            return;
        }
        // Offset by base so the indices point into the combined vertex array.
        outIndex[i] = base + index;
    }
}

void CCSDLRenderDevice::flush() {
    // No indices means nothing to draw; any stray vertices are dropped.
    if (m_batchIndices.empty()) {
        m_batchVertices.clear();
        return;
    }
    SDL_BlendMode mode = (SDL_BlendMode)blendModeFor(m_batchBlend, m_batchTexture);
    // An opaque source drawn over needs no blending: a plain copy is cheaper.
    if (m_batchOpaque && isSourceOver(m_batchBlend) &&
        (!m_batchTexture || SDL_GetTextureUserData(m_batchTexture) == &s_opaqueTextureTag)) {
        mode = SDL_BLENDMODE_NONE;
    }
    // A textured batch takes its mode from the texture, an untextured one from the draw state.
    if (m_batchTexture) {
        SDL_SetTextureBlendMode(m_batchTexture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, mode);
    }
    const ccV2F_C4B_T2F* v = m_batchVertices.data();
    // The software batch reports how many draws it made. Otherwise SDL reads the interleaved
    // vertices with one stride and reinterprets the four-byte ccColor4B as SDL_Color. Untextured
    // batches pass no texture coordinates.
    if (m_softwareBatch) {
        m_drawCalls +=
            m_softwareBatch->draw(m_batchTexture, v, m_batchIndices.data(), (int)m_batchIndices.size());
    } else {
        const int stride = (int)sizeof(ccV2F_C4B_T2F);
        SDL_RenderGeometryRaw(m_renderer, m_batchTexture, &v->vertices.x, stride,
                              reinterpret_cast<const SDL_Color*>(&v->colors), stride,
                              m_batchTexture ? &v->texCoords.u : NULL, m_batchTexture ? stride : 0,
                              (int)m_batchVertices.size(), m_batchIndices.data(), (int)m_batchIndices.size(),
                              (int)sizeof(int));
        ++m_drawCalls;
    }
    // clear keeps the vectors' capacity for the next batch.
    m_batchVertices.clear();
    m_batchIndices.clear();
}

// ------------------------------------------------------------------------------------------------
// targets

void CCSDLRenderDevice::beginRenderTarget(CCTexture2D* target) {
    // Non-target textures are rejected, so the stack only ever holds render targets.
    if (!target || !target->isRenderTarget()) {
        CCLOG("render: beginRenderTarget needs a render-target texture");
        return;
    }
    flush();
    SDL_Texture* handle = textureFor(target);
    // The entry saves the outside transform. Its target field is then overwritten with the new
    // target, so endRenderTarget can rebind the target below after a pop.
    TargetState saved = {m_targetStack.empty() ? NULL : m_targetStack.back().target,
                         m_vpX,
                         m_vpY,
                         m_scaleX,
                         m_scaleY,
                         m_targetH};
    m_targetStack.push_back(saved);
    // The stack entry remembers what to go back to; the target itself is kept
    // beside it.
    m_targetStack.back().target = target;
    // If no device texture could be made, drawing stays on the previous target, but the identity
    // transform still applies until endRenderTarget.
    if (handle) {
        SDL_SetRenderTarget(m_renderer, handle);
    }
    m_vpX = m_vpY = 0;
    m_scaleX = m_scaleY = 1;
    // The target's own height drives the y flip; no clip is set inside targets.
    m_targetH = (float)target->getPixelsHigh();
    SDL_RenderSetClipRect(m_renderer, NULL);
}

void CCSDLRenderDevice::endRenderTarget() {
    // An unbalanced end is logged and ignored.
    if (m_targetStack.empty()) {
        CCLOG("render: endRenderTarget without beginRenderTarget");
        return;
    }
    flush();
    TargetState saved = m_targetStack.back();
    m_targetStack.pop_back();
    m_vpX = saved.vpX;
    m_vpY = saved.vpY;
    m_scaleX = saved.scaleX;
    m_scaleY = saved.scaleY;
    m_targetH = saved.targetH;
    // With the stack empty this rebinds the frame texture, or the renderer's output when there is
    // none.
    SDL_Texture* previous = m_frameTexture;
    if (!m_targetStack.empty()) {
        previous =
            static_cast<SDL_Texture*>(m_targetStack.back().target->getDeviceTextureAnyVersion(m_serial));
    }
    SDL_SetRenderTarget(m_renderer, previous);
    applyClip();
}

// Pending draws are flushed so they land before the read. The target is bound only for the read,
// and rows come back tightly packed at w*4 bytes.
bool CCSDLRenderDevice::readRenderTarget(CCTexture2D* target, std::vector<unsigned char>& rgba) {
    if (!target || !target->isRenderTarget()) {
        return false;
    }
    flush();
    SDL_Texture* handle = textureFor(target);
    if (!handle) {
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, handle);
    int w = (int)target->getPixelsWide(), h = (int)target->getPixelsHigh();
    rgba.resize((size_t)w * h * 4);
    bool ok = SDL_RenderReadPixels(m_renderer, NULL, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
    SDL_SetRenderTarget(m_renderer, previous);
    applyClip();
    if (!ok) {
        CCLOG("render: cannot read a render target: %s", SDL_GetError());
    }
    return ok;
}

// Reads the frame at frame size, then restores the previous target and the clip.
bool CCSDLRenderDevice::readPixels(std::vector<unsigned char>& rgba) {
    flush();
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, m_frameTexture);
    rgba.resize((size_t)m_frameW * m_frameH * 4);
    bool ok = SDL_RenderReadPixels(m_renderer, NULL, SDL_PIXELFORMAT_RGBA32, rgba.data(), m_frameW * 4) == 0;
    SDL_SetRenderTarget(m_renderer, previous);
    applyClip();
    if (!ok) {
        CCLOG("render: cannot read the frame: %s", SDL_GetError());
    }
    return ok;
}

bool CCSDLRenderDevice::readWindowPixels(std::vector<unsigned char>& rgba) {
    // A window the size of the frame, or no frame texture, reads the frame itself;
    // composeWindowPicture then builds the window picture on the CPU when the sizes differ.
    const bool wholeFrame = m_windowW == m_frameW && m_windowH == m_frameH;
    if (wholeFrame || !m_frameTexture) {
        std::vector<unsigned char> frame;
        if (!readPixels(wholeFrame ? rgba : frame)) {
            return false;
        }
        if (!wholeFrame) {
            composeWindowPicture(frame, m_frameW, m_frameH, m_windowW, m_windowH, rgba);
        }
        return true;
    }
    // The frame target shown as the window shows it: on the window's own buffer, or (headless) on a
    // target of the window's size.
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_Texture* window = NULL;
    // Headless devices draw the picture into a temporary window-sized target, destroyed after the
    // read. A visible window draws into its own buffer, read before any present.
    if (m_headless) {
        window = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, m_windowW,
                                   m_windowH);
        if (!window) {
            CCLOG("render: cannot make a %dx%d window picture: %s", m_windowW, m_windowH, SDL_GetError());
            return false;
        }
    }
    showFrameInWindow(window);
    rgba.resize((size_t)m_windowW * m_windowH * 4);
    bool ok = SDL_RenderReadPixels(m_renderer, NULL, SDL_PIXELFORMAT_RGBA32, rgba.data(), m_windowW * 4) == 0;
    SDL_SetRenderTarget(m_renderer, previous);
    if (window) {
        SDL_DestroyTexture(window);
    }
    applyClip();
    if (!ok) {
        CCLOG("render: cannot read the window: %s", SDL_GetError());
    }
    return ok;
}

NS_CC_END
