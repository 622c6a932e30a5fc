// SDL2_mixer, loaded by the audio engine's opener thread rather than linked: the mixer brings a dozen
// decoder libraries (and theirs), whose loading would otherwise lengthen the launch and every test.
#ifndef ONETAP_ENGINE_AUDIO_MIXERLIBRARY_H
#define ONETAP_ENGINE_AUDIO_MIXERLIBRARY_H

#include <SDL_mixer.h>

namespace CocosDenshion {

/** The mixer's functions the audio engine calls, named as in SDL_mixer.h without "Mix_". */
struct MixerLibrary {
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_SetPanning) SetPanning;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_LoadMUS_RW) LoadMUS_RW;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_VolumeMusic) VolumeMusic;
    decltype(&Mix_PauseMusic) PauseMusic;
    decltype(&Mix_ResumeMusic) ResumeMusic;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_PlayingMusic) PlayingMusic;
    decltype(&Mix_PausedMusic) PausedMusic;
};

/**
 * The mixer library, loaded on the first call and kept for the process; NULL when it or one of its
 * functions cannot be found (logged once).
 */
const MixerLibrary* mixerLibrary();

} // namespace CocosDenshion

#endif
