/*
 * Loads a shared library through SDL at run time and hands it to a callback that resolves its
 * functions; any failure is logged once and returns false.
 */
#include "platform/OnDemandLibrary.h"

#include <SDL.h>

#include "base/ccMacros.h"

namespace cocos2d {

bool loadLibraryOnDemand(const char* name, const char* area, const char* consequence,
                         const std::function<bool(void* library)>& findFunctions) {
    void* library = SDL_LoadObject(name);
    if (!library) {
        CCLOG("%s: cannot load %s (%s); %s", area, name, SDL_GetError(), consequence);
        return false;
    }
    if (!findFunctions(library)) {
        CCLOG("%s: %s lacks a function the program needs (%s); %s", area, name, SDL_GetError(), consequence);
        // Unloaded here, so a library whose functions were only partly found is not kept.
        SDL_UnloadObject(library);
        return false;
    }
    return true;
}

} // namespace cocos2d
