// The SDL2 drawing device: a window (GPU renderer) or a headless target (SDL's
// software renderer by default, or a named renderer such as "opengl" on SDL's
// "offscreen" video driver). It batches the nodes' triangles into
// SDL_RenderGeometry calls and turns SDL input into the GL view's touches.
//
// The frame keeps the size it had at launch for the whole run. A window of any
// other size shows the frame scaled uniformly into the largest rectangle of the
// frame's shape that fits, centred, with black bars (CCWindowPicture.h).
#ifndef ONETAP_ENGINE_RENDER_CCSDLRENDERDEVICE_H
#define ONETAP_ENGINE_RENDER_CCSDLRENDERDEVICE_H

#include "render/CCRenderDevice.h"
#include "render/CCWindowPicture.h"

#include <map>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
union SDL_Event;

NS_CC_BEGIN

class CCEGLView;
class CCSoftwareBatch;

class CCSDLRenderDevice : public CCRenderDevice {
public:
    /**
     * Opens a resizable, HiDPI-aware window of frameW x frameH (window units)
     * with a GPU renderer. The frame size is the drawable size in pixels
     * (getFrameWidth/Height). NULL on failure, logged.
     */
    static CCSDLRenderDevice* createWindow(int frameW, int frameH, const char* title);
    /**
     * A device without a display: SDL's software renderer drawing into a surface
     * of its own, so no GL library is loaded. A renderer named by the
     * SDL_RENDER_DRIVER hint or environment variable ("opengl", ...) draws
     * instead, on a hidden window of SDL's offscreen video driver, falling back
     * to software. On the software renderer, premultiplied textures and colours
     * are turned back to straight alpha so the standard blend modes draw what GL
     * draws; a blend pair without an exact mode is logged once and drawn with
     * the nearest one. Logs which renderer it uses.
     */
    static CCSDLRenderDevice* createHeadless(int frameW, int frameH);
    virtual ~CCSDLRenderDevice();

    // ---- CCRenderDevice
    virtual void beginFrame(const ccColor4B& clearColor);
    virtual void endFrame();
    virtual void setViewport(float vpX, float vpY, float scaleX, float scaleY);
    virtual void drawTriangles(CCTexture2D* tex, const ccV2F_C4B_T2F* vertices, int vertexCount,
                               const int* indices, int indexCount, const ccBlendFunc& blend);
    virtual void flush();
    virtual void beginRenderTarget(CCTexture2D* target);
    virtual void endRenderTarget();
    virtual void clearTarget(const ccColor4B& color);
    virtual bool readRenderTarget(CCTexture2D* target, std::vector<unsigned char>& rgba);
    virtual int getMaxTextureSide() const;

    /**
     * Reads the last finished frame: RGBA rows, top row first, getFrameWidth() x
     * getFrameHeight(). The frame is kept until the next beginFrame().
     */
    bool readPixels(std::vector<unsigned char>& rgba);
    /**
     * Reads what the window shows of the last finished frame: RGBA rows, top row
     * first, getWindowWidth() x getWindowHeight(), bars included.
     */
    bool readWindowPixels(std::vector<unsigned char>& rgba);

    /**
     * Resizes the window to w x h window units. A headless device has no window
     * to show: its window is only that size in pixels, which readWindowPixels()
     * and the input take from here on.
     */
    void resizeWindow(int w, int h);

    /**
     * Handles pending SDL events: mouse (touch id 0, moves only while a button is
     * held) and finger events become CCEGLView touches in frame pixels (y down),
     * through the picture's place in the window; a press that begins on a bar is
     * dropped. A resize only moves the picture: the view's frame stays as it is.
     * Returns false once SDL_QUIT arrives.
     */
    bool pollEvents();
    /** Handles one event as pollEvents() does; false for SDL_QUIT. */
    bool handleEvent(const SDL_Event& event);
    /**
     * The SDL key code of an SDL key name ("Escape", "Return", "Keypad Enter", "A", ...; any case), or 0
     * for a name SDL does not know. Needs no device.
     */
    static int keyCodeFromName(const std::string& name);
    /**
     * Queues a press and a release of the key (an SDL key code) as the keyboard does, so the next
     * pollEvents() hands them on as a window's own keys. False, logged, when SDL does not take them.
     */
    static bool queueKeyPress(int keyCode);

