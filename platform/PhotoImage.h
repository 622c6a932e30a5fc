// Photos in memory: the EXIF orientation of a JPEG and scaling down (redrawing upright is PhotoRows.h's,
// encoding PhotoEncode.h's).
#ifndef ONETAP_PLATFORM_PHOTOIMAGE_H
#define ONETAP_PLATFORM_PHOTOIMAGE_H

#include <atomic>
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

/**
 * Set from any thread to call off the photo work under way (the game is quitting): the decoders and
 * encoders look at it between rows and give up, leaving nothing half written.
 */
typedef std::atomic<bool> PhotoStop;

/** True when stop (which may be NULL) has been set. */
inline bool photoStopped(const PhotoStop* stop) {
    return stop && stop->load(std::memory_order_relaxed);
}

/**
 * Makes room for image's width x height pixels, left unwritten. A working photo is tens of megabytes
 * written once: it is mapped in large pages, which the kernel fills in a few hundred faults rather than
 * in thousands (the larger part of its cost at first touch).
 */
void allocatePhotoPixels(PhotoImage& image);

/** True when every pixel's alpha is 255 (an empty image counts as opaque). */
bool photoIsOpaque(const PhotoImage& image);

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

#endif
