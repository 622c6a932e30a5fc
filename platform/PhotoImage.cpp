/*
 * Reads a photo's pixel size and a JPEG's EXIF orientation straight from the encoded bytes,
 * without decoding, and also scales down, allocates and checks finished pixels. Every header read
 * goes through ByteReader, a bounds-checked view over a range of a string, so an offset or length
 * taken from the file that points outside the data gives up with a default instead of reading past
 * it. walkJpegSegments steps through the marker segments that come before a JPEG's image data; the
 * orientation and the JPEG size are both found by visiting those segments.
 */
#include "platform/PhotoImage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <sys/mman.h>

#include "cocos2d.h"

USING_NS_CC;

namespace {

// Bounds-checked readers over the encoded bytes: every read says whether it fitted.
class ByteReader {
public:
    // end is clamped to the string's length. A begin at or past end gives size() 0, so every later
    // read fails.
    ByteReader(const std::string& bytes, size_t begin, size_t end, bool littleEndian)
        : m_bytes(bytes), m_begin(begin), m_end(std::min(end, bytes.size())), m_little(littleEndian) {}

    size_t size() const { return m_end > m_begin ? m_end - m_begin : 0; }
    // Comparing length with size() - offset, instead of adding the two, keeps a huge offset from
    // the file from wrapping round.
    bool fits(size_t offset, size_t length) const { return offset <= size() && length <= size() - offset; }
    // Does no bounds check of its own: callers check fits first.
    unsigned byteAt(size_t offset) const { return static_cast<unsigned char>(m_bytes[m_begin + offset]); }
    bool u16(size_t offset, unsigned& value) const {
        if (!fits(offset, 2))
            return false;
        value =
            m_little ? byteAt(offset) | byteAt(offset + 1) << 8 : byteAt(offset) << 8 | byteAt(offset + 1);
        return true;
    }
    bool u32(size_t offset, unsigned long& value) const {
        unsigned high = 0, low = 0;
        // Two 16-bit reads in file byte order. Little-endian bytes 01 02 03 04 give low 0x0201 and
        // high 0x0403, which make 0x04030201.
        if (!u16(offset, m_little ? low : high) || !u16(offset + 2, m_little ? high : low))
            return false;
        value = static_cast<unsigned long>(high) << 16 | low;
        return true;
    }
    bool matches(size_t offset, const char* text, size_t length) const {
        return fits(offset, length) && std::memcmp(m_bytes.data() + m_begin + offset, text, length) == 0;
    }

private:
    // Only a reference is kept: the string must outlive the reader.
    const std::string& m_bytes;
    size_t m_begin;
    size_t m_end;
    bool m_little;
};

// The orientation tag (0x0112) of IFD0 in a TIFF block; 1 when absent or not readable.
int tiffOrientation(const std::string& bytes, size_t begin, size_t end) {
    const ByteReader probe(bytes, begin, end, true);
    bool little;
    if (probe.matches(0, "II", 2))
        little = true;
    else if (probe.matches(0, "MM", 2))
        little = false;
    else
        return 1;
    const ByteReader tiff(bytes, begin, end, little);
    unsigned magic = 0, count = 0;
    unsigned long ifd = 0;
    // After the byte-order mark come the value 42 and, at offset 4, the offset of IFD0 from the
    // block's start. The first two bytes at IFD0 give its entry count.
    if (!tiff.u16(2, magic) || magic != 42 || !tiff.u32(4, ifd) || !tiff.u16(ifd, count))
        return 1;
    for (unsigned i = 0; i < count; ++i) {
        // Entries are 12 bytes each and follow the count. With IFD0 at 8, entry 0 starts at 10 and
        // entry 1 at 22.
        const size_t entry = ifd + 2 + 12 * size_t(i);
        unsigned tag = 0, value = 0;
        if (!tiff.fits(entry, 12) || !tiff.u16(entry, tag))
            return 1;
        if (tag == 0x0112)
            return tiff.u16(entry + 8, value) && value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
    return 1;
}

// Walks a JPEG's marker segments before the image data; calls visit(marker, segmentStart, length)
// for each (the length counts the two length bytes). Stops when visit returns true.
template <class Visit> void walkJpegSegments(const std::string& bytes, Visit visit) {
    const ByteReader jpeg(bytes, 0, bytes.size(), false);
    if (!jpeg.fits(0, 2) || jpeg.byteAt(0) != 0xFF || jpeg.byteAt(1) != 0xD8)
        return;
    size_t at = 2;
    // A segment needs four bytes: 0xFF, the marker and two length bytes.
    while (jpeg.fits(at, 4) && jpeg.byteAt(at) == 0xFF) {
        const unsigned marker = jpeg.byteAt(at + 1);
        if (marker == 0xFF) {
            // After the step, the loop reads the next byte as the 0xFF that starts a marker.
            ++at; // fill byte
            continue;
        }
        // Start of scan (0xDA) or end of image (0xD9): no further header segments follow.
        if (marker == 0xDA || marker == 0xD9)
            return;
        unsigned length = 0;
        if (!jpeg.u16(at + 2, length) || length < 2 || !jpeg.fits(at + 2, length))
            return;
        if (visit(marker, at + 2, length))
            return;
        // Example: a marker at 2 with length 16 puts the next marker at 20.
        at += 2 + length;
    }
}

} // namespace

ImageOrientation orientationFromExif(int exifValue) {
    switch (exifValue) {
    case 2:
        return ImageOrientation::UpMirrored;
    case 3:
        return ImageOrientation::Down;
    case 4:
        return ImageOrientation::DownMirrored;
    case 5:
        return ImageOrientation::LeftMirrored;
    case 6:
        return ImageOrientation::Right;
    case 7:
        return ImageOrientation::RightMirrored;
    case 8:
        return ImageOrientation::Left;
    default:
        // Value 1, and any value outside 2..8, means the pixels are already upright.
        return ImageOrientation::Up;
    }
}

int exifSegmentOrientation(const std::string& segment) {
    const ByteReader app(segment, 0, segment.size(), false);
    if (!app.matches(0, "Exif\0\0", 6))
        return 1;
    return tiffOrientation(segment, 6, segment.size());
}

int jpegExifOrientation(const std::string& bytes) {
    int orientation = 1;
    walkJpegSegments(bytes, [&](unsigned marker, size_t segment, unsigned length) {
        // The segment's data starts after its two length bytes, and "Exif\0\0" takes the next six.
        // Any other APP1 content makes the visitor return false, so the walk goes on to the next
        // segment.
        const ByteReader app(bytes, segment + 2, segment + length, false);
        if (marker != 0xE1 || !app.matches(0, "Exif\0\0", 6))
            return false;
        orientation = tiffOrientation(bytes, segment + 2 + 6, segment + length);
        return true;
    });
    return orientation;
}

bool encodedImageSize(const std::string& bytes, int& width, int& height) {
    const ByteReader big(bytes, 0, bytes.size(), false);
    const ByteReader little(bytes, 0, bytes.size(), true);
    unsigned long w = 0, h = 0;
    // A PNG has its 8-byte signature, then the IHDR chunk's length and type, so the big-endian
    // width sits at 16 and the height at 20.
    if (big.matches(0, "\x89PNG\r\n\x1a\n", 8) && big.matches(12, "IHDR", 4) && big.u32(16, w) &&
        big.u32(20, h)) {
        // fall through to the common check
    } else if (little.matches(0, "RIFF", 4) && little.matches(8, "WEBP", 4)) {
        unsigned a = 0, b = 0;
        if (little.matches(12, "VP8 ", 4) && little.u16(26, a) && little.u16(28, b)) {
            // A lossy frame stores 14-bit sizes at 26 and 28. The top two bits of each field are
            // masked off.
            w = a & 0x3FFF;
            h = b & 0x3FFF;
        } else if (little.matches(12, "VP8L", 4) && little.fits(21, 4)) {
            // Lossless: the 28 bits from byte 21 hold width - 1 in the low 14 bits and height - 1
            // in the next 14.
            const unsigned long bits = little.byteAt(21) | little.byteAt(22) << 8 | little.byteAt(23) << 16 |
                                       static_cast<unsigned long>(little.byteAt(24)) << 24;
            w = 1 + (bits & 0x3FFF);
            h = 1 + ((bits >> 14) & 0x3FFF);
        } else if (little.matches(12, "VP8X", 4) && little.fits(24, 6)) {
            // The extended header stores width - 1 and height - 1 as 24-bit little-endian numbers
            // at 24 and 27.
            w = 1 + (little.byteAt(24) | little.byteAt(25) << 8 | little.byteAt(26) << 16);
            h = 1 + (little.byteAt(27) | little.byteAt(28) << 8 | little.byteAt(29) << 16);
        } else {
            return false;
        }
    } else {
        bool found = false;
        walkJpegSegments(bytes, [&](unsigned marker, size_t segment, unsigned length) {
            const bool frame =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            unsigned a = 0, b = 0;
            if (frame && length >= 7 && big.u16(segment + 3, a) && big.u16(segment + 5, b)) {
                h = a;
                w = b;
                found = true;
            }
            // The walk stops at the first frame marker, even one too short to read, and then found
            // stays false.
            return frame;
        });
        if (!found)
            return false;
    }
    // Zero, or a size that does not fit in an int, counts as unreadable.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

PhotoImage scaledToFit(const PhotoImage& image, int maxSide) {
    if (image.empty() || maxSide <= 0 || (image.width <= maxSide && image.height <= maxSide))
        return image;
    // Example: 4000 x 3000 with maxSide 1000 gives a factor of 0.25 and a 1000 x 750 result. Each
    // target pixel copies the source pixel at x / 0.25 and y / 0.25, so every fourth column and
    // row.
    const double factor = static_cast<double>(maxSide) / std::max(image.width, image.height);
    PhotoImage scaled;
    // Sizes are truncated, with at least one pixel per side.
    scaled.width = std::max(1, static_cast<int>(image.width * factor));
    scaled.height = std::max(1, static_cast<int>(image.height * factor));
    scaled.rgba.resize(size_t(scaled.width) * scaled.height * 4);
    for (int y = 0; y < scaled.height; ++y) {
        const int sy = std::min(image.height - 1, static_cast<int>(y / factor));
        for (int x = 0; x < scaled.width; ++x) {
            const int sx = std::min(image.width - 1, static_cast<int>(x / factor));
            std::memcpy(&scaled.rgba[(size_t(y) * scaled.width + x) * 4],
                        &image.rgba[(size_t(sy) * image.width + sx) * 4], 4);
        }
    }
    return scaled;
}

void allocatePhotoPixels(PhotoImage& image) {
    image.rgba.resize(size_t(image.width) * image.height * 4);
    // 2 << 20 is 2 MiB. begin rounds the buffer's start up and end rounds its last byte down to
    // that size, so only whole 2 MiB pages inside the buffer get the advice. Example: start
    // 0x100000 and 8 MiB give begin 0x200000 and end 0x800000, so 6 MiB are advised.
    const uintptr_t large = 2 << 20;
    const uintptr_t start = reinterpret_cast<uintptr_t>(image.rgba.data());
    const uintptr_t begin = (start + large - 1) & ~(large - 1);
    const uintptr_t end = (start + image.rgba.size()) & ~(large - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

bool photoIsOpaque(const PhotoImage& image) {
    const unsigned char* pixels = image.rgba.data();
    const size_t count = image.rgba.size() / 4;
    for (size_t i = 0; i < count; ++i) {
        // Byte 3 of each pixel is its alpha. With no pixels the loop never runs, and the result is
        // true.
        if (pixels[i * 4 + 3] != 255)
            return false;
    }
    return true;
}
