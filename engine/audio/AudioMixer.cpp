#include "audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "audio/MixerLibrary.h"
#include "base/CCFileRead.h"
#include "base/ccMacros.h"

namespace CocosDenshion {

namespace {

int toMixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

/**
 * Reads a sound file whole into bytes through the bounded reader, so that a FIFO cannot block and a
 * device or a huge file cannot fill the memory; NULL when read, else why it was not.
 */
const char* readSoundFile(const std::string& fullPath, size_t maxBytes, std::string& bytes) {
    const cocos2d::CCFileReadStatus status = cocos2d::ccReadRegularFile(fullPath, maxBytes, bytes);
    return status == cocos2d::CCFileReadStatus::Read ? nullptr : cocos2d::ccFileReadProblem(status);
}

/** A read-only stream over bytes, which must outlive it. */
SDL_RWops* streamOver(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

template <typename Item> void eraseAll(std::vector<Item>& items, const Item& item) {
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

} // namespace

// ------------------------------------------------------------------ device

// NOTE: opening a device, on a real sound server more so, takes tens of milliseconds; the opener
// thread does it so that no frame waits. An effect asked before the device is open is dropped (its id
// is a mute one); music asked meanwhile starts once it is open; preloads are decoded by the opener.
AudioMixer::AudioMixer() {
    // SDL's subsystems are started here, on the caller's (main) thread: their reference counts are
    // not guarded, and the audio subsystem shares the events one with the video subsystem.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        CCLOG("audio: no audio subsystem (%s); sound is off", SDL_GetError());
        return;
    }
    m_bSubsystemStarted = true;
    m_state.store(DeviceState::Opening);
    // NOTE: an SDL thread, so that SDL's per-thread error text is freed when it ends.
    m_pOpener = SDL_CreateThread(&AudioMixer::runOpener, "audio-open", this);
    if (!m_pOpener) {
        CCLOG("audio: cannot start the device opener (%s); sound is off", SDL_GetError());
        m_state.store(DeviceState::Off);
    }
}

int AudioMixer::runOpener(void* mixer) {
    AudioMixer* self = static_cast<AudioMixer*>(mixer);
    if (self->openDevice()) {
        self->catchUpAndReportOpen();
    } else {
        std::lock_guard<std::mutex> lock(self->m_askedMutex);
        self->m_asked = AskedWhileOpening();
        self->m_state.store(DeviceState::Off, std::memory_order_release);
    }
    return 0;
}

bool AudioMixer::openDevice() {
    const MixerLibrary* mix = mixerLibrary();
    if (!mix) {
        return false;
    }
    if ((mix->Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        CCLOG("audio: no MP3 decoder (%s); MP3 files will not play", Mix_GetError());
    }
    if (mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        CCLOG("audio: no audio device (%s); sound is off", Mix_GetError());
        mix->Quit();
        return false;
    }
    m_pMix = mix;
    m_pMix->AllocateChannels(kChannelCount);
    m_channelSoundIds.assign(kChannelCount, 0);
    m_channelGains.assign(kChannelCount, 1.0f);
    return true;
}

void AudioMixer::catchUpAndReportOpen() {
    std::unique_lock<std::mutex> lock(m_askedMutex);
    // NOTE: the lock is let go while a file decodes, so a request made meanwhile never waits for it.
    while (!m_asked.preloads.empty()) {
        const std::string path = m_asked.preloads.front();
        m_asked.preloads.erase(m_asked.preloads.begin());
        lock.unlock();
        chunkFor(path);
        lock.lock();
    }
    for (const std::string& path : m_asked.unloads) {
        auto found = m_chunks.find(path);
        if (found != m_chunks.end()) {
            m_pMix->FreeChunk(found->second);
            m_chunks.erase(found);
        }
    }
    if (!m_asked.music.empty() && loadMusic(m_asked.music) && m_asked.playMusic) {
        startMusic(m_asked.loopMusic);
    }
    m_asked = AskedWhileOpening();
    m_state.store(DeviceState::Open, std::memory_order_release);
}

bool AudioMixer::whileOpening(const std::function<void(AskedWhileOpening&)>& record) {
    if (m_state.load(std::memory_order_acquire) != DeviceState::Opening) {
        return false;
    }
    std::lock_guard<std::mutex> lock(m_askedMutex);
    if (m_state.load(std::memory_order_acquire) != DeviceState::Opening) {
        return false;
    }
    record(m_asked);
    return true;
}

bool AudioMixer::waitUntilOpened() {
    if (m_pOpener) {
        SDL_WaitThread(m_pOpener, nullptr);
        m_pOpener = nullptr;
    }
    return hasDevice();
}

AudioMixer::~AudioMixer() {
    if (waitUntilOpened()) {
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
    }
    if (m_bSubsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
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
    std::string bytes;
    const char* problem = readSoundFile(fullPath, kEffectFileMaxBytes, bytes);
    Mix_Chunk* chunk = problem ? nullptr : m_pMix->LoadWAV_RW(streamOver(bytes), 1);
    if (!chunk) {
        CCLOG("audio: cannot load effect '%s' (%s); it will play muted", fullPath.c_str(),
              problem ? problem : Mix_GetError());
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
    if (!hasDevice() || soundId == 0) {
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
    const bool queued = whileOpening([&path](AskedWhileOpening& asked) {
        asked.preloads.push_back(path);
        eraseAll(asked.unloads, path);
    });
    if (!queued && hasDevice()) {
        chunkFor(path);
    }
}

unsigned int AudioMixer::playEffect(const std::string& path, bool loop, float pan, float gain) {
    unsigned int soundId = nextSoundId();
    if (!hasDevice()) {
        return soundId; // still opening (the effect is dropped, never waited for), or no device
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
    if (hasDevice()) {
        m_pMix->Pause(-1);
    }
}

void AudioMixer::resumeAllEffects() {
    if (hasDevice()) {
        m_pMix->Resume(-1);
    }
}

void AudioMixer::stopAllEffects() {
    if (hasDevice()) {
        m_pMix->HaltChannel(-1);
    }
}

void AudioMixer::unloadEffect(const std::string& path) {
    const bool queued = whileOpening([&path](AskedWhileOpening& asked) {
        eraseAll(asked.preloads, path);
        asked.unloads.push_back(path);
    });
    if (queued || !hasDevice()) {
        return;
    }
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
    if (!hasDevice()) {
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
    // NOTE: the music streams from m_musicBytes while it plays, so the file is read straight into it.
    const char* problem = readSoundFile(fullPath, kMusicFileMaxBytes, m_musicBytes);
    m_pMusic = problem ? nullptr : m_pMix->LoadMUS_RW(streamOver(m_musicBytes), 1);
    if (!m_pMusic) {
        CCLOG("audio: cannot load music '%s' (%s)", fullPath.c_str(), problem ? problem : Mix_GetError());
        m_musicBytes.clear();
        return false;
    }
    m_musicPath = fullPath;
    return true;
}

void AudioMixer::startMusic(bool loop) {
    m_bMusicLoop = loop;
    m_pMix->VolumeMusic(toMixVolume(m_fMusicVolume));
    if (m_pMix->PlayMusic(m_pMusic, loop ? -1 : 1) != 0) {
        CCLOG("audio: cannot play music '%s' (%s)", m_musicPath.c_str(), Mix_GetError());
    }
}

void AudioMixer::preloadMusic(const std::string& path) {
    const bool queued = whileOpening([&path](AskedWhileOpening& asked) {
        asked.playMusic = asked.playMusic && asked.music == path;
        asked.music = path;
    });
    if (!queued && hasDevice()) {
        loadMusic(path);
    }
}

void AudioMixer::playMusic(const std::string& path, bool loop) {
    const bool queued = whileOpening([&path, loop](AskedWhileOpening& asked) {
        asked.music = path;
        asked.playMusic = true;
        asked.loopMusic = loop;
    });
    if (!queued && hasDevice() && loadMusic(path)) {
        startMusic(loop);
    }
}

void AudioMixer::stopMusic(bool releaseData) {
    const bool queued = whileOpening([releaseData](AskedWhileOpening& asked) {
        asked.playMusic = false;
        if (releaseData) {
            asked.music.clear();
        }
    });
    if (queued || !hasDevice()) {
        return;
    }
    m_pMix->HaltMusic();
    if (releaseData && m_pMusic) {
        m_pMix->FreeMusic(m_pMusic);
        m_pMusic = nullptr;
        m_musicPath.clear();
        m_musicBytes.clear();
    }
}

void AudioMixer::pauseMusic() {
    if (hasDevice()) {
        m_pMix->PauseMusic();
    }
}

void AudioMixer::resumeMusic() {
    if (hasDevice()) {
        m_pMix->ResumeMusic();
    }
}

void AudioMixer::rewindMusic() {
    if (hasDevice() && m_pMusic) {
        m_pMix->PlayMusic(m_pMusic, m_bMusicLoop ? -1 : 1);
    }
}

bool AudioMixer::isMusicPlaying() const {
    return hasDevice() && m_pMix->PlayingMusic() && !m_pMix->PausedMusic();
}

void AudioMixer::setMusicVolume(float volume) {
    m_fMusicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (hasDevice()) {
        m_pMix->VolumeMusic(toMixVolume(m_fMusicVolume));
    }
}

} // namespace CocosDenshion
