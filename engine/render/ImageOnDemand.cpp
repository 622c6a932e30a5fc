// The SDL2_image functions the program calls, defined here and handed on to SDL2_image, which is
// loaded on the first call instead of being linked: PNGs are decoded with libpng, so a launch has no
// use for it, and it brings the JPEG, TIFF and WebP libraries (and theirs). A call to an SDL2_image
// function not listed here fails to link: add it to the list below.
#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

#include "platform/OnDemandLibrary.h"

namespace {

const char* const s_libraryName = "libSDL2_image-2.0.so.0";

#define ONETAP_IMAGE_FUNCTIONS(F)                                                                            \
    F(IMG_Load)                                                                                              \
    F(IMG_Load_RW)                                                                                           \
    F(IMG_SavePNG)                                                                                           \
    F(IMG_SaveJPG)                                                                                           \
    F(IMG_SaveJPG_RW)

struct ImageLibrary {
#define ONETAP_IMAGE_MEMBER(name) decltype(&::name) name;
    ONETAP_IMAGE_FUNCTIONS(ONETAP_IMAGE_MEMBER)
#undef ONETAP_IMAGE_MEMBER
};

bool load(ImageLibrary* image) {
    return cocos2d::loadLibraryOnDemand(
        s_libraryName, "images", "only PNG images can be read, and none saved", [image](void* library) {
            bool found = true;
#define ONETAP_IMAGE_FIND(name)                                                                              \
    image->name = reinterpret_cast<decltype(&::name)>(SDL_LoadFunction(library, #name));                     \
    found = found && image->name != nullptr;
            ONETAP_IMAGE_FUNCTIONS(ONETAP_IMAGE_FIND)
#undef ONETAP_IMAGE_FIND
            return found;
        });
}

/** The loaded library (once, from whichever thread asks first), or NULL with the SDL error set. */
const ImageLibrary* imageLibrary() {
    static ImageLibrary s_library;
    static bool s_loaded = false;
    static std::once_flag s_once;
    std::call_once(s_once, [] { s_loaded = load(&s_library); });
    if (!s_loaded) {
        SDL_SetError("%s is not available", s_libraryName);
        return nullptr;
    }
    return &s_library;
}

} // namespace

// Each function below hands its arguments to SDL2_image's, or fails as SDL2_image does (NULL or -1,
// the reason in SDL_GetError) when it cannot be loaded.
extern "C" {

SDL_Surface* IMG_Load(const char* file) {
    const ImageLibrary* image = imageLibrary();
    return image ? image->IMG_Load(file) : NULL;
}

SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc) {
    const ImageLibrary* image = imageLibrary();
    if (!image) {
        if (src && freesrc) {
            SDL_RWclose(src);
        }
        return NULL;
    }
    return image->IMG_Load_RW(src, freesrc);
}

int IMG_SavePNG(SDL_Surface* surface, const char* file) {
    const ImageLibrary* image = imageLibrary();
    return image ? image->IMG_SavePNG(surface, file) : -1;
}

int IMG_SaveJPG(SDL_Surface* surface, const char* file, int quality) {
    const ImageLibrary* image = imageLibrary();
    return image ? image->IMG_SaveJPG(surface, file, quality) : -1;
}

int IMG_SaveJPG_RW(SDL_Surface* surface, SDL_RWops* dst, int freedst, int quality) {
    const ImageLibrary* image = imageLibrary();
    if (!image) {
        if (dst && freedst) {
            SDL_RWclose(dst);
        }
        return -1;
    }
    return image->IMG_SaveJPG_RW(surface, dst, freedst, quality);
}

} // extern "C"
