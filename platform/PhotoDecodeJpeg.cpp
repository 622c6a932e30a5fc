// JPEG through libjpeg: scaled in the decoder's own DCT (in eighths) as far as the working size allows,
// then averaged down exactly, a row at a time; a scale that lands just below the working size is taken
// as it is.
#include "platform/PhotoDecoders.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/PhotoRows.h"

namespace {

struct JpegErrors {
    jpeg_error_mgr manager; // first: the library knows only this part
    std::jmp_buf jump;
    bool cutShort = false;
};

[[noreturn]] void jpegFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Warnings are not printed; the one that says the data ended early is remembered.
void jpegMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JpegErrors*>(info->err)->cutShort = true;
}

// The EXIF orientation value of the first saved APP1 segment that holds EXIF data; 1 without one.
int savedExifOrientation(j_decompress_ptr info) {
    for (jpeg_saved_marker_ptr marker = info->marker_list; marker; marker = marker->next) {
        const std::string segment(reinterpret_cast<const char*>(marker->data), marker->data_length);
        if (marker->marker == JPEG_APP0 + 1 && segment.compare(0, 6, std::string("Exif\0\0", 6)) == 0)
            return exifSegmentOrientation(segment);
    }
    return 1;
}

// The DCT scale in eighths (1..8) of the smallest scaled size whose longest side still reaches target, or
// lands at most slack below it.
unsigned dctEighths(int longest, int target, int slack) {
    for (unsigned eighths = 1; eighths < 8; ++eighths) {
        if ((longest * static_cast<int>(eighths) + 7) / 8 >= target - slack)
            return eighths;
    }
    return 8;
}

// CMYK as JPEG files store it (inverted, as image editors write it) to RGBA, in place.
void cmykToRgba(unsigned char* row, JDIMENSION width) {
    for (JDIMENSION x = 0; x < width; ++x) {
        unsigned char* pixel = row + size_t(x) * 4;
        const unsigned black = pixel[3];
        for (int i = 0; i < 3; ++i)
            pixel[i] = static_cast<unsigned char>(pixel[i] * black / 255);
        pixel[3] = 255;
    }
}

struct JpegDecode {
    jpeg_decompress_struct info;
    JpegErrors errors;
    std::vector<unsigned char> row;
    std::unique_ptr<PhotoRowSink> sink;
};

// The decode between the library's setjmp and its errors: everything with a destructor lives in the
// caller's frame, so a jump back here skips none.
bool runJpeg(JpegDecode& decode, std::FILE* file, const unsigned char* data, size_t size,
             const PhotoDecodeRequest& request, PhotoImage& image, PhotoProblem& problem) {
    jpeg_decompress_struct& info = decode.info;
    if (setjmp(decode.errors.jump)) {
        problem.fault = decode.errors.cutShort ? PhotoFault::CutShort : PhotoFault::Damaged;
        return false;
    }
    jpeg_create_decompress(&info);
    if (file)
        jpeg_stdio_src(&info, file);
    else
        jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (request.applyExif)
        jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    if (photoOverBounds(request, info.image_width, info.image_height, problem))
        return false;
    const ImageOrientation orientation =
        request.applyExif ? orientationFromExif(savedExifOrientation(&info)) : ImageOrientation::Up;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    if (request.reduceTo > 0) {
        info.scale_num = dctEighths(static_cast<int>(std::max(info.image_width, info.image_height)),
                                    request.reduceTo, request.scaledSlack);
        info.scale_denom = 8;
    }
    jpeg_start_decompress(&info);
    if (info.output_components != 4) {
        problem.fault = PhotoFault::Damaged;
        return false;
    }
    decode.row.resize(size_t(info.output_width) * 4);
    // A scale that landed within the slack is below reduceTo: the sink keeps it as it is.
    decode.sink = std::make_unique<PhotoRowSink>(static_cast<int>(info.output_width),
                                                 static_cast<int>(info.output_height), request.reduceTo,
                                                 orientation, image);
    while (info.output_scanline < info.output_height) {
        if (photoDecodeStopped(request, problem))
            return false;
        JSAMPROW row = decode.row.data();
        if (jpeg_read_scanlines(&info, &row, 1) != 1) {
            problem.fault = PhotoFault::Damaged;
            return false;
        }
        if (cmyk)
            cmykToRgba(row, info.output_width);
        decode.sink->addRow(row);
    }
    if (decode.errors.cutShort) {
        problem.fault = PhotoFault::CutShort;
        return false;
    }
    return true;
}

} // namespace

bool decodeJpeg(std::FILE* file, const unsigned char* data, size_t size, const PhotoDecodeRequest& request,
                PhotoImage& image, PhotoProblem& problem) {
    JpegDecode decode;
    std::memset(&decode.info, 0, sizeof(decode.info));
    decode.info.err = jpeg_std_error(&decode.errors.manager);
    decode.errors.manager.error_exit = jpegFailed;
    decode.errors.manager.emit_message = jpegMessage;
    const bool decoded = runJpeg(decode, file, data, size, request, image, problem);
    jpeg_destroy_decompress(&decode.info);
    return decoded;
}
