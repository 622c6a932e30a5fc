// Image limits: the size an image declares is read from its header and checked against the budget
// before anything is decoded, so a huge declared size or a decompression bomb is refused at once,
// from a file or from memory, with a log line and an empty image.
#include "RenderTestSupport.h"

#include <zlib.h>

#include "effects/ccEmbeddedData.h"
#include "render/CCImageLimits.h"

USING_NS_CC;

namespace {

// Appends the value as four bytes, most significant first, the byte order PNG uses for lengths,
// sizes and CRCs. Each char cast keeps only the low 8 bits of its shift.
void putBigEndian32(std::string& out, unsigned value) {
    out += static_cast<char>(value >> 24);
    out += static_cast<char>(value >> 16);
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value);
}

// Builds one PNG chunk: the payload length, then the four-letter type and the payload, then a
// CRC-32 computed over type plus payload only, not over the length.
void putPngChunk(std::string& out, const char* type, const std::string& payload) {
    putBigEndian32(out, static_cast<unsigned>(payload.size()));
    const std::string typed = std::string(type, 4) + payload;
    out += typed;
    putBigEndian32(out, static_cast<unsigned>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                    static_cast<uInt>(typed.size()))));
}

/** A grey PNG of w x h; with pixels false only the signature and the header chunk. */
std::string grayPng(unsigned w, unsigned h, bool pixels = true) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    // The IHDR payload is 13 bytes: a 4-byte width, a 4-byte height, then the five single-byte
    // fields below.
    putBigEndian32(header, w);
    putBigEndian32(header, h);
    header += std::string("\x08\x00\x00\x00\x00", 5); // 8-bit grey, deflate, no filter, no interlace
    putPngChunk(png, "IHDR", header);
    // A header-only image ends after IHDR with no IDAT or IEND. That is enough for the header
    // reader and for a size check that must fire before any decoding.
    if (!pixels)
        return png;
    // Each row is one filter byte plus w one-byte grey pixels. So 4097 x 4097 gives 4098 * 4097 =
    // 16,789,506 zero bytes, which level-9 deflate packs into a tiny IDAT.
    const std::string rows(static_cast<size_t>(w + 1) * h, '\0'); // filter byte 0 and black pixels
    // compressBound gives the worst-case output size. compress2 then rewrites packedSize to the
    // real length, and the resize keeps only that much.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
              static_cast<uLong>(rows.size()), 9);
    packed.resize(packedSize);
    putPngChunk(png, "IDAT", packed);
    putPngChunk(png, "IEND", "");
    return png;
}

/** A JPEG's first segments: start of image, an APP0 segment, a fill byte, a baseline frame header. */
std::string jpegHeader(unsigned w, unsigned h) {
    std::string jpeg("\xff\xd8\xff\xe0\x00\x04\x4a\x46\xff\xff\xc0\x00\x11\x08", 14);
    // Height goes before width, each as two bytes, most significant first. For example, 640 x 480
    // is written as 01 e0 then 02 80.
    jpeg += static_cast<char>(h >> 8);
    jpeg += static_cast<char>(h);
    jpeg += static_cast<char>(w >> 8);
    jpeg += static_cast<char>(w);
    jpeg += std::string("\x03\x01\x22\x00", 4);
    return jpeg;
}

/** A RIFF/WebP container whose first chunk has the given type and payload. */
std::string webp(const char* chunkType, const std::string& payload) {
    // The chunk is zero-padded to at least 22 bytes. A 5-byte lossless payload becomes 4 + 4 + 5 =
    // 13 bytes plus 9 zeros.
    std::string chunk = std::string(chunkType, 4) + std::string("\x0a\x00\x00\x00", 4) + payload;
    chunk.resize(std::max<size_t>(chunk.size(), 22), '\0');
    return std::string("RIFF\x00\x00\x00\x00WEBP", 12) + chunk;
}

// Writes three bytes, least significant first, so 16383 becomes ff 3f 00. VP8X stores canvas width
// and height this way, as the size minus one.
std::string littleEndian24(unsigned value) {
    return std::string{static_cast<char>(value), static_cast<char>(value >> 8),
                       static_cast<char>(value >> 16)};
}

} // namespace

class CCImageLimitsTest : public render_test::RenderTest {};

