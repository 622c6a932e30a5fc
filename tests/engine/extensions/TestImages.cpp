/*
 * Creates a solid, opaque RGBA PNG of the given size with SDL, saves it at dir/name through
 * SDL_image, and returns that path, or an empty string when the surface cannot be made or the save
 * fails.
 */
#include "TestImages.h"

#include <SDL.h>
#include <SDL_image.h>

namespace onetap_test {

std::string writeTestPng(const std::string& dir, const std::string& name, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return "";
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 120, 40, 255));
    std::string path = dir + "/" + name;
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return rc == 0 ? path : "";
}

} // namespace onetap_test
