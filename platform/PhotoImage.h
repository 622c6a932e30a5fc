// Photos in memory: the EXIF orientation of a JPEG, scaling down, PNG and JPEG encoding (redrawing
// upright is PhotoRows.h's).
#ifndef ONETAP_PLATFORM_PHOTOIMAGE_H
#define ONETAP_PLATFORM_PHOTOIMAGE_H

#include <string>
#include <vector>

#include "render/CCPixelBytes.h"

/** RGBA8888 pixels, top row first (the engine's pixel buffer: an engine image can hand its pixels over). */
struct PhotoImage {
    int width = 0;
    int height = 0;
    cocos2d::ccPixelBytes rgba;

    bool empty() const { return width <= 0 || height <= 0 || rgba.size() != size_t(width) * height * 4; }
};

/** How the stored pixels are turned for display (the phone's image orientations). */
enum class ImageOrientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

/** The orientation of an EXIF orientation value (1..8); Up for any other value. */
ImageOrientation orientationFromExif(int exifValue);

/**
 * The EXIF orientation value (1..8) of a JPEG file's bytes; 1 when there is none, when it is out of
 * range, or when any offset or length in the way points outside the data.
 */
int jpegExifOrientation(const std::string& bytes);

/**
 * The EXIF orientation value (1..8) of one APP1 segment's data ("Exif\0\0" and a TIFF block); 1 when
 * there is none or it cannot be read.
 */
int exifSegmentOrientation(const std::string& segment);

/** The pixel size from a PNG, JPEG or WebP header, without decoding; false for anything else. */
bool encodedImageSize(const std::string& bytes, int& width, int& height);

/** The image scaled down (nearest pixel) so that neither side exceeds maxSide; unchanged when it fits. */
PhotoImage scaledToFit(const PhotoImage& image, int maxSide);

/** Writes the image to path as a PNG with its alpha, without copying its pixels; false on failure. */
bool savePng(const PhotoImage& image, const std::string& path);

/** The image as JPEG bytes at quality (0..100); empty on failure. Move a large image in: it is reused. */
std::string encodeJpeg(PhotoImage image, int quality);

#endif
