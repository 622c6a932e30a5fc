// Camera-sized photo files made on the spot (never committed): four solid quadrants, written row by row
// so that even a 50 MP one costs the writer little memory.
#ifndef ONETAP_TESTS_SUPPORT_PHOTOFILES_H
#define ONETAP_TESTS_SUPPORT_PHOTOFILES_H

#include <string>

namespace onetap_test {

/** An RGB colour. */
struct Rgb {
    unsigned char r, g, b;
};

/** The quadrants' colours as stored: red top left, green top right, blue bottom left, white bottom right. */
Rgb quadrantColour(int x, int y, int width, int height);

/** A baseline JPEG of the quadrants; an EXIF orientation segment when exifOrientation is not 0. */
bool writeQuadrantJpeg(const std::string& path, int width, int height, int exifOrientation = 0);
/** An RGB PNG of the quadrants, Adam7-interlaced when asked. */
bool writeQuadrantPng(const std::string& path, int width, int height, bool interlaced = false);
/** A lossy WebP of the quadrants (the whole picture is held while it is encoded: keep it moderate). */
bool writeQuadrantWebp(const std::string& path, int width, int height);

} // namespace onetap_test

#endif
