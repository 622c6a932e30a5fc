// A filtered upright image gives every pixel the four texels around its point, each channel weighted
// apart from the others, in 1/128ths of a texel along each axis, whether it replaces what is below or
// is blended over it, tinted or not.
#include <gtest/gtest.h>

#include "render/CCSoftwareImage.h"

#include <vector>

USING_NS_CC;

namespace {

const int kTexW = 8, kTexH = 4;

// Opaque texels whose channels each follow a pattern of their own.
std::vector<unsigned char> patternTexels() {
    std::vector<unsigned char> texels(kTexW * kTexH * 4);
    for (int y = 0; y < kTexH; ++y) {
        for (int x = 0; x < kTexW; ++x) {
            unsigned char* t = &texels[(y * kTexW + x) * 4];
            t[0] = (unsigned char)(x * 31 + 5);
            t[1] = (unsigned char)(y * 67 + 3);
            t[2] = (unsigned char)((x * 7 + y * 53) * 11 % 256);
            t[3] = 255;
        }
    }
    return texels;
}

} // namespace

TEST(CCSoftwareImageTest, FilteredOpaqueImagesWeighEachChannelOfTheFourTexelsAroundEveryPixel) {
    // Drawn half as wide and twice as tall: along x each pixel's point lies halfway between two
    // texels; along y a quarter or three quarters of the way from one row to the next.
    const std::vector<unsigned char> texels = patternTexels();
    const CCPixelRows texture = {const_cast<unsigned char*>(texels.data()), kTexW, kTexH, kTexW * 4};
    const int w = kTexW / 2, h = kTexH * 2;
    const struct {
        const char* name;
        ccColor4B tint;
        bool blend;
    } cases[] = {{"replacing", ccc4(255, 255, 255, 255), false},
                 {"blended", ccc4(255, 255, 255, 255), true},
                 {"tinted", ccc4(128, 255, 64, 255), true},
                 {"tinted, replacing", ccc4(200, 10, 255, 255), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> frame(w * h * 4, 77);
        const CCPixelRows target = {frame.data(), w, h, w * 4};
        const CCUprightImage image = {0,      0,   (float)w, (float)h, 0, 0, (float)kTexW, (float)kTexH,
                                      c.tint, true};
        ccDrawUprightImageInto(target, {0, 0, w, h}, texture, image, c.blend);
        for (int py = 1; py < h - 1; ++py) {
            // Row point (py + 0.5) / 2 texels down: between rows `first` and `first + 1`.
            const int first = py % 2 == 0 ? py / 2 - 1 : (py - 1) / 2;
            const int below = py % 2 == 0 ? 96 : 32; // weight of the lower row, out of 128
            for (int px = 0; px < w; ++px) {
                const unsigned char* p = &frame[(py * w + px) * 4];
                const unsigned char* upper = &texels[(first * kTexW + 2 * px) * 4];
                const unsigned char* lower = upper + kTexW * 4;
                const unsigned char tint[3] = {c.tint.r, c.tint.g, c.tint.b};
                for (int k = 0; k < 3; ++k) {
                    const int sum = 64 * (128 - below) * (upper[k] + upper[k + 4]) +
                                    64 * below * (lower[k] + lower[k + 4]);
                    const int filtered = (sum + 8192) >> 14;
                    EXPECT_EQ(p[k], filtered * tint[k] / 255)
                        << "pixel " << px << "," << py << " channel " << k;
                }
                EXPECT_EQ(p[3], 255) << "pixel " << px << "," << py;
            }
        }
    }
}
