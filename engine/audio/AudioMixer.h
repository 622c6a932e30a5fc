// SDL2_mixer behind SimpleAudioEngine: the device, the loaded effects and music, and the map from
// the sound ids handed to games to the mixing channels that play them.
#ifndef ONETAP_ENGINE_AUDIO_AUDIOMIXER_H
#define ONETAP_ENGINE_AUDIO_AUDIOMIXER_H

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
struct SDL_Thread;

namespace CocosDenshion {

struct MixerLibrary;

class AudioMixer {
public:
    /** Number of effects that can sound at once. */
    static const int kChannelCount = 32;
    /**
     * Largest effect file read. An effect is a short clip decoded whole into memory: 2 MiB is about two
     * minutes of MP3 at 128 kbit/s or twelve seconds of CD-quality WAV, far more than any effect, and
     * its decoded samples stay near 20 MB.
     */
    static const size_t kEffectFileMaxBytes = 2u * 1024u * 1024u;
    /**
     * Largest music file read. Music is decoded while it plays, but the whole file is held in memory:
     * 16 MiB is about seventeen minutes of MP3 at 128 kbit/s.
     */
    static const size_t kMusicFileMaxBytes = 16u * 1024u * 1024u;

    /**
     * Starts the audio subsystem here and hands the rest to an opener thread: loading the mixer
     * library, opening the default device and decoding the effects preloaded meanwhile. Nothing the
     * caller does later waits for it. Without a device the mixer stays inert (one log line).
     */
    AudioMixer();
    /** Waits for the opener, halts everything, frees every chunk and the music, closes the device. */
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /** True once the device is open and sounds really play; false while it opens and without one. */
    bool hasDevice() const { return m_state.load(std::memory_order_acquire) == DeviceState::Open; }
    /** Waits until the opener has finished; true when the device is open. */
    bool waitUntilOpened();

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
    bool hasMusic() const { return hasDevice() && m_pMusic != nullptr; }
    bool isMusicPlaying() const;
    float getMusicVolume() const { return m_fMusicVolume; }
    void setMusicVolume(float volume);

private:
    enum class DeviceState { Opening, Open, Off };

    /** What was asked while the device was opening, done by the opener before it reports Open. */
    struct AskedWhileOpening {
        std::vector<std::string> preloads; // effects to decode, in order
        std::vector<std::string> unloads;  // effects to free if the opener decoded them already
        std::string music;                 // the last music preloaded or played, "" for none
        bool playMusic = false;            // ... and whether it was played (not stopped since)
        bool loopMusic = false;
    };

    static int runOpener(void* mixer);
    /** On the opener thread: loads the library, opens the device; true when it is open. */
    bool openDevice();
    /** On the opener thread, once the device is open: does what was asked meanwhile, then reports Open. */
    void catchUpAndReportOpen();
    /** While the device opens: lets record note a request for the opener; false when it is not opening. */
    bool whileOpening(const std::function<void(AskedWhileOpening&)>& record);
    /** The loaded chunk for a resolved path, loading it now; NULL (logged once) for a bad file. */
    Mix_Chunk* chunkFor(const std::string& fullPath);
    /** The channel that still plays soundId, or -1. */
    int channelOf(unsigned int soundId) const;
    unsigned int nextSoundId();
    bool loadMusic(const std::string& fullPath);
    void startMusic(bool loop);

    std::atomic<DeviceState> m_state{DeviceState::Off};
    bool m_bSubsystemStarted = false;            // SDL's audio subsystem was started (main thread)
    SDL_Thread* m_pOpener = nullptr;             // joined by waitUntilOpened or the destructor
    std::mutex m_askedMutex;                     // guards m_asked and the change from Opening
    AskedWhileOpening m_asked;                   // requests queued while Opening
    const MixerLibrary* m_pMix = nullptr;        // the mixer's functions, once the device is open
    unsigned int m_uLastSoundId = 0;             // ids count up from 1, mute ones included
    std::map<std::string, Mix_Chunk*> m_chunks;  // loaded effects by resolved path
    std::map<std::string, bool> m_badFiles;      // resolved paths already reported as unplayable
    std::vector<unsigned int> m_channelSoundIds; // sound id last started on each channel
    std::vector<float> m_channelGains;           // gain each channel was started with
    float m_fEffectsVolume = 1.0f;               // 0..1
    Mix_Music* m_pMusic = nullptr;               // loaded music stream
    std::string m_musicPath;                     // resolved path of m_pMusic
    std::string m_musicBytes;                    // the file m_pMusic streams from
    bool m_bMusicLoop = false;                   // last play asked to loop
    std::atomic<float> m_fMusicVolume{1.0f};     // 0..1; the opener starts music asked meanwhile
};

} // namespace CocosDenshion

#endif
