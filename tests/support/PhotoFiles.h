// Camera-sized photo files made on the spot (never committed), written row by row so that even a 50 MP
// one costs the writer little memory: four solid quadrants (easy to check after a decode), or a camera's
// scene with texture and sensor noise (what a real photo costs to decode and compress).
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

/** A baseline JPEG of a textured, noisy scene, the same for the same seed; EXIF as above. */
bool writeCameraJpeg(const std::string& path, int width, int height, int quality, unsigned seed,
                     int exifOrientation = 0);
/** An RGB PNG of the same scene (compressed at the fastest level). */
bool writeCameraPng(const std::string& path, int width, int height, unsigned seed);

} // namespace onetap_test

#endif
