/*
 * Writes test images to disk: quadrant pictures (four flat colours with slight grain) as JPEG, PNG
 * or WebP, and camera-like scenes as JPEG or PNG. Each public writer makes a row-filler lambda
 * that captures the size and seed by value. writeJpeg and writePng pull one row at a time from it,
 * so only WebP holds the whole image, which its import needs. The fill step depends only on its
 * arguments, so the same call always gives the same pixel values.
 */
#include "tests/support/PhotoFiles.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>

namespace onetap_test {

namespace {

// File closes its stream on every return path, including the error returns.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
typedef std::unique_ptr<std::FILE, FileCloser> File;

// A little grain (0..3, from a hash of the position) below the colour, as a camera's sensor gives: the
// file costs its decoder about what a real photo's does, and averages stay within a few steps.
unsigned char grained(unsigned char value, unsigned hash) {
    // Moves the value toward the middle so it never wraps: 255 with a hash of 3 mod 4 gives 252,
    // and 0 gives 0 to 3.
    return static_cast<unsigned char>(value >= 128 ? value - hash % 4 : value + hash % 4);
}

// Fills one row of channels-byte pixels (3: RGB, 4: RGBA, opaque).
typedef std::function<void(std::vector<unsigned char>& row, int y)> RowFiller;

// row must hold width * channels bytes. Each channel takes the grain from a different shift of the
// same hash.
void fillRow(std::vector<unsigned char>& row, int y, int width, int height, int channels) {
    for (int x = 0; x < width; ++x) {
        const Rgb colour = quadrantColour(x, y, width, height);
        // The hash mixes x and y, so neighbouring pixels get different grain.
        unsigned hash = static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u;
        hash ^= hash >> 13;
        unsigned char* pixel = &row[size_t(x) * channels];
        pixel[0] = grained(colour.r, hash);
        pixel[1] = grained(colour.g, hash >> 2);
        pixel[2] = grained(colour.b, hash >> 4);
        if (channels == 4)
            pixel[3] = 255;
    }
}

// Alternates xor-shifts and multiplies, so the noise changes from pixel to pixel.
unsigned mixed(unsigned value) {
    value ^= value >> 16;
    value *= 0x7feb352du;
    value ^= value >> 15;
    value *= 0x846ca68bu;
    return value ^ value >> 16;
}

// Clamps to 0..255, then truncates. -5 gives 0, 300 gives 255, and 127.9 gives 127.
unsigned char clamped(double value) {
    return static_cast<unsigned char>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// A scene as a camera sees it: a sky fading into ground, ripples of texture at several scales, and the
// sensor's noise on every pixel (from seed and the position): what a real photo costs every step that
// reads or compresses it.
void fillCameraRow(std::vector<unsigned char>& row, int y, int width, int height, int channels,
                   unsigned seed) {
    // v runs from 0 at the first row toward 1 at the last, and rows are written top first.
    const double v = static_cast<double>(y) / height;
    for (int x = 0; x < width; ++x) {
        const double u = static_cast<double>(x) / width;
        const double texture = 28 * std::sin(x * 0.031 + 9 * v) * std::sin(y * 0.023 + 5 * u) +
                               14 * std::sin((x + y) * 0.173) + 8 * std::sin(x * 0.61 - y * 0.37);
        // Ground lies below a wavy line near 0.45. At u = 0 the line is exactly 0.45, so rows past
        // 45% of the height are ground.
        const double ground = v > 0.45 + 0.05 * std::sin(u * 12) ? 1 : 0;
        const unsigned noise =
            mixed(static_cast<unsigned>(y) * 0x9E3779B1u ^ static_cast<unsigned>(x) ^ seed);
        unsigned char* pixel = &row[size_t(x) * channels];
        for (int c = 0; c < 3; ++c) {
            // At the top row (v = 0) the sky is red 140, green 190, blue 225, darkening as v
            // grows.
            const double sky = c == 2 ? 225 - 60 * v : c == 1 ? 190 - 50 * v : 140 - 40 * v;
            const double earth = c == 1 ? 120 - 30 * v : c == 0 ? 95 + 20 * u : 60;
            // Each channel takes its own byte of the noise. % 49 gives 0..48, so the grain is
            // -24..24.
            const double grain = static_cast<int>((noise >> (8 * c)) % 49) - 24;
            // The sky gets only 40% of the texture.
            pixel[c] = clamped((ground ? earth : sky) + texture * (ground ? 1.0 : 0.4) + grain);
        }
        if (channels == 4)
            pixel[3] = 255;
    }
}

// An APP1 segment's data: "Exif", a little-endian TIFF block with one IFD entry, the orientation.
std::vector<unsigned char> exifWithOrientation(int orientation) {
    std::vector<unsigned char> data = {'E', 'x', 'i', 'f', 0,    0,    'I', 'I', 42, 0, 8, 0,
                                       0,   0,   1,   0,   0x12, 0x01, 3,   0,   1,  0, 0, 0};
    // The orientation is appended as one byte, then seven zero bytes. The cast keeps only the low
    // byte.
    data.insert(data.end(), {static_cast<unsigned char>(orientation), 0, 0, 0, 0, 0, 0, 0});
    return data;
}

} // namespace

// Halves use integer division: with width 5, x from 2 up is right. The first half of the rows,
// written first, is red then green, and the second half is blue then white.
Rgb quadrantColour(int x, int y, int width, int height) {
    const bool right = x >= width / 2, bottom = y >= height / 2;
    if (!bottom)
        return right ? Rgb{0, 255, 0} : Rgb{255, 0, 0};
    return right ? Rgb{255, 255, 255} : Rgb{0, 0, 255};
}

namespace {

bool writeJpeg(const std::string& path, int width, int height, int quality, int exifOrientation,
               const RowFiller& fill) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors); // a writer's error exits the test program: never expected
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    // Always three RGB components, so the filler must write 3 bytes per pixel.
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // TRUE forces quantization tables to baseline-compatible values.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // libjpeg takes markers only between jpeg_start_compress and the first scanline. An
    // orientation of 0 writes no APP1.
    if (exifOrientation != 0) {
        const std::vector<unsigned char> exif = exifWithOrientation(exifOrientation);
        jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
    }
    // One row buffer is reused for every scanline.
    std::vector<unsigned char> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        fill(row, y);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

bool writePng(const std::string& path, int width, int height, bool interlaced, const RowFiller& fill) {
    File file(std::fopen(path.c_str(), "wb"));
    // Creation is chained: a failed fopen or struct creation leaves info null and goes to the
    // cleanup.
    png_structp png = file ? png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL) : NULL;
    png_infop info = png ? png_create_info_struct(png) : NULL;
    if (!info) {
        png_destroy_write_struct(&png, NULL);
        return false;
    }
    std::vector<unsigned char> row(size_t(width) * 3);
    // libpng jumps back here on a write error. The structs are freed, and File closes the stream
    // on return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    // Level 1 favours speed over file size.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // With libpng's interlace handling, every full row is written once per pass, 7 passes for
    // Adam7 or 1 otherwise, and libpng picks out each pass's pixels.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            fill(row, y);
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writeQuadrantJpeg(const std::string& path, int width, int height, int exifOrientation) {
    // Quadrant JPEGs always use quality 90.
    return writeJpeg(path, width, height, 90, exifOrientation,
                     [=](std::vector<unsigned char>& row, int y) { fillRow(row, y, width, height, 3); });
}

bool writeQuadrantPng(const std::string& path, int width, int height, bool interlaced) {
    return writePng(path, width, height, interlaced,
                    [=](std::vector<unsigned char>& row, int y) { fillRow(row, y, width, height, 3); });
}

bool writeCameraJpeg(const std::string& path, int width, int height, int quality, unsigned seed,
                     int exifOrientation) {
    return writeJpeg(
        path, width, height, quality, exifOrientation,
        [=](std::vector<unsigned char>& row, int y) { fillCameraRow(row, y, width, height, 3, seed); });
}

bool writeCameraPng(const std::string& path, int width, int height, unsigned seed) {
    return writePng(path, width, height, false, [=](std::vector<unsigned char>& row, int y) {
        fillCameraRow(row, y, width, height, 3, seed);
    });
}

bool writeQuadrantWebp(const std::string& path, int width, int height) {
    // WebP import takes the whole image, so the rows are gathered into one buffer.
    std::vector<unsigned char> pixels(size_t(width) * height * 3);
    std::vector<unsigned char> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        fillRow(row, y, width, height, 3);
        // Row y lands at byte offset y * width * 3.
        std::copy(row.begin(), row.end(), pixels.begin() + static_cast<long>(size_t(y) * width * 3));
    }
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&picture))
        return false;
    config.method = 0; // the fastest: a test's picture needs no small file
    config.quality = 90;
    picture.width = width;
    picture.height = height;
    WebPMemoryWriter written;
    WebPMemoryWriterInit(&written);
    // The encoder's output collects in memory through WebPMemoryWrite into written.
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &written;
    const bool encoded =
        WebPPictureImportRGB(&picture, pixels.data(), width * 3) && WebPEncode(&config, &picture);
    // The picture is freed whether or not encoding succeeded.
    WebPPictureFree(&picture);
    File file(encoded ? std::fopen(path.c_str(), "wb") : NULL);
    // A save counts only when every encoded byte was written.
    const bool saved = file && std::fwrite(written.mem, 1, written.size, file.get()) == written.size;
    // The memory writer's buffer is freed on every path after its init.
    WebPMemoryWriterClear(&written);
    return saved;
}

} // namespace onetap_test
