// The PNG through libpng at zlib's run-length strategy with the Up filter: on a camera photo it is
// three to four times faster than the default compression and its file no larger. The JPEG through
// libjpeg, which reads the RGBA rows as they are.
#include "platform/PhotoEncode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "platform/PhotoPngErrors.h"

namespace {

// The encoders write through buffers of this many bytes.
const size_t s_writeBuffer = 1 << 18;

struct PngWrite {
    png_structp png = nullptr;
    png_infop info = nullptr;
};

// The write between libpng's setjmp and its errors: nothing here has a destructor.
bool runPngWrite(PngWrite& write, std::FILE* file, const PhotoImage& image, const PhotoStop* stop) {
    png_structp png = write.png;
    if (setjmp(png_jmpbuf(png)))
        return false;
    const bool opaque = photoIsOpaque(image);
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_buffer_size(png, s_writeBuffer);
    png_set_IHDR(png, write.info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, write.info);
    if (opaque)
        png_set_filler(png, 0, PNG_FILLER_AFTER); // each RGBA pixel is written as RGB
    const size_t stride = size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        if (photoStopped(stop))
            return false;
        png_write_row(png, image.rgba.data() + size_t(y) * stride);
    }
    png_write_end(png, write.info);
    return true;
}

struct JpegErrors {
    jpeg_error_mgr manager; // first: the library knows only this part
    std::jmp_buf jump;
};

[[noreturn]] void jpegFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// The library's output, appended to a string a buffer at a time.
struct JpegWrite {
    jpeg_compress_struct info;
    JpegErrors errors;
    jpeg_destination_mgr destination;
    std::vector<unsigned char> buffer;
    std::string out;
};

JpegWrite& jpegWriteOf(j_compress_ptr info) {
    return *static_cast<JpegWrite*>(info->client_data);
}

void startJpegOutput(j_compress_ptr info) {
    JpegWrite& write = jpegWriteOf(info);
    write.destination.next_output_byte = write.buffer.data();
    write.destination.free_in_buffer = write.buffer.size();
}

boolean flushJpegBuffer(j_compress_ptr info) {
    JpegWrite& write = jpegWriteOf(info);
    write.out.append(reinterpret_cast<const char*>(write.buffer.data()), write.buffer.size());
    startJpegOutput(info);
    return TRUE;
}

void endJpegOutput(j_compress_ptr info) {
    JpegWrite& write = jpegWriteOf(info);
    write.out.append(reinterpret_cast<const char*>(write.buffer.data()),
                     write.buffer.size() - write.destination.free_in_buffer);
}

// The encode between libjpeg's setjmp and its errors: everything with a destructor lives in the
// caller's frame.
bool runJpegWrite(JpegWrite& write, const PhotoImage& image, int quality, const PhotoStop* stop) {
    jpeg_compress_struct& info = write.info;
    if (setjmp(write.errors.jump))
        return false;
    jpeg_create_compress(&info);
    info.dest = &write.destination;
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA; // the alpha is left out
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = size_t(image.width) * 4;
    while (info.next_scanline < info.image_height) {
        if (photoStopped(stop))
            return false;
        // NOTE: the library only reads the rows it is given.
        JSAMPROW row = const_cast<unsigned char*>(image.rgba.data()) + size_t(info.next_scanline) * stride;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

bool savePng(const PhotoImage& image, const std::string& path, const PhotoStop* stop) {
    if (image.empty())
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    PngWrite write;
    write.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, photoPngFailed, photoPngWarned);
    write.info = write.png ? png_create_info_struct(write.png) : NULL;
    bool written = write.info && runPngWrite(write, file, image, stop);
    png_destroy_write_struct(&write.png, &write.info);
    written = std::fflush(file) == 0 && written;
    return std::fclose(file) == 0 && written;
}

std::string encodeJpeg(const PhotoImage& image, int quality, const PhotoStop* stop) {
    if (image.empty())
        return "";
    JpegWrite write;
    std::memset(&write.info, 0, sizeof(write.info));
    write.info.err = jpeg_std_error(&write.errors.manager);
    write.info.client_data = &write;
    write.errors.manager.error_exit = jpegFailed;
    write.destination.init_destination = startJpegOutput;
    write.destination.empty_output_buffer = flushJpegBuffer;
    write.destination.term_destination = endJpegOutput;
    write.buffer.resize(s_writeBuffer);
    const bool encoded = runJpegWrite(write, image, quality, stop);
    jpeg_destroy_compress(&write.info);
    return encoded ? std::move(write.out) : std::string();
}
