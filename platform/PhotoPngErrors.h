// libpng's error and warning handlers for the photo decoder and encoder: an error jumps back to the
// setjmp of the call that met it; warnings are dropped.
#ifndef ONETAP_PLATFORM_PHOTOPNGERRORS_H
#define ONETAP_PLATFORM_PHOTOPNGERRORS_H

#include <png.h>

[[noreturn]] inline void photoPngFailed(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

inline void photoPngWarned(png_structp, png_const_charp) {}

#endif
