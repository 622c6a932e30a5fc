/*
 * Opens a photo file, tells PNG, JPEG or WebP from its first bytes, and hands the file to that
 * format's decoder with the photo bounds and the working size. Every failure is turned into a
 * PhotoFault. A PNG within the working size and the engine's encoded limit is read whole and
 * decoded by the engine, and a larger one goes row by row. A JPEG is read through the file stream
 * and a WebP through a read-only mapping of the descriptor. decodePhoto instead takes bytes
 * already in memory, bounded by the engine's budget.
 */
#include "platform/PhotoDecode.h"

#include <cstdio>
#include <memory>

#include <sys/mman.h>
#include <unistd.h>

#include "cocos2d.h"
#include "base/CCFileRead.h"
#include "platform/PhotoDecoders.h"
#include "render/CCImageLimits.h"

USING_NS_CC;

namespace {

enum class PhotoFormat { Unknown, Png, Jpeg, Webp };

PhotoFormat formatOf(const std::string& start) {
    if (start.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0)
        return PhotoFormat::Png;
    if (start.compare(0, 3, "\xFF\xD8\xFF", 3) == 0)
        return PhotoFormat::Jpeg;
    // The size check keeps compare's position 8 within start, where compare would otherwise throw
    // out_of_range.
    if (start.size() >= 12 && start.compare(0, 4, "RIFF") == 0 && start.compare(8, 4, "WEBP") == 0)
        return PhotoFormat::Webp;
    return PhotoFormat::Unknown;
}

// True when a PNG's chunks run past the end of its bytes before its last chunk: the file was cut short
// rather than damaged.
bool pngEndsEarly(const std::string& bytes) {
    // Chunks follow the 8-byte signature; each is a 4-byte big-endian length, a 4-byte type, the
    // data and a 4-byte CRC, hence the step of 12 + length.
    size_t at = 8;
    while (at + 8 <= bytes.size()) {
        const unsigned long length = static_cast<unsigned long>(static_cast<unsigned char>(bytes[at])) << 24 |
                                     static_cast<unsigned char>(bytes[at + 1]) << 16 |
                                     static_cast<unsigned char>(bytes[at + 2]) << 8 |
                                     static_cast<unsigned char>(bytes[at + 3]);
        if (bytes.compare(at + 4, 4, "IEND") == 0)
            return false;
        // Written as a subtraction so that a huge length cannot overflow; at + 8 <= size holds
        // here.
        if (length > bytes.size() - at - 8)
            return true;
        at += 12 + length;
        if (at > bytes.size())
            return true;
    }
    // Running out of bytes before IEND, even partway through a chunk header, means the file was
    // cut short.
    return true;
}

// The engine's decode of a PNG (the way a photo within the working size has always been read).
bool decodePngWhole(const std::string& bytes, PhotoImage& image) {
    // NOTE: the engine only reads encoded data.
    void* data = const_cast<char*>(bytes.data());
    CCImage decoded;
    if (!decoded.initWithImageData(data, static_cast<int>(bytes.size())) || !decoded.getData())
        return false;
    image.width = decoded.getWidth();
    image.height = decoded.getHeight();
    decoded.swapData(image.rgba); // a large photo's pixels are not copied
    return !image.empty();
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The PNG in file (at its start, size bytes): one within the working size read whole and decoded as it
// always was, a larger one row by row.
bool decodePngFile(std::FILE* file, size_t size, const std::string& start, const PhotoDecodeRequest& request,
                   PhotoImage& image, PhotoProblem& problem) {
    int width = 0, height = 0;
    const bool sized = encodedImageSize(start, width, height);
    if (sized && photoOverBounds(request, width, height, problem))
        return false; // refused by its header, before anything is decoded
    // A PNG whose header gives no size is never small, so it goes to the row decoder.
    const bool small =
        sized && width <= request.reduceTo && height <= request.reduceTo && size <= kCCImageMaxEncodedBytes;
    if (!small)
        return decodePngRows(file, request, image, problem);
    std::string bytes(size, '\0');
    // A short read shrinks bytes to what was read, so a file that shrank after it was sized is
    // judged by pngEndsEarly rather than decoded with trailing zeros.
    bytes.resize(std::fread(&bytes[0], 1, size, file));
    if (decodePngWhole(bytes, image))
        return true;
    // An engine failure on bytes whose chunks run out before IEND is CutShort; any other failure
    // is Damaged.
    problem.fault = pngEndsEarly(bytes) ? PhotoFault::CutShort : PhotoFault::Damaged;
    return false;
}

// The WebP in the file descriptor, mapped rather than copied.
bool decodeWebpFile(int fd, size_t size, const PhotoDecodeRequest& request, PhotoImage& image,
                    PhotoProblem& problem) {
    // size is above zero here, because decodePhotoFile returns Empty before it calls this.
    void* mapped = mmap(NULL, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) {
        problem.fault = PhotoFault::Unreadable;
        problem.detail = "cannot be mapped";
        return false;
    }
    // Only a hint that the pages are read in order; its result is ignored.
    madvise(mapped, size, MADV_SEQUENTIAL);
    const bool decoded = decodeWebp(static_cast<const unsigned char*>(mapped), size, request, image, problem);
    munmap(mapped, size);
    return decoded;
}

} // namespace

std::string PhotoProblem::describe() const {
    if (!detail.empty())
        return detail;
    switch (fault) {
    case PhotoFault::None:
        return "usable";
    case PhotoFault::Unreadable:
        return "unreadable";
    case PhotoFault::Gone:
        return "no longer there";
    case PhotoFault::Empty:
        return "an empty file";
    case PhotoFault::FileTooLarge:
        // Integer division: kPhotoMaxFileBytes of 400000000 reads as "400 MB".
        return "a file over " + std::to_string(kPhotoMaxFileBytes / 1000000) + " MB";
    case PhotoFault::NotAnImage:
        return "not a PNG, JPEG or WebP image";
    case PhotoFault::TooLarge:
        return "an image of " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels, over the limit";
    case PhotoFault::CutShort:
        return "an image cut short";
    case PhotoFault::Animated:
        return "an animated image";
    case PhotoFault::Stopped:
        return "called off";
    case PhotoFault::Damaged:
        // Damaged falls through to the generic words below.
        break;
    }
    return "an image that does not decode";
}

bool photoOverBounds(const PhotoDecodeRequest& request, long long width, long long height,
                     PhotoProblem& problem) {
    // A side below 1 also counts as over bounds, so a zero or negative size is TooLarge. The long
    // long product cannot overflow: 16384 x 16384 = 268435456 keeps both sides within
    // kPhotoMaxSide yet exceeds kPhotoMaxPixels, so the pixel count needs its own check.
    if (width >= 1 && height >= 1 && width <= request.maxSide && height <= request.maxSide &&
        width * height <= request.maxPixels)
        return false;
    problem.fault = PhotoFault::TooLarge;
    // Clamped so that a size past int range still fits the report fields.
    problem.width = static_cast<int>(std::min<long long>(width, 0x7FFFFFFF));
    problem.height = static_cast<int>(std::min<long long>(height, 0x7FFFFFFF));
    return true;
}

bool photoDecodeStopped(const PhotoDecodeRequest& request, PhotoProblem& problem) {
    if (!photoStopped(request.stop))
        return false;
    problem.fault = PhotoFault::Stopped;
    return true;
}

bool decodePhotoFile(const std::string& path, PhotoImage& upright, PhotoProblem& problem,
                     const PhotoStop* stop) {
    // Both outputs are reset first, so any failure leaves an empty image and only the fault set
    // below.
    upright = PhotoImage();
    problem = PhotoProblem();
    if (photoStopped(stop)) {
        problem.fault = PhotoFault::Stopped;
        return false;
    }
    int fd = -1;
    size_t size = 0;
    const CCFileReadStatus status = ccOpenRegularFile(path, kPhotoMaxFileBytes, &fd, &size);
    if (status != CCFileReadStatus::Read) {
        if (status == CCFileReadStatus::TooLarge) {
            problem.fault = PhotoFault::FileTooLarge;
        } else if (status == CCFileReadStatus::Missing) {
            problem.fault = PhotoFault::Gone;
        } else {
            problem.fault = PhotoFault::Unreadable;
            // Other statuses keep the reader's words in detail, which describe() prefers to the
            // fault.
            problem.detail = ccFileReadProblem(status);
        }
        return false;
    }
    // From here the stream owns fd and closes it on every later return; only a failed fdopen
    // closes fd by hand.
    const std::unique_ptr<std::FILE, FileCloser> file(fdopen(fd, "rb"));
    if (!file) {
        close(fd);
        problem.fault = PhotoFault::Unreadable;
        return false;
    }
    std::string start(32, '\0');
    // pread reads at offset 0 without moving the stream's position, so decoders that read through
    // file still start at the first byte.
    const ssize_t got = pread(fd, &start[0], start.size(), 0);
    if (got < 0) {
        problem.fault = PhotoFault::Unreadable;
        return false;
    }
    start.resize(static_cast<size_t>(got));
    // A file emptied after it was sized reads zero bytes here.
    if (size == 0 || start.empty()) {
        problem.fault = PhotoFault::Empty;
        return false;
    }
    PhotoDecodeRequest request;
    request.reduceTo = kPhotoWorkingSide;
    request.applyExif = true;
    request.maxPixels = kPhotoMaxPixels;
    request.maxSide = kPhotoMaxSide;
    request.scaledSlack = kPhotoScaledSlack;
    request.stop = stop;
    bool decoded = false;
    switch (formatOf(start)) {
    case PhotoFormat::Png:
        decoded = decodePngFile(file.get(), size, start, request, upright, problem);
        break;
    case PhotoFormat::Jpeg:
        // The JPEG decoder reads through the stream; NULL data and size 0 leave the file as its
        // only source.
        decoded = decodeJpeg(file.get(), NULL, 0, request, upright, problem);
        break;
    case PhotoFormat::Webp:
        // The WebP decoder maps the raw descriptor, which the stream still owns and closes
        // afterwards.
        decoded = decodeWebpFile(fd, size, request, upright, problem);
        break;
    case PhotoFormat::Unknown:
        problem.fault = PhotoFault::NotAnImage;
        break;
    }
    // A decoder that failed without naming a fault, or that returned an empty image, is reported
    // as Damaged.
    if (!decoded || upright.empty()) {
        upright = PhotoImage();
        if (problem.fault == PhotoFault::None)
            problem.fault = PhotoFault::Damaged;
        return false;
    }
    return true;
}

bool decodePhoto(const std::string& bytes, PhotoImage& image) {
    image = PhotoImage();
    int width = 0, height = 0;
    // The size in the header is checked against the engine budget before any decode, and bytes
    // without a readable size are refused.
    if (!encodedImageSize(bytes, width, height) || !ccImageWithinBudget(width, height))
        return false;
    PhotoDecodeRequest request;
    request.maxPixels = kCCImageMaxPixels;
    request.maxSide = ccImageMaxSide();
    // The decoders need a problem to fill, but decodePhoto reports only success or failure.
    PhotoProblem problem;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    bool decoded = false;
    // The signatures need no more than the first 12 bytes.
    switch (formatOf(bytes.substr(0, 12))) {
    case PhotoFormat::Png:
        decoded = decodePngWhole(bytes, image);
        break;
    case PhotoFormat::Jpeg:
        decoded = decodeJpeg(NULL, data, bytes.size(), request, image, problem);
        break;
    case PhotoFormat::Webp:
        decoded = decodeWebp(data, bytes.size(), request, image, problem);
        break;
    case PhotoFormat::Unknown:
        break;
    }
    if (!decoded || image.empty()) {
        image = PhotoImage();
        return false;
    }
    return true;
}
