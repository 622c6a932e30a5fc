// Drawing a batch of triangles on SDL's software renderer. SDL draws two
// triangles that make an axis-aligned rectangle as a rectangle copy, but it
// takes the texture region as upright and so draws a rectangle whose texture
// coordinates are turned a quarter (a frame stored rotated in a sprite sheet)
// sideways. drawSoftwareBatch hands SDL only triangles it draws right.
#ifndef ONETAP_ENGINE_RENDER_CCSOFTWAREBATCH_H
#define ONETAP_ENGINE_RENDER_CCSOFTWAREBATCH_H

#include "base/ccTypes.h"

struct SDL_Renderer;
struct SDL_Texture;

NS_CC_BEGIN

/**
 * Draws indexCount / 3 triangles of vertexCount vertices (positions in target pixels, y down) with the
 * renderer's current blend state. Triangles go to SDL_RenderGeometry in runs;
 * a textured pair that makes an axis-aligned rectangle but is not an upright,
 * evenly coloured copy of a texture region draws one triangle per call, which
 * keeps SDL from turning it into a rectangle copy. Returns the number of SDL
 * draw calls made.
 */
int drawSoftwareBatch(SDL_Renderer* renderer, SDL_Texture* texture, const ccV2F_C4B_T2F* vertices,
                      int vertexCount, const int* indices, int indexCount);

NS_CC_END

#endif