TEST_F(CCImageLimitsTest, HeadersGiveTheDeclaredSize) {
    struct Case {
        const char* name;
        std::string bytes;
        bool known;
        int width, height;
    };
    // An unrecognised input must leave width and height at 0. The 2^32-1 PNG width is expected
    // back as 0x7fffffff, the largest int. The extended WebP reads 16383 and 99 back as 16384 and
    // 100. The cut JPEG keeps 12 of its 22 bytes, ending before the frame header.
    const Case cases[] = {
        {"png", grayPng(300, 200, false), true, 300, 200},
        {"png claiming 2^32-1", grayPng(0xffffffffu, 7, false), true, 0x7fffffff, 7},
        {"jpeg", jpegHeader(640, 480), true, 640, 480},
        {"jpeg cut before its frame", jpegHeader(640, 480).substr(0, 12), false, 0, 0},
        {"webp lossy", webp("VP8 ", std::string("\x00\x00\x00\x9d\x01\x2a\x80\x02\xe0\x01", 10)), true, 640,
         480},
        {"webp lossless", webp("VP8L", std::string("\x2f\x7f\xc2\x77\x00", 5)), true, 640, 480},
        {"webp extended", webp("VP8X", std::string(4, '\0') + littleEndian24(16383) + littleEndian24(99)),
         true, 16384, 100},
        {"gif", std::string("GIF89a\x10\x00\x10\x00", 10), false, 0, 0},
        {"empty", std::string(), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int width = 0;
        int height = 0;
        // The length passed is the string's own, so the empty case hands the reader zero bytes.
        EXPECT_EQ(c.known, ccReadImageHeaderSize(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                                 c.bytes.size(), &width, &height));
        EXPECT_EQ(c.width, width);
        EXPECT_EQ(c.height, height);
    }
}

TEST_F(CCImageLimitsTest, ImagesBeyondTheBudgetAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // NOTE: the bomb is a real, complete PNG: 16.8 million black pixels packed into about 20 KB.
    const Case cases[] = {
        {"huge declared png", grayPng(100000, 100000, false)},
        {"empty declared png", grayPng(0, 0, false)},
        {"png one pixel over the side", grayPng(kCCImageMaxSide + 1, 1, false)},
        {"decompression bomb", grayPng(4097, 4097)},
        {"huge declared jpeg", jpegHeader(60000, 60000)},
        {"huge declared webp",
         webp("VP8X", std::string(4, '\0') + littleEndian24(16383) + littleEndian24(16383))},
        {"gif", std::string("GIF89a\x10\x00\x10\x00", 10) + std::string(64, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses one file name, and writeFile replaces the previous case's bytes.
        render_test::writeFile(path("bad.img"), c.bytes);
        // The log is cleared first so the final non-empty check counts only lines from this case's
        // two refusals.
        render_test::capturedLog().clear();
        CCImage fromFile;
        EXPECT_FALSE(fromFile.initWithImageFile(path("bad.img").c_str()));
        EXPECT_EQ(0, fromFile.getDataLen());
        CCImage fromMemory;
        // const_cast is needed because this overload takes a non-const pointer.
        EXPECT_FALSE(fromMemory.initWithImageData(const_cast<char*>(c.bytes.data()),
                                                  static_cast<int>(c.bytes.size())));
        EXPECT_EQ(0, fromMemory.getDataLen());
        EXPECT_FALSE(render_test::capturedLog().empty());
    }
}

TEST_F(CCImageLimitsTest, ImagesWithinTheBudgetDecode) {
    const std::string png = grayPng(64, 32);
    CCImage image;
    ASSERT_TRUE(image.initWithImageData(const_cast<char*>(png.data()), static_cast<int>(png.size())));
    EXPECT_EQ(64, image.getWidth());
    EXPECT_EQ(32, image.getHeight());
    // Decoded data is four bytes per pixel even though the source is 8-bit grey: 64 * 32 * 4 =
    // 8192.
    EXPECT_EQ(64 * 32 * 4, image.getDataLen());

    // 16 pixels of 4 bytes each, all 255, make a 4 x 4 raw image.
    std::vector<unsigned char> raw(16 * 4, 255);
    EXPECT_TRUE(
        image.initWithImageData(raw.data(), static_cast<int>(raw.size()), CCImage::kFmtRawData, 4, 4));
    // The same buffer is refused when its declared width is one past kCCImageMaxSide.
    EXPECT_FALSE(image.initWithImageData(raw.data(), static_cast<int>(raw.size()), CCImage::kFmtRawData,
                                         kCCImageMaxSide + 1, 1));
}

TEST_F(CCImageLimitsTest, EmbeddedDataStopsInflatingAtItsLimit) {
    const std::string zeros(1 << 20, '\0');
    uLongf packedSize = compressBound(static_cast<uLong>(zeros.size()));
    std::vector<unsigned char> packed(packedSize);
    compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(zeros.data()),
              static_cast<uLong>(zeros.size()), 9);
    packed.resize(packedSize);
    std::vector<unsigned char> out;
    // A 1000-byte limit is far below the 1,048,576 bytes the stream expands to, so inflating
    // returns false and leaves out empty. A limit equal to the full size succeeds and fills out
    // completely.
    EXPECT_FALSE(ccInflateMemory(packed, out, 1000));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(ccInflateMemory(packed, out, zeros.size()));
    EXPECT_EQ(zeros.size(), out.size());
}
