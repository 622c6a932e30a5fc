#include "render/CCSoftwareTriangle.h"

#include "render/CCSoftwarePixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

NS_CC_BEGIN

namespace {

using namespace software_pixels;

// Pixels drawn at a time across a turned image (see below).
const int kColumnWidth = 32;

struct Corner {
    double x, y, u, v; // position in pixels, texture point in texels
};

// Where the side from p to q (p above q) crosses the row whose centres lie at y. Both triangles
// that share a side call this with its ends in the same order, so they agree to the last bit.
double sideX(const Corner& p, const Corner& q, double y) {
    return q.y == p.y ? p.x : p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
}

// The texels a triangle reads, and the whole texels it maps to.
struct Texels {
    const unsigned char* pixels;
    size_t pitch;
    int uMin, uMax, vMin, vMax;

    // A texture point (16.16 fixed point) lies on one of the texels.
    bool holds(int64_t u, int64_t v) const {
        return (u >> 16) >= uMin && (u >> 16) <= uMax && (v >> 16) >= vMin && (v >> 16) <= vMax;
    }
};

// A row of pixels from x on and the texture point (16.16 fixed point) at the first one's centre.
struct Span {
    unsigned char* out;
    int x, count;
    int32_t u, v, stepU, stepV;
};

template <bool Clamped, bool Tinted, bool Blend>
void drawSpan(const Span& span, const Texels& texels, const ccColor4B& tint) {
    const uint32_t opaque = alphaByte();
    // Kept in locals: the pixels written could alias the structs as far as the compiler knows.
    const unsigned char* const pixels = texels.pixels;
    const size_t pitch = texels.pitch;
    const int uMin = texels.uMin, uMax = texels.uMax, vMin = texels.vMin, vMax = texels.vMax;
    int32_t u = span.u, v = span.v;
    const int32_t stepU = span.stepU, stepV = span.stepV;
    unsigned char* out = span.out;
    for (int i = 0; i < span.count; ++i, out += 4, u += stepU, v += stepV) {
        int tu = u >> 16, tv = v >> 16;
        if (Clamped) {
            tu = std::min(uMax, std::max(uMin, tu));
            tv = std::min(vMax, std::max(vMin, tv));
        }
        putTexel<Tinted, Blend>(out, pixels + (size_t)tv * pitch + (size_t)tu * 4, tint, opaque);
    }
}

template <bool Clamped>
void drawSpanWith(const Span& span, const Texels& texels, const ccColor4B& tint, bool tinted, bool blend) {
    if (tinted) {
        blend ? drawSpan<Clamped, true, true>(span, texels, tint)
              : drawSpan<Clamped, true, false>(span, texels, tint);
    } else {
        blend ? drawSpan<Clamped, false, true>(span, texels, tint)
              : drawSpan<Clamped, false, false>(span, texels, tint);
    }
}

// The texture point moves in a straight line: when both ends of the span fall within the texels,
// every point between does, and no pixel needs clamping.
void drawClampedAsNeeded(const Span& span, const Texels& texels, const ccColor4B& tint, bool tinted,
                         bool blend) {
    const int64_t lastU = (int64_t)span.u + (int64_t)span.stepU * (span.count - 1);
    const int64_t lastV = (int64_t)span.v + (int64_t)span.stepV * (span.count - 1);
    if (texels.holds(span.u, span.v) && texels.holds(lastU, lastV)) {
        drawSpanWith<false>(span, texels, tint, tinted, blend);
    } else {
        drawSpanWith<true>(span, texels, tint, tinted, blend);
    }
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
    const int32_t stepU = (int32_t)std::lround(dudx * 65536.0), stepV = (int32_t)std::lround(dvdx * 65536.0);
    Texels texels = {image.pixels, (size_t)image.pitch, uMin, uMax, vMin, vMax};

    const int top = std::max(clip.y0, std::max(0, (int)std::ceil(p[0].y - 0.5)));
    const int bottom = std::min(clip.y1, std::min(target.h, (int)std::ceil(p[2].y - 0.5)));
    const int clipLeft = std::max(clip.x0, 0), clipRight = std::min(clip.x1, target.w);
    thread_local std::vector<Span> spans;
    spans.clear();
    int left = clipRight, right = clipLeft;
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
        spans.push_back({target.pixels + (size_t)y * target.pitch + (size_t)x0 * 4, x0, x1 - x0,
                         (int32_t)std::floor(u * 65536.0), (int32_t)std::floor(v * 65536.0), stepU, stepV});
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    // A turned image's rows walk across the texture's rows, touching another texel row every pixel
    // or so: drawn a column of pixels at a time, the texels one row reads are still at hand for the
    // next.
    const int column = stepV != 0 && right - left > 2 * kColumnWidth ? kColumnWidth : right - left;
    for (int from = left; from < right; from += column) {
        for (const Span& whole : spans) {
            const int start = std::max(from, whole.x), end = std::min(from + column, whole.x + whole.count);
            if (start < end) {
                const int skip = start - whole.x;
                drawClampedAsNeeded({whole.out + (size_t)skip * 4, start, end - start, whole.u + stepU * skip,
                                     whole.v + stepV * skip, stepU, stepV},
                                    texels, tint, tinted, blend);
            }
        }
    }
}

NS_CC_END
