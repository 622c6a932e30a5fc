#include "render/CCSoftwareImage.h"

#include "render/CCSoftwarePixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

NS_CC_BEGIN

namespace {

using namespace software_pixels;

// Fraction bits of a filter weight along one axis (so four weights of a pixel sum to 1 << 14).
const int kWeightBits = 7;
const uint32_t kWeightOne = 1u << kWeightBits;

// What a pixel reads along one axis: texel first, or first and second blended with weight second
// out of kWeightOne.
struct Sample {
    int first, second;
    uint32_t weight;
};

// The pixels from *from up to *to whose centres lie between the edges a and b, within clip.
void coveredPixels(float a, float b, int clipFrom, int clipTo, int* from, int* to) {
    *from = std::max(clipFrom, (int)std::ceil(std::min(a, b) - 0.5f));
    *to = std::min(clipTo, (int)std::ceil(std::max(a, b) - 0.5f));
}

// Where each pixel from `from` up to `to` reads along one axis: the image spans pixels edge0 to
// edge1 there and texture points t0 to t1, the texture `size` texels.
void sampleAlong(float edge0, float edge1, float t0, float t1, int size, int from, int to, bool smooth,
                 std::vector<Sample>* samples) {
    const int low = std::max(0, std::min(size - 1, (int)std::floor(std::min(t0, t1))));
    const int high = std::max(low, std::min(size - 1, (int)std::ceil(std::max(t0, t1)) - 1));
    const double perPixel = ((double)t1 - t0) / ((double)edge1 - edge0);
    samples->clear();
    for (int p = from; p < to; ++p) {
        const double t = t0 + (p + 0.5 - edge0) * perPixel;
        if (!smooth) {
            const int texel = std::max(low, std::min(high, (int)std::floor(t)));
            samples->push_back({texel, texel, 0});
            continue;
        }
        // Between the centres of the two texels around t.
        const double between = t - 0.5;
        int first = (int)std::floor(between);
        uint32_t weight = (uint32_t)std::lround((between - first) * kWeightOne);
        if (weight == kWeightOne) {
            ++first;
            weight = 0;
        }
        samples->push_back(
            {std::max(low, std::min(high, first)), std::max(low, std::min(high, first + 1)), weight});
    }
}

template <bool Tinted, bool Blend>
void drawNearestRow(unsigned char* out, const unsigned char* row, const Sample* columns, int count,
                    const ccColor4B& tint) {
    const uint32_t opaque = alphaByte();
    for (int i = 0; i < count; ++i, out += 4) {
        putTexel<Tinted, Blend>(out, row + (size_t)columns[i].first * 4, tint, opaque);
    }
}

// The same for an image drawn 1:1: the texels of a row lie side by side. Untinted, runs of opaque
// texels are copied, runs of clear ones skipped and the rest blended four at a time.
template <bool Tinted, bool Blend>
void drawTexelRun(unsigned char* out, const unsigned char* texels, int count, const ccColor4B& tint) {
    const uint32_t opaque = alphaByte();
    if (!Tinted && !Blend) {
        std::memcpy(out, texels, (size_t)count * 4);
        return;
    }
    int i = 0;
    if (!Tinted) {
        for (; i + 4 <= count; i += 4) {
            uint32_t four[4];
            std::memcpy(four, texels + (size_t)i * 4, sizeof four);
            if ((four[0] & four[1] & four[2] & four[3] & opaque) == opaque) {
                std::memcpy(out + (size_t)i * 4, four, sizeof four);
            } else if (((four[0] | four[1] | four[2] | four[3]) & opaque) != 0) {
                blendFourOver(out + (size_t)i * 4, four, opaque);
            }
        }
    }
    for (; i < count; ++i) {
        putTexel<Tinted, Blend>(out + (size_t)i * 4, texels + (size_t)i * 4, tint, opaque);
    }
}

#if defined(__SSE2__)
// The four opaque texels around a pixel's point (t0, t1 above, t2, t3 below) filtered, all four
// channels at once, to the same last bit as the per-channel sums below: across first (the weights of
// the left and right texels in the 16-bit halves of leftRight's words), then down (above and below in
// aboveBelow's). The alpha comes out 255.
inline uint32_t filterOpaque(uint32_t t0, uint32_t t1, uint32_t t2, uint32_t t3, __m128i leftRight,
                             __m128i aboveBelow) {
    const __m128i zero = _mm_setzero_si128();
    // 16-bit lanes, the channels of two texels side by side: each pair of products sums into 32 bits.
    const __m128i top =
        _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128((int)t0), _mm_cvtsi32_si128((int)t1)), zero);
    const __m128i bottom =
        _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128((int)t2), _mm_cvtsi32_si128((int)t3)), zero);
    // Each across sum is at most kWeightOne * 255, so they fit 16-bit lanes: top RGBA, bottom RGBA.
    const __m128i across = _mm_packs_epi32(_mm_madd_epi16(top, leftRight), _mm_madd_epi16(bottom, leftRight));
    __m128i sum = _mm_madd_epi16(_mm_unpacklo_epi16(across, _mm_srli_si128(across, 8)), aboveBelow);
    sum = _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32((int)(kWeightOne * kWeightOne / 2))),
                         2 * kWeightBits);
    sum = _mm_packs_epi32(sum, sum);
    return (uint32_t)_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum));
}

