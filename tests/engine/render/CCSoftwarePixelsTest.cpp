// Four pixels blended at once come out exactly as each blended on its own, for every alpha.
#include "render/CCSoftwarePixels.h"

#include <gtest/gtest.h>

USING_NS_CC;
using namespace cocos2d::software_pixels;

namespace {

uint32_t word(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    const unsigned char bytes[4] = {r, g, b, a};
    return load(bytes);
}

} // namespace

TEST(CCSoftwarePixelsTest, FourPixelsBlendAsEachOnItsOwn) {
    const uint32_t opaque = alphaByte();
    const uint32_t colours[] = {word(255, 255, 255, 255), word(0, 0, 0, 0), word(200, 100, 50, 255),
                                word(1, 254, 128, 7), word(90, 0, 255, 200)};
    for (uint32_t below : colours) {
        for (uint32_t colour : colours) {
            for (int a = 0; a < 256; a += 4) {
                // Four alphas in a row (a to a + 3) over four different pixels.
                uint32_t texels[4], pixels[4], expected[4];
                for (int k = 0; k < 4; ++k) {
                    const uint32_t under = colours[(k + a / 4) % 5] ^ (k == 0 ? 0 : below);
                    texels[k] = (colour & ~opaque) | word(0, 0, 0, (unsigned char)(a + k));
                    pixels[k] = under;
                    expected[k] = blendOver(colour | opaque, under, (uint32_t)(a + k));
                }
                unsigned char out[16];
                std::memcpy(out, pixels, sizeof out);
                blendFourOver(out, texels, opaque);
                for (int k = 0; k < 4; ++k) {
                    ASSERT_EQ(expected[k], load(out + k * 4)) << "alpha " << a + k << " pixel " << k;
                }
            }
        }
    }
}
