#include "render/CCSoftwareBatch.h"

#include <SDL.h>

NS_CC_BEGIN

namespace {

bool samePosition(const ccV2F_C4B_T2F& a, const ccV2F_C4B_T2F& b) {
    return a.vertices.x == b.vertices.x && a.vertices.y == b.vertices.y;
}

bool sameVertex(const ccV2F_C4B_T2F& a, const ccV2F_C4B_T2F& b) {
    return samePosition(a, b) && a.texCoords.u == b.texCoords.u && a.texCoords.v == b.texCoords.v &&
           a.colors.r == b.colors.r && a.colors.g == b.colors.g && a.colors.b == b.colors.b &&
           a.colors.a == b.colors.a;
}

// True when the two textured triangles at t cover the corners of an
// axis-aligned rectangle in a way SDL's rectangle copy would not draw as given:
// texture coordinates not upright (u following x and v following y), or
// corners that disagree between the two triangles.
bool isMisdrawnRectangle(const ccV2F_C4B_T2F* vertices, const int* t) {
    const ccV2F_C4B_T2F* corners[4];
    int cornerCount = 0;
    for (int i = 0; i < 6; ++i) {
        const ccV2F_C4B_T2F& v = vertices[t[i]];
        int found = -1;
        for (int c = 0; c < cornerCount; ++c) {
            if (samePosition(*corners[c], v)) {
                found = c;
                break;
            }
        }
        if (found >= 0) {
            if (!sameVertex(*corners[found], v)) {
                return true;
            }
        } else if (cornerCount == 4) {
            return false;
        } else {
            corners[cornerCount++] = &v;
        }
    }
    if (cornerCount != 4) {
        return false;
    }
    // Four distinct points on two x and two y values are a rectangle's corners.
    const float x0 = corners[0]->vertices.x, y0 = corners[0]->vertices.y;
    int onX0 = 0, onY0 = 0;
    for (const ccV2F_C4B_T2F* c : corners) {
        onX0 += c->vertices.x == x0;
        onY0 += c->vertices.y == y0;
    }
    if (onX0 != 2 || onY0 != 2) {
        return false;
    }
    for (const ccV2F_C4B_T2F* a : corners) {
        for (const ccV2F_C4B_T2F* b : corners) {
            if (a->vertices.x == b->vertices.x && a->texCoords.u != b->texCoords.u) {
                return true;
            }
            if (a->vertices.y == b->vertices.y && a->texCoords.v != b->texCoords.v) {
                return true;
            }
        }
    }
    return false;
}

int drawRun(SDL_Renderer* renderer, SDL_Texture* texture, const ccV2F_C4B_T2F* vertices, const int* indices,
            int indexCount, int vertexCount) {
    if (indexCount <= 0) {
        return 0;
    }
    const int stride = (int)sizeof(ccV2F_C4B_T2F);
    SDL_RenderGeometryRaw(renderer, texture, &vertices->vertices.x, stride,
                          reinterpret_cast<const SDL_Color*>(&vertices->colors), stride,
                          texture ? &vertices->texCoords.u : NULL, texture ? stride : 0, vertexCount, indices,
                          indexCount, (int)sizeof(int));
    return 1;
}

} // namespace

int drawSoftwareBatch(SDL_Renderer* renderer, SDL_Texture* texture, const ccV2F_C4B_T2F* vertices,
                      int vertexCount, const int* indices, int indexCount) {
    if (!texture) {
        return drawRun(renderer, NULL, vertices, indices, indexCount, vertexCount);
    }
    int calls = 0;
    int runStart = 0;
    int i = 0;
    while (i + 6 <= indexCount) {
        if (!isMisdrawnRectangle(vertices, indices + i)) {
            i += 3;
            continue;
        }
        calls += drawRun(renderer, texture, vertices, indices + runStart, i - runStart, vertexCount);
        for (int t = i; t < i + 6; t += 3) {
            calls += drawRun(renderer, texture, vertices, indices + t, 3, vertexCount);
        }
        i += 6;
        runStart = i;
    }
    calls += drawRun(renderer, texture, vertices, indices + runStart, indexCount - runStart, vertexCount);
    return calls;
}

NS_CC_END
