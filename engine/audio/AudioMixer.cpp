#include "audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "base/ccMacros.h"

namespace CocosDenshion {

namespace {

int toMixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

} // namespace

// ------------------------------------------------------------------ device

AudioMixer::AudioMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        CCLOG("audio: no audio subsystem (%s); sound is off", SDL_GetError());
        return;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        CCLOG("audio: no MP3 decoder (%s); MP3 files will not play", Mix_GetError());
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        CCLOG("audio: no audio device (%s); sound is off", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_bOpen = true;
    Mix_AllocateChannels(kChannelCount);
    m_channelSoundIds.assign(kChannelCount, 0);
    m_channelGains.assign(kChannelCount, 1.0f);
}

AudioMixer::~AudioMixer() {
    if (!m_bOpen) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : m_chunks) {
        Mix_FreeChunk(entry.second);
    }
    if (m_pMusic) {
        Mix_FreeMusic(m_pMusic);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// ------------------------------------------------------------------ effects

Mix_Chunk* AudioMixer::chunkFor(const std::string& fullPath) {
    auto found = m_chunks.find(fullPath);
    if (found != m_chunks.end()) {
        return found->second;
    }
    if (m_badFiles.count(fullPath)) {
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        CCLOG("audio: cannot load effect '%s' (%s); it will play muted", fullPath.c_str(), Mix_GetError());
        m_badFiles[fullPath] = true;
        return nullptr;
    }
    m_chunks[fullPath] = chunk;
    return chunk;
}

unsigned int AudioMixer::nextSoundId() {
    // NOTE: 0 is never handed out, so a zero-initialised member never names a sound.
    if (++m_uLastSoundId == 0) {
        m_uLastSoundId = 1;
    }
    return m_uLastSoundId;
}

int AudioMixer::channelOf(unsigned int soundId) const {
    if (!m_bOpen || soundId == 0) {
        return -1;
    }
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (m_channelSoundIds[channel] == soundId) {
            return Mix_Playing(channel) ? channel : -1;
        }
    }
    return -1;
}

void AudioMixer::preloadEffect(const std::string& path) {
    if (m_bOpen) {
        chunkFor(path);
    }
}

unsigned int AudioMixer::playEffect(const std::string& path, bool loop, float pan, float gain) {
    unsigned int soundId = nextSoundId();
    if (!m_bOpen) {
        return soundId;
    }
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) {
        return soundId;
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannelCount) {
        CCLOG("audio: all %d channels busy; '%s' not played", kChannelCount, path.c_str());
        return soundId;
    }
    m_channelSoundIds[channel] = soundId;
    m_channelGains[channel] = std::clamp(gain, 0.0f, 1.0f);
    Mix_Volume(channel, toMixVolume(m_fEffectsVolume * m_channelGains[channel]));
    float right = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.5f;
    Mix_SetPanning(channel, static_cast<Uint8>((1.0f - right) * 254.0f), static_cast<Uint8>(right * 254.0f));
    return soundId;
}

void AudioMixer::pauseEffect(unsigned int soundId) {
    int channel = channelOf(soundId);
    if (channel >= 0) {
        Mix_Pause(channel);
    }
}

void AudioMixer::resumeEffect(unsigned int soundId) {
    int channel = channelOf(soundId);
    if (channel >= 0) {
        Mix_Resume(channel);
    }
}

void AudioMixer::stopEffect(unsigned int soundId) {
    int channel = channelOf(soundId);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

void AudioMixer::pauseAllEffects() {
    if (m_bOpen) {
        Mix_Pause(-1);
    }
}

void AudioMixer::resumeAllEffects() {
    if (m_bOpen) {
        Mix_Resume(-1);
    }
}

void AudioMixer::stopAllEffects() {
    if (m_bOpen) {
        Mix_HaltChannel(-1);
    }
}

void AudioMixer::unloadEffect(const std::string& path) {
    auto found = m_chunks.find(path);
    if (found == m_chunks.end()) {
        return;
    }
    // Mix_FreeChunk halts every channel still playing the chunk.
    Mix_FreeChunk(found->second);
    m_chunks.erase(found);
}

void AudioMixer::setEffectsVolume(float volume) {
    m_fEffectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (!m_bOpen) {
        return;
    }
    for (int channel = 0; channel < kChannelCount; ++channel) {
        Mix_Volume(channel, toMixVolume(m_fEffectsVolume * m_channelGains[channel]));
    }
}

// ------------------------------------------------------------------ music

bool AudioMixer::loadMusic(const std::string& fullPath) {
    if (m_pMusic && m_musicPath == fullPath) {
        return true;
    }
    if (m_pMusic) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_pMusic);
        m_pMusic = nullptr;
        m_musicPath.clear();
    }
    m_pMusic = Mix_LoadMUS(fullPath.c_str());
    if (!m_pMusic) {
        CCLOG("audio: cannot load music '%s' (%s)", fullPath.c_str(), Mix_GetError());
        return false;
    }
    m_musicPath = fullPath;
    return true;
}

void AudioMixer::preloadMusic(const std::string& path) {
    if (m_bOpen) {
        loadMusic(path);
    }
}

void AudioMixer::playMusic(const std::string& path, bool loop) {
    if (!m_bOpen || !loadMusic(path)) {
        return;
    }
    m_bMusicLoop = loop;
    Mix_VolumeMusic(toMixVolume(m_fMusicVolume));
    if (Mix_PlayMusic(m_pMusic, loop ? -1 : 1) != 0) {
        CCLOG("audio: cannot play music '%s' (%s)", path.c_str(), Mix_GetError());
    }
}

void AudioMixer::stopMusic(bool releaseData) {
    if (!m_bOpen) {
        return;
    }
    Mix_HaltMusic();
    if (releaseData && m_pMusic) {
        Mix_FreeMusic(m_pMusic);
        m_pMusic = nullptr;
        m_musicPath.clear();
    }
}

void AudioMixer::pauseMusic() {
    if (m_bOpen) {
        Mix_PauseMusic();
    }
}

void AudioMixer::resumeMusic() {
    if (m_bOpen) {
        Mix_ResumeMusic();
    }
}

void AudioMixer::rewindMusic() {
    if (m_bOpen && m_pMusic) {
        Mix_PlayMusic(m_pMusic, m_bMusicLoop ? -1 : 1);
    }
}

bool AudioMixer::isMusicPlaying() const {
    return m_bOpen && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void AudioMixer::setMusicVolume(float volume) {
    m_fMusicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_bOpen) {
        Mix_VolumeMusic(toMixVolume(m_fMusicVolume));
    }
}

} // namespace CocosDenshion
