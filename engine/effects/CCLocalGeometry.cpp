/*
 * Transforms node-space vertices by the current model transform on the CPU and hands them, with
 * their indices, to the current render device. Quad arrays are first expanded into six indices
 * each, and float colours are converted to bytes.
 */
#include "effects/CCLocalGeometry.h"

#include <algorithm>

#include "nodes/CCTransformStack.h"
#include "render/CCRenderDevice.h"

NS_CC_BEGIN

void ccDrawLocalTriangles(CCTexture2D* texture, const ccV2F_C4B_T2F* vertices, int vertexCount,
                          const int* indices, int indexCount, const ccBlendFunc& blend) {
    CCRenderDevice* device = CCRenderDevice::current();
    // Nothing is drawn without a device or with an empty array. The vertices are copied before
    // transforming, so the caller's array stays in node space.
    if (!device || vertexCount <= 0 || indexCount <= 0) {
        return;
    }
    const CCAffineTransform& t = ccCurrentModelTransform();
    std::vector<ccV2F_C4B_T2F> world(vertices, vertices + vertexCount);
    for (ccV2F_C4B_T2F& v : world) {
        float x = v.vertices.x;
        float y = v.vertices.y;
        v.vertices.x = t.a * x + t.c * y + t.tx;
        v.vertices.y = t.b * x + t.d * y + t.ty;
    }
    device->drawTriangles(texture, world.data(), vertexCount, indices, indexCount, blend);
}

void ccDrawLocalQuads(CCTexture2D* texture, const ccV2F_C4B_T2F_Quad* quads, int quadCount,
                      const ccBlendFunc& blend) {
    if (quadCount <= 0) {
        return;
    }
    // Quad corners are stored bl, br, tl, tr: triangles (bl, br, tl) and (br, tr, tl).
    static const int kCorners[6] = {0, 1, 2, 1, 3, 2};
    std::vector<int> indices(static_cast<size_t>(quadCount) * 6);
    for (int q = 0; q < quadCount; ++q) {
        for (int k = 0; k < 6; ++k) {
            // Quad 1 gives the indices 4, 5, 6, 5, 7, 6.
            indices[static_cast<size_t>(q) * 6 + k] = q * 4 + kCorners[k];
        }
    }
    ccDrawLocalTriangles(texture, reinterpret_cast<const ccV2F_C4B_T2F*>(quads), quadCount * 4,
                         indices.data(), quadCount * 6, blend);
}

ccColor4B ccColor4BFromFloat(const ccColor4F& color) {
    // Example: 0.5 gives 127.5, truncated to 127; 1.2 is clamped to 1 and gives 255.
    auto byteOf = [](float v) { return static_cast<GLubyte>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return ccc4(byteOf(color.r), byteOf(color.g), byteOf(color.b), byteOf(color.a));
}

NS_CC_END
