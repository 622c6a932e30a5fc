// PNG through libpng, one row at a time into the reduced photo. An interlaced PNG's passes come in out of
// order: each reduced pixel takes the source pixel nearest its centre, whichever pass brings it.
#include "platform/PhotoDecoders.h"

#include <csetjmp>
#include <memory>
#include <vector>

#include <png.h>

#include "platform/PhotoPngErrors.h"
#include "platform/PhotoRows.h"

namespace {

struct PngDecode {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<unsigned char> row;
    std::unique_ptr<PhotoRowSink> sink;
};

// The decode between libpng's setjmp and its errors: everything with a destructor lives in the caller's
// frame, so a jump back here skips none.
bool runPng(PngDecode& decode, std::FILE* file, const PhotoDecodeRequest& request, PhotoImage& image,
            PhotoProblem& problem) {
    png_structp png = decode.png;
    if (setjmp(png_jmpbuf(png))) {
        problem.fault = std::feof(file) ? PhotoFault::CutShort : PhotoFault::Damaged;
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, decode.info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, decode.info, &width, &height, &depth, &colour, &interlace, NULL, NULL);
    if (photoOverBounds(request, width, height, problem))
        return false;
    // Every kind of PNG as 8-bit RGBA: palettes, grey and low depths expanded, 16 bits rounded to 8, an
    // opaque alpha added where there is none.
    png_set_expand(png);
    if (depth == 16)
        png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, decode.info);
    if (png_get_rowbytes(png, decode.info) != size_t(width) * 4) {
        problem.fault = PhotoFault::Damaged;
        return false;
    }
    decode.row.resize(size_t(width) * 4);
    decode.sink = std::make_unique<PhotoRowSink>(static_cast<int>(width), static_cast<int>(height),
                                                 request.reduceTo, ImageOrientation::Up, image);
    unsigned char* row = decode.row.data();
    if (interlace == PNG_INTERLACE_NONE) {
        for (png_uint_32 y = 0; y < height; ++y) {
            if (photoDecodeStopped(request, problem))
                return false;
            png_read_row(png, row, NULL);
            decode.sink->addRow(row);
        }
        return true;
    }
    for (int pass = 0; pass < 7; ++pass) {
        const png_uint_32 columns = PNG_PASS_COLS(width, pass);
        const png_uint_32 rows = PNG_PASS_ROWS(height, pass);
        if (columns == 0 || rows == 0)
            continue; // libpng skips an empty pass
        for (png_uint_32 passRow = 0; passRow < rows; ++passRow) {
            if (photoDecodeStopped(request, problem))
                return false;
            png_read_row(png, row, NULL);
            const int y = static_cast<int>(PNG_ROW_FROM_PASS_ROW(passRow, pass));
            for (png_uint_32 column = 0; column < columns; ++column)
                decode.sink->placeSample(static_cast<int>(PNG_COL_FROM_PASS_COL(column, pass)), y,
                                         row + size_t(column) * 4);
        }
    }
    return true;
}

} // namespace

bool decodePngRows(std::FILE* file, const PhotoDecodeRequest& request, PhotoImage& image,
                   PhotoProblem& problem) {
    PngDecode decode;
    decode.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, photoPngFailed, photoPngWarned);
    decode.info = decode.png ? png_create_info_struct(decode.png) : NULL;
    bool decoded = false;
    if (decode.info)
        decoded = runPng(decode, file, request, image, problem);
    else
        problem.fault = PhotoFault::Damaged;
    png_destroy_read_struct(&decode.png, &decode.info, NULL);
    return decoded;
}
