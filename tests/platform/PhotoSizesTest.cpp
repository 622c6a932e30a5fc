// Photos as cameras and screens make them: every size and format up to the photo bounds decoded to a
// working photo of at most 4096 pixels on its longer side, upright, its colours where they were.
// Camera sizes take a few seconds to write and read.
// ctest-label: slow
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/PhotoDecode.h"
#include "tests/support/PhotoFiles.h"
#include "tests/support/ShellTestSupport.h"

namespace {

using onetap_test::Rgb;

// Quadrant colours as the unturned rows below expect them: red top left, green top right, blue
// bottom left, white bottom right.
const Rgb s_red = {255, 0, 0}, s_green = {0, 255, 0}, s_blue = {0, 0, 255}, s_white = {255, 255, 255};

::testing::AssertionResult near(const PhotoImage& image, int x, int y, Rgb expected, int tolerance) {
    // Pixel (x, y) sits at (y * width + x) * 4 in the RGBA buffer. The size_t cast keeps the
    // product out of int arithmetic.
    const unsigned char* pixel = &image.rgba[(size_t(y) * image.width + x) * 4];
    // Each colour channel may be off by up to the tolerance, which covers lossy JPEG and
    // averaging. Alpha must be exactly opaque.
    if (std::abs(pixel[0] - expected.r) <= tolerance && std::abs(pixel[1] - expected.g) <= tolerance &&
        std::abs(pixel[2] - expected.b) <= tolerance && pixel[3] == 255)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << x << ", " << y << ") is " << int(pixel[0]) << "," << int(pixel[1]) << ","
           << int(pixel[2]) << "," << int(pixel[3]) << ", not " << int(expected.r) << "," << int(expected.g)
           << "," << int(expected.b);
}

TEST(PhotoSizesTest, EveryFormatAndSizeUpToTheBoundsBecomesAnUprightWorkingPhoto) {
    onetap_test::TempResourceDir folder;
    // The working sizes follow the decoder's steps. 6000 x 4000 taken at 6/8 is 4500 x 3000,
    // averaged down to 4096 x 2731 (3000 * 4096 / 4500 = 2730.67), then turned to 2731 x 4096.
    // 9000 x 3000 halves to 4500 x 1500 and then becomes 4096 x 1365.
    const struct {
        const char* name;
        std::function<bool(const std::string&)> write;
        int width, height;                              // of the working photo
        // Orientation 6 turns the picture clockwise, so blue from the bottom left shows at the top
        // left. Orientation 8 turns it the other way and brings green to the top left. Among the
        // PNGs, 7000 x 5000 gives 5000 * 4096 / 7000 = 2925.7, rounded to 2926, and 5000 x 600
        // gives 491.5, rounded to 492.
        Rgb topLeft, topRight, bottomLeft, bottomRight; // as shown
    } rows[] = {
        {"24 MP JPEG scaled to 6/8 in its DCT, then averaged, turned by its EXIF orientation 6",
         [](const std::string& path) { return onetap_test::writeQuadrantJpeg(path, 6000, 4000, 6); }, 2731,
         4096, s_blue, s_red, s_white, s_green},
        {"50 MP JPEG taken at its DCT half, 16 pixels short of the working side",
         [](const std::string& path) { return onetap_test::writeQuadrantJpeg(path, 8160, 6120); }, 4080, 3060,
         s_red, s_green, s_blue, s_white},
        {"27 MP JPEG halved in its DCT first",
         [](const std::string& path) { return onetap_test::writeQuadrantJpeg(path, 9000, 3000); }, 4096, 1365,
         s_red, s_green, s_blue, s_white},
        {"35 MP PNG", [](const std::string& path) { return onetap_test::writeQuadrantPng(path, 7000, 5000); },
         4096, 2926, s_red, s_green, s_blue, s_white},
        {"interlaced PNG",
         [](const std::string& path) { return onetap_test::writeQuadrantPng(path, 5000, 600, true); }, 4096,
         492, s_red, s_green, s_blue, s_white},
        {"WebP", [](const std::string& path) { return onetap_test::writeQuadrantWebp(path, 4800, 1200); },
         4096, 1024, s_red, s_green, s_blue, s_white},
        {"small JPEG turned by its EXIF orientation 8",
         [](const std::string& path) { return onetap_test::writeQuadrantJpeg(path, 400, 300, 8); }, 300, 400,
         s_green, s_white, s_red, s_blue},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row writes to the same path, overwriting the previous file, which is removed after
        // the row's checks.
        const std::string path = folder.path("photo");
        ASSERT_TRUE(row.write(path));
        PhotoImage photo;
        PhotoProblem problem;
        // On failure the decoder fills problem, and its description is printed with the failed
        // assertion.
        ASSERT_TRUE(decodePhotoFile(path, photo, problem)) << problem.describe();
        EXPECT_EQ(row.width, photo.width);
        EXPECT_EQ(row.height, photo.height);
        ASSERT_FALSE(photo.empty());
        // Samples the centre of each quadrant, a quarter in from each edge. This stays clear of
        // the boundaries where averaging and JPEG blend neighbouring colours.
        const int left = photo.width / 4, right = photo.width * 3 / 4;
        const int top = photo.height / 4, bottom = photo.height * 3 / 4;
        EXPECT_TRUE(near(photo, left, top, row.topLeft, 8));
        EXPECT_TRUE(near(photo, right, top, row.topRight, 8));
        EXPECT_TRUE(near(photo, left, bottom, row.bottomLeft, 8));
        EXPECT_TRUE(near(photo, right, bottom, row.bottomRight, 8));
        std::remove(path.c_str());
    }
}

} // namespace