inline __m128i weightPair(uint32_t second) {
    return _mm_set1_epi32((int)((kWeightOne - second) | (second << 16)));
}
#endif

// Blends the four texels around each pixel's point with their colours weighted by their alpha, as
// a GPU filters premultiplied texels, then tints the result and puts it on the pixel.
template <bool Tinted, bool Blend>
void drawSmoothRow(unsigned char* out, const unsigned char* row0, const unsigned char* row1, uint32_t below,
                   const Sample* columns, int count, const ccColor4B& tint) {
    const uint32_t above = kWeightOne - below;
    const uint32_t wholeWeight = kWeightOne * kWeightOne;
    const uint32_t tintColour[3] = {tint.r, tint.g, tint.b};
#if defined(__SSE2__)
    const uint32_t opaque = alphaByte();
    const __m128i aboveBelow = weightPair(below);
#endif
    for (int i = 0; i < count; ++i, out += 4) {
        const Sample& c = columns[i];
#if defined(__SSE2__)
        const uint32_t t0 = load(row0 + (size_t)c.first * 4), t1 = load(row0 + (size_t)c.second * 4);
        const uint32_t t2 = load(row1 + (size_t)c.first * 4), t3 = load(row1 + (size_t)c.second * 4);
        if (!Tinted && (t0 & t1 & t2 & t3 & opaque) == opaque) {
            // All four opaque (most of an image): so is the pixel, drawn the same blended or not.
            store(out, filterOpaque(t0, t1, t2, t3, weightPair(c.weight), aboveBelow));
            continue;
        }
#endif
        const uint32_t right = c.weight, left = kWeightOne - right;
        const unsigned char* texels[4] = {row0 + (size_t)c.first * 4, row0 + (size_t)c.second * 4,
                                          row1 + (size_t)c.first * 4, row1 + (size_t)c.second * 4};
        const uint32_t weights[4] = {left * above, right * above, left * below, right * below};
        if ((texels[0][3] | texels[1][3] | texels[2][3] | texels[3][3]) == 0) {
            // All four clear (around a cut-out shape): so is the pixel.
            if (!Blend) {
                store(out, 0);
            }
            continue;
        }
        uint32_t alpha, premultiplied[3];
        if ((texels[0][3] & texels[1][3] & texels[2][3] & texels[3][3]) == 255) {
            // All four opaque (most of an image): the alpha weights are all 255 and cancel out.
#if defined(__SSE2__)
            const uint32_t filtered = filterOpaque(t0, t1, t2, t3, weightPair(c.weight), aboveBelow);
            unsigned char bytes[4];
            std::memcpy(bytes, &filtered, 4);
            alpha = 255;
            for (int k = 0; k < 3; ++k) {
                premultiplied[k] = bytes[k];
            }
#else
            uint32_t sum[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                sum[0] += weights[k] * texels[k][0];
                sum[1] += weights[k] * texels[k][1];
                sum[2] += weights[k] * texels[k][2];
            }
            alpha = 255;
            for (int k = 0; k < 3; ++k) {
                premultiplied[k] = (sum[k] + wholeWeight / 2) / wholeWeight;
            }
#endif
        } else {
            uint32_t alphaSum = 0, sum[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const uint32_t w = weights[k] * texels[k][3];
                alphaSum += w;
                sum[0] += w * texels[k][0];
                sum[1] += w * texels[k][1];
                sum[2] += w * texels[k][2];
            }
            alpha = (alphaSum + wholeWeight / 2) / wholeWeight;
            for (int k = 0; k < 3; ++k) {
                const uint32_t whole = wholeWeight * 255;
                premultiplied[k] = std::min(alpha, (uint32_t)((sum[k] + whole / 2) / whole));
            }
        }
        if (Tinted) {
            for (int k = 0; k < 3; ++k) {
                premultiplied[k] = divide255(divide255(premultiplied[k] * tintColour[k]) * tint.a);
            }
            alpha = divide255(alpha * tint.a);
        }
        for (uint32_t& channel : premultiplied) {
            channel = std::min(channel, alpha);
        }
        if (Blend) {
            if (alpha == 255) {
                const unsigned char bytes[4] = {(unsigned char)premultiplied[0],
                                                (unsigned char)premultiplied[1],
                                                (unsigned char)premultiplied[2], 255};
                store(out, load(bytes));
            } else if (alpha != 0) {
                const unsigned char bytes[4] = {(unsigned char)premultiplied[0],
                                                (unsigned char)premultiplied[1],
                                                (unsigned char)premultiplied[2], (unsigned char)alpha};
                store(out, blendPremultipliedOver(load(bytes), load(out), alpha));
            }
        } else {
            unsigned char bytes[4] = {0, 0, 0, (unsigned char)alpha};
            for (int k = 0; k < 3 && alpha != 0; ++k) {
                bytes[k] = (unsigned char)((premultiplied[k] * 255 + alpha / 2) / alpha);
            }
            store(out, load(bytes));
        }
    }
}

} // namespace

