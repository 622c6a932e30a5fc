// Encoding the working photo: the PNG kept as "test.png" and the JPEG sent to the face analysis. Both
// read the pixels without changing them, so they may run at the same time on two threads, and both
// give up between rows once stop is set.
#ifndef ONETAP_PLATFORM_PHOTOENCODE_H
#define ONETAP_PLATFORM_PHOTOENCODE_H

#include <string>

#include "platform/PhotoImage.h"

/**
 * Writes the image to path as a PNG: RGB when it is opaque, RGBA otherwise, compressed for speed (a
 * camera photo's noise leaves little for a slow compressor to find). False on failure or when stop is
 * set midway; path may then hold a partial file, which the caller removes.
 */
bool savePng(const PhotoImage& image, const std::string& path, const PhotoStop* stop = nullptr);

/** The image as JPEG bytes at quality (0..100); empty on failure or when stop is set midway. */
std::string encodeJpeg(const PhotoImage& image, int quality, const PhotoStop* stop = nullptr);

#endif
