// The drawing back end every node draws through: textured, coloured triangles
// in world (design) coordinates. Nodes never talk to SDL; they transform their
// vertices with the current model transform (nodes/CCTransformStack.h) and
// submit them here.
#ifndef ONETAP_ENGINE_RENDER_CCRENDERDEVICE_H
#define ONETAP_ENGINE_RENDER_CCRENDERDEVICE_H

#include "base/ccTypes.h"

#include <vector>

NS_CC_BEGIN

class CCTexture2D;

class CCRenderDevice {
public:
    virtual ~CCRenderDevice() {}

    /** The device drawing now, or NULL when nothing draws (pure logic tests):
     * draw() then does nothing. */
    static CCRenderDevice* current();
    static void setCurrent(CCRenderDevice* device);

    /** Starts a frame on the screen target: clears it with the given colour. */
    virtual void beginFrame(const ccColor4B& clearColor) = 0;
    /** Ends the frame and presents it. */
    virtual void endFrame() = 0;
    /** The longest texture side the device can hold, or 0 when it sets no limit. */
    virtual int getMaxTextureSide() const { return 0; }

    /** Maps design points to target pixels: pixel = (vpX + x * scaleX, vpY + y *
     * scaleY), y up. */
    virtual void setViewport(float vpX, float vpY, float scaleX, float scaleY) = 0;

    /**
     * Draws indexed triangles. Vertex positions are world design coordinates
     * (already transformed), colours are final vertex colours, texture
     * coordinates are 0..1 of tex. tex NULL = solid colour.
     */
    virtual void drawTriangles(CCTexture2D* tex, const ccV2F_C4B_T2F* vertices, int vertexCount,
                               const int* indices, int indexCount, const ccBlendFunc& blend) = 0;

    // ---- render targets (CCRenderTexture). Devices that cannot draw into
    // textures keep the defaults.

    /**
     * Sends the draws batched so far to the current target. Drawing calls may be
     * held back until a change of texture, blend or target, or until the frame
     * ends.
     */
    virtual void flush() {}
    /**
     * Redirects drawing into target (made with CCTexture2D::initAsRenderTarget)
     * until the matching endRenderTarget(): 1 design point = 1 texture pixel,
     * origin at its bottom-left, y up. Nests.
     */
    virtual void beginRenderTarget(CCTexture2D* target) { (void)target; }
    /** Back to the previous target and its viewport mapping. */
    virtual void endRenderTarget() {}
    /** Fills the whole current target (screen or render texture) with a colour.
     */
    virtual void clearTarget(const ccColor4B& color) { (void)color; }
    /** Reads a render-target texture as RGBA rows, top row first; false if the
     * device cannot. */
    virtual bool readRenderTarget(CCTexture2D* target, std::vector<unsigned char>& rgba) {
        (void)target;
        (void)rgba;
        return false;
    }
};

NS_CC_END

#endif
