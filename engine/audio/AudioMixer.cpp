#include "audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "audio/MixerLibrary.h"
#include "base/ccMacros.h"

namespace CocosDenshion {

namespace {

int toMixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

} // namespace

// ------------------------------------------------------------------ device

AudioMixer::AudioMixer() {}

bool AudioMixer::openDevice() {
    if (m_bTriedDevice) {
        return m_bOpen;
    }
    m_bTriedDevice = true;
    m_pMix = mixerLibrary();
    if (!m_pMix) {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        CCLOG("audio: no audio subsystem (%s); sound is off", SDL_GetError());
        return false;
    }
    if ((m_pMix->Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        CCLOG("audio: no MP3 decoder (%s); MP3 files will not play", Mix_GetError());
    }
    if (m_pMix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        CCLOG("audio: no audio device (%s); sound is off", Mix_GetError());
        m_pMix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_bOpen = true;
    m_pMix->AllocateChannels(kChannelCount);
    m_channelSoundIds.assign(kChannelCount, 0);
    m_channelGains.assign(kChannelCount, 1.0f);
    // Effects preloaded before the device was needed load now.
    for (const std::string& path : m_pendingPreloads) {
        chunkFor(path);
    }
    m_pendingPreloads.clear();
    return true;
}

AudioMixer::~AudioMixer() {
    if (!m_bOpen) {
        return;
    }
    m_pMix->HaltChannel(-1);
    m_pMix->HaltMusic();
    for (auto& entry : m_chunks) {
        m_pMix->FreeChunk(entry.second);
    }
    if (m_pMusic) {
        m_pMix->FreeMusic(m_pMusic);
    }
    m_pMix->CloseAudio();
    m_pMix->Quit();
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
    Mix_Chunk* chunk = m_pMix->LoadWAV_RW(SDL_RWFromFile(fullPath.c_str(), "rb"), 1);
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
            return m_pMix->Playing(channel) ? channel : -1;
        }
    }
    return -1;
}

void AudioMixer::preloadEffect(const std::string& path) {
    if (!m_bTriedDevice) {
        // The device opens with the first sound played; the file loads then.
        m_pendingPreloads.push_back(path);
    } else if (m_bOpen) {
        chunkFor(path);
    }
}

unsigned int AudioMixer::playEffect(const std::string& path, bool loop, float pan, float gain) {
    unsigned int soundId = nextSoundId();
    if (!openDevice()) {
        return soundId;
    }
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) {
        return soundId;
    }
    int channel = m_pMix->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0 || channel >= kChannelCount) {
        CCLOG("audio: all %d channels busy; '%s' not played", kChannelCount, path.c_str());
        return soundId;
    }
    m_channelSoundIds[channel] = soundId;
    m_channelGains[channel] = std::clamp(gain, 0.0f, 1.0f);
    m_pMix->Volume(channel, toMixVolume(m_fEffectsVolume * m_channelGains[channel]));
    float right = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.5f;
    m_pMix->SetPanning(channel, static_cast<Uint8>((1.0f - right) * 254.0f),
                       static_cast<Uint8>(right * 254.0f));
    return soundId;
}

void AudioMixer::pauseEffect(unsigned int soundId) {
    int channel = channelOf(soundId);
    if (channel >= 0) {
        m_pMix->Pause(channel);
    }
}

void AudioMixer::resumeEffect(unsigned int soundId) {
    int channel = channelOf(soundId);
    if (channel >= 0) {
        m_pMix->Resume(channel);
    }
}

void AudioMixer::stopEffect(unsigned int soundId) {
    int channel = channelOf(soundId);
    if (channel >= 0) {
        m_pMix->HaltChannel(channel);
    }
}

void AudioMixer::pauseAllEffects() {
    if (m_bOpen) {
        m_pMix->Pause(-1);
    }
}

void AudioMixer::resumeAllEffects() {
    if (m_bOpen) {
        m_pMix->Resume(-1);
    }
}

void AudioMixer::stopAllEffects() {
    if (m_bOpen) {
        m_pMix->HaltChannel(-1);
    }
}

void AudioMixer::unloadEffect(const std::string& path) {
    m_pendingPreloads.erase(std::remove(m_pendingPreloads.begin(), m_pendingPreloads.end(), path),
                            m_pendingPreloads.end());
    auto found = m_chunks.find(path);
    if (found == m_chunks.end()) {
        return;
    }
    // Mix_FreeChunk halts every channel still playing the chunk.
    m_pMix->FreeChunk(found->second);
    m_chunks.erase(found);
}

void AudioMixer::setEffectsVolume(float volume) {
    m_fEffectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (!m_bOpen) {
        return;
    }
    for (int channel = 0; channel < kChannelCount; ++channel) {
        m_pMix->Volume(channel, toMixVolume(m_fEffectsVolume * m_channelGains[channel]));
    }
}

// ------------------------------------------------------------------ music

bool AudioMixer::loadMusic(const std::string& fullPath) {
    if (m_pMusic && m_musicPath == fullPath) {
        return true;
    }
    if (m_pMusic) {
        m_pMix->HaltMusic();
        m_pMix->FreeMusic(m_pMusic);
        m_pMusic = nullptr;
        m_musicPath.clear();
    }
    m_pMusic = m_pMix->LoadMUS(fullPath.c_str());
    if (!m_pMusic) {
        CCLOG("audio: cannot load music '%s' (%s)", fullPath.c_str(), Mix_GetError());
        return false;
    }
    m_musicPath = fullPath;
    return true;
}

void AudioMixer::preloadMusic(const std::string& path) {
    if (openDevice()) {
        loadMusic(path);
    }
}

void AudioMixer::playMusic(const std::string& path, bool loop) {
    if (!openDevice() || !loadMusic(path)) {
        return;
    }
    m_bMusicLoop = loop;
    m_pMix->VolumeMusic(toMixVolume(m_fMusicVolume));
    if (m_pMix->PlayMusic(m_pMusic, loop ? -1 : 1) != 0) {
        CCLOG("audio: cannot play music '%s' (%s)", path.c_str(), Mix_GetError());
    }
}

void AudioMixer::stopMusic(bool releaseData) {
    if (!m_bOpen) {
        return;
    }
    m_pMix->HaltMusic();
    if (releaseData && m_pMusic) {
        m_pMix->FreeMusic(m_pMusic);
        m_pMusic = nullptr;
        m_musicPath.clear();
    }
}

void AudioMixer::pauseMusic() {
    if (m_bOpen) {
        m_pMix->PauseMusic();
    }
}

void AudioMixer::resumeMusic() {
    if (m_bOpen) {
        m_pMix->ResumeMusic();
    }
}

void AudioMixer::rewindMusic() {
    if (m_bOpen && m_pMusic) {
        m_pMix->PlayMusic(m_pMusic, m_bMusicLoop ? -1 : 1);
    }
}

bool AudioMixer::isMusicPlaying() const {
    return m_bOpen && m_pMix->PlayingMusic() && !m_pMix->PausedMusic();
}

void AudioMixer::setMusicVolume(float volume) {
    m_fMusicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_bOpen) {
        m_pMix->VolumeMusic(toMixVolume(m_fMusicVolume));
    }
}

} // namespace CocosDenshion
