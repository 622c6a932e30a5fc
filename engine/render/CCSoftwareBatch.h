// Drawing batches of triangles on SDL's software renderer, which works pixel by
// pixel on the CPU, so that it draws what the nodes ask for at a fraction of the
// cost of handing it the triangles as they are:
// - SDL draws two triangles that make an axis-aligned rectangle as a rectangle
//   copy, but takes the texture region as upright, so a rectangle whose texture
//   coordinates are turned a quarter (a frame stored rotated in a sprite sheet)
//   would come out sideways: such a pair is drawn one triangle at a time;
// - a textured triangle costs SDL a test of every pixel of its bounding box and a
//   division per pixel, so evenly coloured triangles that are not upright
//   rectangles (a turned image, a polygon) are drawn straight into the frame's
//   pixels, span by span; where that cannot be done (drawing into a render
//   target, an unusual blend) a long thin turned quad (a line, a spoke) is cut
//   into short pieces along its length before SDL draws it;
// - an upright image (a background, a tile, a label, a dimming 9-slice far larger
//   than the screen) is drawn straight into the frame, only where it shows, its
//   texels filtered where it is drawn smaller, as GL does; drawn scaled or tinted,
//   it is scaled and tinted once into a copy that is kept while it is drawn so
//   every frame (made in the first frame an image comes on screen, else once it
//   is drawn the same two frames running);
// - a blended rectangle of one colour (a dimming layer, a bar) is blended
//   straight into the frame's pixels.
#ifndef ONETAP_ENGINE_RENDER_CCSOFTWAREBATCH_H
#define ONETAP_ENGINE_RENDER_CCSOFTWAREBATCH_H

#include "base/ccTypes.h"
#include "render/CCSoftwareImage.h"
#include "render/CCSoftwareTriangle.h"

#include <memory>

#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_FRect;
struct SDL_Rect;

NS_CC_BEGIN

class CCSoftwareBatch {
public:
    /** frame: the surface the renderer draws the frame into, NULL when not known. */
    CCSoftwareBatch(SDL_Renderer* renderer, SDL_Surface* frame);
    ~CCSoftwareBatch();
    CCSoftwareBatch(const CCSoftwareBatch&) = delete;
    CCSoftwareBatch& operator=(const CCSoftwareBatch&) = delete;

    /**
     * Draws indexCount / 3 triangles (positions in target pixels, y down) with the texture's (or the
     * renderer's) current blend mode. Returns the number of SDL draw calls made.
     */
    int draw(SDL_Texture* texture, const ccV2F_C4B_T2F* vertices, const int* indices, int indexCount);
    /** Drops the scaled copies that were not drawn in the frame now ending. */
    void endFrame();
    /** Drops what is kept for a texture about to be destroyed. */
    void forgetTexture(SDL_Texture* texture);

private:
    struct ScaledCopy {
        SDL_Texture* source;
        CCUprightImage image;                    // moved to land on the copy's pixels
        int w, h;                                // pixels the image covers within the clip
        std::unique_ptr<unsigned char[]> pixels; // RGBA, w * 4 bytes a row; NULL until drawn at
                                                 // this size, place within a pixel and tint two
                                                 // frames running (or first drawn so)
        unsigned int lastFrame;
    };

    /** Appends one triangle to the run handed to SDL_RenderGeometry as it is. */
    void addToRun(const ccV2F_C4B_T2F& a, const ccV2F_C4B_T2F& b, const ccV2F_C4B_T2F& c);
    /** Draws and empties the run; 1 when it held anything. */
    int drawRun(SDL_Texture* texture);
    /** Appends a long thin parallelogram (corners a, b, c, b + c - a) in short pieces. */
    void addInPieces(const ccV2F_C4B_T2F& a, const ccV2F_C4B_T2F& b, const ccV2F_C4B_T2F& c,
                     const ccV2F_C4B_T2F& d);
    /**
     * Draws an upright, evenly coloured rectangle straight into the frame, from its kept copy when
     * there is one; false when it must go to SDL.
     */
    bool drawUpright(SDL_Texture* texture, const ccV2F_C4B_T2F* const corners[4], int* calls);
    /**
     * The kept scaled and tinted copy of image, whose top-left pixel goes to (*x, *y); NULL when
     * it must be drawn from the texels (what is drawn is noted, and a copy made when it comes
     * again the next frame).
     */
    const ScaledCopy* scaledCopyFor(SDL_Texture* texture, const CCUprightImage& image, int* x, int* y);
    /**
     * An upright rectangle that reaches out of the frame cut down to the whole texels that show
     * (SDL scales all of it into a scratch image first otherwise): the texels and where they go,
     * an empty source when nothing shows. False when it shows whole or cannot be cut so.
     */
    bool cropToFrame(SDL_Texture* texture, const ccV2F_C4B_T2F* const corners[4], SDL_Rect* source,
                     SDL_FRect* destination);
    ScaledCopy* findScaledCopy(SDL_Texture* source, const CCUprightImage& image);
    /** True when source has been drawn scaled or tinted in this frame or the last. */
    bool hasScaledCopyEntry(SDL_Texture* source) const;
    /** Fills entry's pixels with its image; false when that would pass the budget. */
    bool makeScaledCopy(ScaledCopy* entry);

    /**
     * True when the batch's triangles can be drawn straight into the frame (drawing to the screen,
     * blend mode none or blend, the texture's pixels at hand); found out once per batch.
     */
    bool prepareDirect(SDL_Texture* texture);
    /** Draws what SDL still holds and counts the batch's one draw call, before drawing straight. */
    void beginDirect(SDL_Texture* texture, int* calls);
    CCPixelRows framePixels() const;
    /** Draws an evenly coloured triangle straight into the frame; false when it must go to SDL. */
    bool drawDirect(SDL_Texture* texture, const ccV2F_C4B_T2F& a, const ccV2F_C4B_T2F& b,
                    const ccV2F_C4B_T2F& c, int* calls);
    /** Both triangles at t, evenly coloured together, straight into the frame, or neither. */
    bool drawDirectPair(SDL_Texture* texture, const ccV2F_C4B_T2F* vertices, const int* t, int* calls);
    /** The frame's pixels within the renderer's clip. */
    CCPixelClip frameClip() const;

    /** True when a blended fill can go straight into the frame's pixels. */
    bool canBlendFill() const;
    /** Blends an evenly coloured axis-aligned rectangle into the frame, as SDL would but faster. */
    void blendFill(const ccV2F_C4B_T2F* const corners[4]);

    SDL_Renderer* m_renderer;
    SDL_Surface* m_frame;
    std::vector<ccV2F_C4B_T2F> m_run; // three vertices per triangle
    std::vector<ScaledCopy> m_scaled;
    enum DirectState { DirectUnknown, DirectNo, DirectYes };
    DirectState m_direct;        // whether the batch being drawn goes straight into the frame
    bool m_directBlend;          // ... blended (else replacing what is below)
    bool m_directCounted;        // ... counted as a draw call already
    CCPixelClip m_directClip;    // ... within these pixels
    CCPixelRows m_texturePixels; // ... from these texels
    unsigned int m_frameNumber;
};

NS_CC_END

#endif