    int getFrameWidth() const { return m_frameW; }
    int getFrameHeight() const { return m_frameH; }
    /** The window's size in pixels (drawable pixels on a HiDPI screen). */
    int getWindowWidth() const { return m_windowW; }
    int getWindowHeight() const { return m_windowH; }
    /** Where the frame is shown in the window, window pixels, y down. */
    const WindowPictureRect& getPictureRect() const { return m_picture; }
    bool isHeadless() const { return m_headless; }
    /** "opengl", "software", ... as SDL names the renderer. */
    const std::string& getRendererName() const { return m_rendererName; }
    SDL_Renderer* getSDLRenderer() const { return m_renderer; }
    SDL_Window* getSDLWindow() const { return m_window; }
    /** Draw calls (SDL_RenderGeometry) issued since the last beginFrame. */
    int getDrawCallCount() const { return m_drawCalls; }

    /** Frees a texture made by the device with that serial, if the device still
     * exists. */
    static void destroyDeviceTexture(unsigned int deviceSerial, void* handle);

private:
    CCSDLRenderDevice();
    bool initRenderer(bool headless, int frameW, int frameH, const char* title);
    SDL_Texture* textureFor(CCTexture2D* tex);
    int blendModeFor(const ccBlendFunc& blend, SDL_Texture* texture);
    void applyClip();
    void updateFrameSize();
    void drawableSize(int& w, int& h) const;
    void windowResized(int pixelsW, int pixelsH);
    void showFrameInWindow(SDL_Texture* window);
    bool toFramePixels(float& x, float& y) const;
    int fingerTouchId(long long fingerId, bool create);
    void cancelAllTouches(CCEGLView* view);
    void submitHeadlessFrame();

    struct TargetState {
        CCTexture2D* target; // NULL = the screen
        float vpX, vpY, scaleX, scaleY, targetH;
    };

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    SDL_Surface* m_softwareSurface;   // headless software fallback draws here
    CCSoftwareBatch* m_softwareBatch; // how batches reach SDL's software renderer (NULL on others)
    // A headless GL renderer never swaps, so nothing would hand its draws to the
    // GL driver, which then keeps every queued draw alive: endFrame() finishes
    // the frame on the renderer's own context instead.
    void* m_glContext;        // SDL_GLContext of the headless GL renderer, else NULL
    void (*m_glFinish)(void); // glFinish of that context
    std::string m_rendererName;
    bool m_headless;
    bool m_customBlend; // the renderer takes SDL_ComposeCustomBlendMode modes
    unsigned int m_serial;
    int m_frameW, m_frameH;
    int m_windowW, m_windowH;    // window pixels
    WindowPictureRect m_picture; // the frame's place in the window
    // On every renderer but the software one the frame is drawn into this
    // target, which each window frame then shows scaled into m_picture. The
    // software renderer draws straight into its frame surface (the headless
    // window's picture is made from it when read).
    SDL_Texture* m_frameTexture;
    int m_drawCalls;

    // viewport mapping of the current target: pixel = (vpX + x*sx, targetH - (vpY
    // + y*sy))
    float m_vpX, m_vpY, m_scaleX, m_scaleY, m_targetH;
    float m_screenVpX, m_screenVpY, m_screenScaleX, m_screenScaleY;
    std::vector<TargetState> m_targetStack;

    // the batch being collected
    std::vector<ccV2F_C4B_T2F> m_batchVertices; // positions already in target pixels, y down
    std::vector<int> m_batchIndices;
    SDL_Texture* m_batchTexture;
    ccBlendFunc m_batchBlend;
    bool m_batchHasTexture;
    bool m_batchOpaque; // every vertex of the batch has alpha 255

    std::map<unsigned int, int> m_blendModes; // (src << 16 | dst) -> SDL_BlendMode
    std::map<long long, int> m_fingerIds;     // SDL finger id -> touch id (mouse is 0)
    int m_nextFingerTouchId;
    bool m_mouseDown;
};

NS_CC_END

#endif
