// Submits triangles given in node space: each vertex goes through the current model transform
// (nodes/CCTransformStack.h) and the lot is drawn on the current render device, if any.
#ifndef ONETAP_ENGINE_EFFECTS_CCLOCALGEOMETRY_H
#define ONETAP_ENGINE_EFFECTS_CCLOCALGEOMETRY_H

#include <vector>

#include "base/ccTypes.h"

NS_CC_BEGIN

class CCTexture2D;

/** Draws indexed triangles of node-space vertices; does nothing without a device or vertices. */
void ccDrawLocalTriangles(CCTexture2D* texture, const ccV2F_C4B_T2F* vertices, int vertexCount,
                          const int* indices, int indexCount, const ccBlendFunc& blend);

/** Draws quads (bl, br, tl, tr each) as two triangles apiece. */
void ccDrawLocalQuads(CCTexture2D* texture, const ccV2F_C4B_T2F_Quad* quads, int quadCount,
                      const ccBlendFunc& blend);

/** Colour bytes of a float colour: each channel clamped to 0..1, times 255, truncated. */
ccColor4B ccColor4BFromFloat(const ccColor4F& color);

NS_CC_END

#endif
