/*
 * Looks up SDL_mixer's functions at run time from a shared library and fills one process-wide
 * MixerLibrary table. loadLibraryOnDemand opens the library and passes its handle to a callback
 * that finds each function by name. mixerLibrary keeps the result in function-local statics, so
 * the load is tried only once; later calls get the same table, or NULL if that one try failed.
 */
#include "audio/MixerLibrary.h"

#include <SDL.h>

#include "platform/OnDemandLibrary.h"

namespace CocosDenshion {

namespace {

const char* const s_libraryName = "libSDL2_mixer-2.0.so.0";

// Stores the found address in the table through the cast and reports whether the name was found.
template <typename Function> bool find(void* library, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return *function != nullptr;
}

bool load(MixerLibrary* mix) {
    return cocos2d::loadLibraryOnDemand(s_libraryName, "audio", "sound is off", [mix](void* library) {
// Each member comes from the function of the same name with "Mix_" before it.
#define ONETAP_FIND_MIX(name) find(library, "Mix_" #name, &mix->name)
        // The && chain stops at the first function that is not found, and that alone makes the
        // whole load fail.
        return ONETAP_FIND_MIX(Init) && ONETAP_FIND_MIX(Quit) && ONETAP_FIND_MIX(OpenAudio) &&
               ONETAP_FIND_MIX(CloseAudio) && ONETAP_FIND_MIX(AllocateChannels) &&
               ONETAP_FIND_MIX(LoadWAV_RW) && ONETAP_FIND_MIX(FreeChunk) &&
               ONETAP_FIND_MIX(PlayChannelTimed) && ONETAP_FIND_MIX(Playing) && ONETAP_FIND_MIX(Volume) &&
               ONETAP_FIND_MIX(SetPanning) && ONETAP_FIND_MIX(Pause) && ONETAP_FIND_MIX(Resume) &&
               ONETAP_FIND_MIX(HaltChannel) && ONETAP_FIND_MIX(LoadMUS_RW) && ONETAP_FIND_MIX(FreeMusic) &&
               ONETAP_FIND_MIX(PlayMusic) && ONETAP_FIND_MIX(VolumeMusic) && ONETAP_FIND_MIX(PauseMusic) &&
               ONETAP_FIND_MIX(ResumeMusic) && ONETAP_FIND_MIX(HaltMusic) && ONETAP_FIND_MIX(PlayingMusic) &&
               ONETAP_FIND_MIX(PausedMusic);
#undef ONETAP_FIND_MIX
    });
}

} // namespace

const MixerLibrary* mixerLibrary() {
    static MixerLibrary s_library;
    // C++11 runs this initialisation once, even across threads. A failed load is therefore not
    // retried, and later calls get NULL straight away.
    static const bool s_loaded = load(&s_library);
    return s_loaded ? &s_library : nullptr;
}

} // namespace CocosDenshion
