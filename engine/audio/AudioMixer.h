// SDL2_mixer behind SimpleAudioEngine: the device, the loaded effects and music, and the map from
// the sound ids handed to games to the mixing channels that play them.
#ifndef ONETAP_ENGINE_AUDIO_AUDIOMIXER_H
#define ONETAP_ENGINE_AUDIO_AUDIOMIXER_H

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace CocosDenshion {

struct MixerLibrary;

class AudioMixer {
public:
    /** Number of effects that can sound at once. */
    static const int kChannelCount = 32;

    /**
     * Opens nothing yet: the mixer library and the default audio device are
     * loaded and opened when the first sound is played (or music preloaded);
     * effects preloaded before that load then. Without a device the mixer
     * stays inert (one log line).
     */
    AudioMixer();
    /** Halts everything, frees every chunk and the music, closes the device. */
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /** True once a device is open and sounds really play. */
    bool hasDevice() const { return m_bOpen; }

    void preloadEffect(const std::string& path);
    unsigned int playEffect(const std::string& path, bool loop, float pan, float gain);
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void stopEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void unloadEffect(const std::string& path);
    float getEffectsVolume() const { return m_fEffectsVolume; }
    void setEffectsVolume(float volume);

    void preloadMusic(const std::string& path);
    void playMusic(const std::string& path, bool loop);
    void stopMusic(bool releaseData);
    void pauseMusic();
    void resumeMusic();
    void rewindMusic();
    bool hasMusic() const { return m_pMusic != nullptr; }
    bool isMusicPlaying() const;
    float getMusicVolume() const { return m_fMusicVolume; }
    void setMusicVolume(float volume);

private:
    /** Opens the device on the first call; true while it is open. */
    bool openDevice();
    /** The loaded chunk for a resolved path, loading it now; NULL (logged once) for a bad file. */
    Mix_Chunk* chunkFor(const std::string& fullPath);
    /** The channel that still plays soundId, or -1. */
    int channelOf(unsigned int soundId) const;
    unsigned int nextSoundId();
    bool loadMusic(const std::string& fullPath);

    const MixerLibrary* m_pMix = nullptr;        // the mixer's functions, once the device is tried
    bool m_bTriedDevice = false;                 // openDevice ran
    bool m_bOpen = false;                        // device open
    std::vector<std::string> m_pendingPreloads;  // effects preloaded before the device was tried
    unsigned int m_uLastSoundId = 0;             // ids count up from 1, mute ones included
    std::map<std::string, Mix_Chunk*> m_chunks;  // loaded effects by resolved path
    std::map<std::string, bool> m_badFiles;      // resolved paths already reported as unplayable
    std::vector<unsigned int> m_channelSoundIds; // sound id last started on each channel
    std::vector<float> m_channelGains;           // gain each channel was started with
    float m_fEffectsVolume = 1.0f;               // 0..1
    Mix_Music* m_pMusic = nullptr;               // loaded music stream
    std::string m_musicPath;                     // resolved path of m_pMusic
    bool m_bMusicLoop = false;                   // last play asked to loop
    float m_fMusicVolume = 1.0f;                 // 0..1
};

} // namespace CocosDenshion

#endif
