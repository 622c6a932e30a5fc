// Pixel arithmetic shared by the software drawers: RGBA pixels (bytes R, G, B, A) read and written
// as 32-bit words, channels worked on two at a time in the halves of a word (R and B, G and A, in
// whichever halves the byte order puts them).
#ifndef ONETAP_ENGINE_RENDER_CCSOFTWAREPIXELS_H
#define ONETAP_ENGINE_RENDER_CCSOFTWAREPIXELS_H

#include "base/ccTypes.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

NS_CC_BEGIN

namespace software_pixels {

inline uint32_t load(const unsigned char* p) {
    uint32_t value;
    std::memcpy(&value, p, 4);
    return value;
}

inline void store(unsigned char* p, uint32_t value) {
    std::memcpy(p, &value, 4);
}

/** The word whose alpha byte is 255 and whose colour bytes are 0. */
inline uint32_t alphaByte() {
    const unsigned char bytes[4] = {0, 0, 0, 255};
    return load(bytes);
}

/** n / 255 rounded down, for n up to 255 * 255, without a division. */
inline uint32_t divide255(uint32_t n) {
    return (n + 1 + (n >> 8)) >> 8;
}

/** Every channel of pixel times factor / 255, rounded. */
inline uint32_t scaleChannels(uint32_t pixel, uint32_t factor) {
    uint32_t even = (pixel & 0x00FF00FFu) * factor + 0x00800080u;
    uint32_t odd = ((pixel >> 8) & 0x00FF00FFu) * factor + 0x00800080u;
    even = ((even + ((even >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    odd = (odd + ((odd >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return even | odd;
}

/**
 * Source over, as SDL's blend mode: rgb = src * a + dst * (1 - a), alpha = a + dst * (1 - a).
 * source carries 255 in its alpha byte.
 */
inline uint32_t blendOver(uint32_t source, uint32_t below, uint32_t a) {
    const uint32_t keep = 255 - a;
    uint32_t even = (below & 0x00FF00FFu) * keep + (source & 0x00FF00FFu) * a + 0x00800080u;
    uint32_t odd = ((below >> 8) & 0x00FF00FFu) * keep + ((source >> 8) & 0x00FF00FFu) * a + 0x00800080u;
    even = ((even + ((even >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    odd = (odd + ((odd >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return even | odd;
}

/**
 * blendOver for four pixels side by side: four texels (straight alpha, as words) each blended over
 * the pixel below it by its own alpha, to the same last bit. opaque: alphaByte().
 */
inline void blendFourOver(unsigned char* out, const uint32_t texels[4], uint32_t opaque) {
#if defined(__SSE2__)
    // Each channel in a 16-bit lane: below * keep + source * a + 128 stays under 65536, and so does
    // adding its own top byte.
    const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
    const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    const __m128i solid = _mm_or_si128(source, _mm_set1_epi32((int)opaque));
    __m128i alpha = _mm_srli_epi32(source, 24); // the alpha byte is the word's top one here
    alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    auto blendTwo = [&](__m128i colour, __m128i under, __m128i a) {
        __m128i sum =
            _mm_add_epi16(_mm_mullo_epi16(colour, a), _mm_mullo_epi16(under, _mm_sub_epi16(full, a)));
        sum = _mm_add_epi16(sum, half);
        return _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
    };
    const __m128i low = blendTwo(_mm_unpacklo_epi8(solid, zero), _mm_unpacklo_epi8(below, zero),
                                 _mm_unpacklo_epi32(alpha, alpha));
    const __m128i high = blendTwo(_mm_unpackhi_epi8(solid, zero), _mm_unpackhi_epi8(below, zero),
                                  _mm_unpackhi_epi32(alpha, alpha));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
#else
    for (int k = 0; k < 4; ++k, out += 4) {
        const unsigned char* texel = reinterpret_cast<const unsigned char*>(&texels[k]);
        store(out, blendOver(texels[k] | opaque, load(out), texel[3]));
    }
#endif
}

/** The same for a source whose colour is already multiplied by its alpha a (held in its alpha byte). */
inline uint32_t blendPremultipliedOver(uint32_t source, uint32_t below, uint32_t a) {
    return source + scaleChannels(below, 255 - a);
}

/**
 * Puts one texel (straight alpha), multiplied by the tint when Tinted, on out: blended source over
 * when Blend, else in place of what is there. opaque: alphaByte().
 */
template <bool Tinted, bool Blend>
inline void putTexel(unsigned char* out, const unsigned char* texel, const ccColor4B& tint, uint32_t opaque) {
    uint32_t colour, alpha;
    if (Tinted) {
        const unsigned char bytes[4] = {
            (unsigned char)divide255(texel[0] * tint.r), (unsigned char)divide255(texel[1] * tint.g),
            (unsigned char)divide255(texel[2] * tint.b), (unsigned char)divide255(texel[3] * tint.a)};
        colour = load(bytes);
        alpha = bytes[3];
    } else {
        colour = load(texel);
        alpha = texel[3];
    }
    if (!Blend) {
        store(out, colour);
    } else if (alpha == 255) {
        store(out, colour | opaque);
    } else if (alpha != 0) {
        store(out, blendOver(colour | opaque, load(out), alpha));
    }
}

} // namespace software_pixels

NS_CC_END

#endif
