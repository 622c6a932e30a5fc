// The three decoders behind PhotoDecode.h, each feeding a PhotoRowSink (WebP reduces with its own
// scaler). Each checks the photo bounds as soon as its header gives the size.
#ifndef ONETAP_PLATFORM_PHOTODECODERS_H
#define ONETAP_PLATFORM_PHOTODECODERS_H

#include <cstddef>
#include <cstdio>

#include "platform/PhotoDecode.h"

/** How a decoder reads and shapes its photo. */
struct PhotoDecodeRequest {
    int reduceTo = 0;                // longest side of the result; 0: full size
    bool applyExif = false;          // turn a JPEG upright as its EXIF orientation says
    long long maxPixels = 0;         // refused (TooLarge) above this many pixels
    long long maxSide = 0;           // or a side above this
    int scaledSlack = 0;             // a decoder's own scaling may land this far below reduceTo
    const PhotoStop* stop = nullptr; // looked at between rows: set, the decode ends as Stopped
};

/** True (with the problem set to Stopped) once the request's stop is set. */
bool photoDecodeStopped(const PhotoDecodeRequest& request, PhotoProblem& problem);

/** True (with the problem set to TooLarge) when width x height is beyond the request's bounds. */
bool photoOverBounds(const PhotoDecodeRequest& request, long long width, long long height,
                     PhotoProblem& problem);

/** A JPEG from file (read from its current position) or, when file is NULL, from data. */
bool decodeJpeg(std::FILE* file, const unsigned char* data, size_t size, const PhotoDecodeRequest& request,
                PhotoImage& image, PhotoProblem& problem);
/** A PNG read row by row from file. */
bool decodePngRows(std::FILE* file, const PhotoDecodeRequest& request, PhotoImage& image,
                   PhotoProblem& problem);
/** A WebP from data, reduced by the decoder's own scaler. */
bool decodeWebp(const unsigned char* data, size_t size, const PhotoDecodeRequest& request, PhotoImage& image,
                PhotoProblem& problem);

#endif
