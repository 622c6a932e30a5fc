#include "render/CCSoftwareTriangle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

NS_CC_BEGIN

namespace {

struct Corner {
    double x, y, u, v; // position in pixels, texture point in texels
};

// Where the side from p to q (p above q) crosses the row whose centres lie at y. Both triangles
// that share a side call this with its ends in the same order, so they agree to the last bit.
double sideX(const Corner& p, const Corner& q, double y) {
    return q.y == p.y ? p.x : p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
}

uint32_t load(const unsigned char* p) {
    uint32_t value;
    std::memcpy(&value, p, 4);
    return value;
}

void store(unsigned char* p, uint32_t value) {
    std::memcpy(p, &value, 4);
}

// Source over: rgb = src * a + dst * (1 - a), alpha = a + dst * (1 - a). source carries 255 in its
// alpha byte; the channels go two at a time in the halves of a 32-bit word (R and B, G and A, in
// whichever halves the byte order puts them).
uint32_t blendOver(uint32_t source, uint32_t below, uint32_t a) {
    const uint32_t keep = 255 - a;
    uint32_t even = (below & 0x00FF00FFu) * keep + (source & 0x00FF00FFu) * a + 0x00800080u;
    uint32_t odd = ((below >> 8) & 0x00FF00FFu) * keep + ((source >> 8) & 0x00FF00FFu) * a + 0x00800080u;
    even = ((even + ((even >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    odd = (odd + ((odd >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return even | odd;
}

} // namespace

void ccDrawTriangleInto(const CCPixelRows& target, const CCPixelClip& clip, const CCPixelRows* texture,
                        const ccV2F_C4B_T2F& a, const ccV2F_C4B_T2F& b, const ccV2F_C4B_T2F& c, bool blend) {
    // Without a texture the colour is drawn as a one-texel white image tinted by it.
    unsigned char white[4] = {255, 255, 255, 255};
    const CCPixelRows plain = {white, 1, 1, 4};
    const CCPixelRows& image = texture ? *texture : plain;
    if (image.w <= 0 || image.h <= 0) {
        return;
    }
    const ccV2F_C4B_T2F* source[3] = {&a, &b, &c};
    Corner p[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = {source[i]->vertices.x, source[i]->vertices.y,
                texture ? (double)source[i]->texCoords.u * image.w : 0.0,
                texture ? (double)source[i]->texCoords.v * image.h : 0.0};
    }
    std::sort(p, p + 3,
              [](const Corner& l, const Corner& r) { return l.y < r.y || (l.y == r.y && l.x < r.x); });
    const double area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (std::fabs(area) < 1e-9) {
        return;
    }
    // The texture point is a plane over the triangle: its steps along x and y.
    const double dudx =
        ((p[1].u - p[0].u) * (p[2].y - p[0].y) - (p[2].u - p[0].u) * (p[1].y - p[0].y)) / area;
    const double dvdx =
        ((p[1].v - p[0].v) * (p[2].y - p[0].y) - (p[2].v - p[0].v) * (p[1].y - p[0].y)) / area;
    const double dudy =
        ((p[2].u - p[0].u) * (p[1].x - p[0].x) - (p[1].u - p[0].u) * (p[2].x - p[0].x)) / area;
    const double dvdy =
        ((p[2].v - p[0].v) * (p[1].x - p[0].x) - (p[1].v - p[0].v) * (p[2].x - p[0].x)) / area;
    // Texels the triangle maps to: a pixel centre near a side never reaches past them (into a
    // neighbour in a sheet).
    const double uLow = std::min({p[0].u, p[1].u, p[2].u}), uHigh = std::max({p[0].u, p[1].u, p[2].u});
    const double vLow = std::min({p[0].v, p[1].v, p[2].v}), vHigh = std::max({p[0].v, p[1].v, p[2].v});
    const int uMin = std::max(0, std::min(image.w - 1, (int)std::floor(uLow)));
    const int vMin = std::max(0, std::min(image.h - 1, (int)std::floor(vLow)));
    const int uMax = std::max(uMin, std::min(image.w - 1, (int)std::ceil(uHigh) - 1));
    const int vMax = std::max(vMin, std::min(image.h - 1, (int)std::ceil(vHigh) - 1));

    const ccColor4B tint = a.colors;
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    const unsigned char opaqueBytes[4] = {0, 0, 0, 255};
    const uint32_t alphaByte = load(opaqueBytes);
    const int32_t stepU = (int32_t)std::lround(dudx * 65536.0), stepV = (int32_t)std::lround(dvdx * 65536.0);
    // Kept in locals: the pixels written could alias the structs as far as the compiler knows.
    const unsigned char* const texels = image.pixels;
    const size_t texelPitch = (size_t)image.pitch;

    const int top = std::max(clip.y0, std::max(0, (int)std::ceil(p[0].y - 0.5)));
    const int bottom = std::min(clip.y1, std::min(target.h, (int)std::ceil(p[2].y - 0.5)));
    const int clipLeft = std::max(clip.x0, 0), clipRight = std::min(clip.x1, target.w);
    for (int y = top; y < bottom; ++y) {
        const double centreY = y + 0.5;
        const double onLong = sideX(p[0], p[2], centreY);
        const double onShort = centreY < p[1].y ? sideX(p[0], p[1], centreY) : sideX(p[1], p[2], centreY);
        const int x0 = std::max(clipLeft, (int)std::ceil(std::min(onLong, onShort) - 0.5));
        const int x1 = std::min(clipRight, (int)std::ceil(std::max(onLong, onShort) - 0.5));
        if (x0 >= x1) {
            continue;
        }
        const double u = p[0].u + dudx * (x0 + 0.5 - p[0].x) + dudy * (centreY - p[0].y);
        const double v = p[0].v + dvdx * (x0 + 0.5 - p[0].x) + dvdy * (centreY - p[0].y);
        int32_t fixedU = (int32_t)std::floor(u * 65536.0), fixedV = (int32_t)std::floor(v * 65536.0);
        unsigned char* out = target.pixels + (size_t)y * target.pitch + (size_t)x0 * 4;
        for (int x = x0; x < x1; ++x, out += 4, fixedU += stepU, fixedV += stepV) {
            const int tu = std::min(uMax, std::max(uMin, fixedU >> 16));
            const int tv = std::min(vMax, std::max(vMin, fixedV >> 16));
            const unsigned char* texel = texels + (size_t)tv * texelPitch + (size_t)tu * 4;
            uint32_t colour = load(texel);
            uint32_t alpha = texel[3];
            if (tinted) {
                unsigned char bytes[4] = {
                    (unsigned char)(texel[0] * tint.r / 255), (unsigned char)(texel[1] * tint.g / 255),
                    (unsigned char)(texel[2] * tint.b / 255), (unsigned char)(texel[3] * tint.a / 255)};
                colour = load(bytes);
                alpha = bytes[3];
            }
            if (!blend) {
                store(out, colour);
            } else if (alpha == 255) {
                store(out, colour | alphaByte);
            } else if (alpha != 0) {
                store(out, blendOver(colour | alphaByte, load(out), alpha));
            }
        }
    }
}

NS_CC_END