void ccDrawUprightImageInto(const CCPixelRows& target, const CCPixelClip& clip, const CCPixelRows& texture,
                            const CCUprightImage& image, bool blend) {
    if (texture.w <= 0 || texture.h <= 0 || image.right == image.left || image.bottom == image.top) {
        return;
    }
    int x0, x1, y0, y1;
    coveredPixels(image.left, image.right, std::max(clip.x0, 0), std::min(clip.x1, target.w), &x0, &x1);
    coveredPixels(image.top, image.bottom, std::max(clip.y0, 0), std::min(clip.y1, target.h), &y0, &y1);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    thread_local std::vector<Sample> columns, rows;
    sampleAlong(image.left, image.right, image.u0, image.u1, texture.w, x0, x1, image.smooth, &columns);
    sampleAlong(image.top, image.bottom, image.v0, image.v1, texture.h, y0, y1, image.smooth, &rows);
    const ccColor4B& tint = image.tint;
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    // Drawn 1:1, the pixels of a row read texels side by side.
    bool sideBySide = !image.smooth;
    for (int x = x0 + 1; x < x1 && sideBySide; ++x) {
        sideBySide = columns[x - x0].first == columns[x - x0 - 1].first + 1;
    }
    for (int y = y0; y < y1; ++y) {
        const Sample& r = rows[y - y0];
        unsigned char* out = target.pixels + (size_t)y * target.pitch + (size_t)x0 * 4;
        const unsigned char* row0 = texture.pixels + (size_t)r.first * texture.pitch;
        const unsigned char* row1 = texture.pixels + (size_t)r.second * texture.pitch;
        if (image.smooth && tinted) {
            blend ? drawSmoothRow<true, true>(out, row0, row1, r.weight, columns.data(), x1 - x0, tint)
                  : drawSmoothRow<true, false>(out, row0, row1, r.weight, columns.data(), x1 - x0, tint);
        } else if (image.smooth) {
            blend ? drawSmoothRow<false, true>(out, row0, row1, r.weight, columns.data(), x1 - x0, tint)
                  : drawSmoothRow<false, false>(out, row0, row1, r.weight, columns.data(), x1 - x0, tint);
        } else if (sideBySide) {
            const unsigned char* texels = row0 + (size_t)columns[0].first * 4;
            if (tinted) {
                blend ? drawTexelRun<true, true>(out, texels, x1 - x0, tint)
                      : drawTexelRun<true, false>(out, texels, x1 - x0, tint);
            } else {
                blend ? drawTexelRun<false, true>(out, texels, x1 - x0, tint)
                      : drawTexelRun<false, false>(out, texels, x1 - x0, tint);
            }
        } else if (tinted) {
            blend ? drawNearestRow<true, true>(out, row0, columns.data(), x1 - x0, tint)
                  : drawNearestRow<true, false>(out, row0, columns.data(), x1 - x0, tint);
        } else {
            blend ? drawNearestRow<false, true>(out, row0, columns.data(), x1 - x0, tint)
                  : drawNearestRow<false, false>(out, row0, columns.data(), x1 - x0, tint);
        }
    }
}

NS_CC_END
