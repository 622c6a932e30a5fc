// Decoding a player's photo: PNG, JPEG or WebP, from its open file, already reduced to the working size
// and turned upright, so that a camera's full-size picture is never held. The bounds here are a photo's,
// not the engine's budget for game resources (render/CCImageLimits.h).
#ifndef ONETAP_PLATFORM_PHOTODECODE_H
#define ONETAP_PLATFORM_PHOTODECODE_H

#include <cstddef>
#include <string>

#include "platform/PhotoImage.h"

/** Most pixels a photo may have: 100 megapixels. */
const long long kPhotoMaxPixels = 100000000LL;
/** Longest side a photo may have. */
const int kPhotoMaxSide = 16384;
/** Longest side of the working photo a picked photo is reduced to: the shown copy, "test.png" and the
 * analysis request are made from it. */
const int kPhotoWorkingSide = 4096;
/** How far below the working side a decoder's own scaling may land and still be taken as it is. */
const int kPhotoScaledSlack = 16;
/**
 * Largest photo file that is read: the RGBA size of the largest photo taken (100 MP x 4 bytes). A
 * photo within the pixel bounds, stored by any compressing encoder (a 50 MP camera JPEG is 10 to 30 MB,
 * a 35 MP screenshot PNG up to about 100 MB), is well below it; the file is read as it is decoded,
 * never held whole, so the bound only stops an endless or absurd file.
 */
const size_t kPhotoMaxFileBytes = static_cast<size_t>(kPhotoMaxPixels) * 4;

/** Why a file cannot be used as a photo. */
enum class PhotoFault {
    None,
    Unreadable,   // not a regular file, no permission, a read error
    Gone,         // no longer there (removed or renamed since the picker listed it)
    Empty,        // no bytes at all
    FileTooLarge, // more bytes than kPhotoMaxFileBytes
    NotAnImage,   // not PNG, JPEG or WebP
    TooLarge,     // more pixels than kPhotoMaxPixels, or a side over kPhotoMaxSide
    CutShort,     // the image data ends before the picture does
    Animated,     // an animation rather than a photo
    Damaged,      // anything else a decoder refuses
    Stopped,      // not the photo's fault: the work was called off (the game is quitting)
};

struct PhotoProblem {
    PhotoFault fault = PhotoFault::None;
    int width = 0; // the photo's size when it is known (TooLarge)
    int height = 0;
    std::string detail; // for the log, when the fault alone says too little

    /** A few English words for a log line ("not a PNG, JPEG or WebP image", ...). */
    std::string describe() const;
};

/**
 * The photo in the file at path, reduced so that its longer side is at most kPhotoWorkingSide and
 * turned upright as a JPEG's EXIF orientation says; a photo within the working size keeps its exact
 * pixels. A JPEG whose decoder scales it to within kPhotoScaledSlack pixels below the working size is
 * taken at that size. False with the problem otherwise (image left empty; Stopped once stop is set).
 * Slow for a large photo: for a worker.
 */
bool decodePhotoFile(const std::string& path, PhotoImage& upright, PhotoProblem& problem,
                     const PhotoStop* stop = nullptr);

/**
 * Decodes PNG, JPEG or WebP bytes within the engine's image budget at full size, as stored (no
 * orientation applied); false (and an empty image) when they do not decode.
 */
bool decodePhoto(const std::string& bytes, PhotoImage& image);

#endif
