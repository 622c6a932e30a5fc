// The audio engine games talk to: short effects on up to 32 mixing channels and one background
// music stream. Backed by SDL2_mixer; without an audio device every call is a silent no-op. The device
// opens in the background when the engine is first used: an effect asked before it is open is dropped,
// music asked meanwhile starts once it is open, and no call ever waits for it.
#ifndef ONETAP_ENGINE_SIMPLEAUDIOENGINE_H
#define ONETAP_ENGINE_SIMPLEAUDIOENGINE_H

namespace CocosDenshion {

class AudioMixer;

class SimpleAudioEngine {
public:
    /** The process-wide engine; the first call starts opening the device in the background. */
    static SimpleAudioEngine* sharedEngine();
    /**
     * Waits for the device to finish opening, stops every sound, frees what was loaded and closes the
     * device; the next sharedEngine() reopens.
     */
    static void end();

    // ------------------------------------------------------------ background music

    /** Loads the music file (resolved through the file utils) so the next play of it starts at once. */
    void preloadBackgroundMusic(const char* pszFilePath);
    /** Plays the file as background music, replacing any music that plays; bLoop repeats it for ever. */
    void playBackgroundMusic(const char* pszFilePath, bool bLoop = false);
    /** Stops the music; bReleaseData also frees the loaded stream. */
    void stopBackgroundMusic(bool bReleaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /** Restarts the current music from its beginning. */
    void rewindBackgroundMusic();
    /** True once music has been loaded (preloaded or played). */
    bool willPlayBackgroundMusic();
    /** True while music plays and is not paused. */
    bool isBackgroundMusicPlaying();
    /** Music volume in 0..1 (default 1). */
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);

    // ------------------------------------------------------------ effects

    /** Effects volume in 0..1 (default 1); applies to effects playing now and later. */
    float getEffectsVolume();
    void setEffectsVolume(float volume);

    /**
     * Plays an effect and returns its sound id (never 0). An effect not preloaded is loaded now.
     * The same effect may overlap itself. A missing, unreadable or undecodable file, all channels busy,
     * or no audio device (none at all, or not open yet): nothing plays and the id returned is a "mute"
     * id that no call acts on.
     * pitch is not supported and ignored; pan in -1..1; gain in 0..1 scales the effects volume.
     */
    unsigned int playEffect(const char* pszFilePath, bool bLoop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    /** Acts on the sound only while it still plays; ids of finished or mute sounds are ignored. */
    void pauseEffect(unsigned int nSoundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int nSoundId);
    void resumeAllEffects();
    void stopEffect(unsigned int nSoundId);
    void stopAllEffects();

    /**
     * Resolves the path through the file utils and loads the effect (while the device opens, the
     * opener loads it); a bad file is logged once.
     */
    void preloadEffect(const char* pszFilePath);
    /** Stops the effect wherever it plays and frees it. */
    void unloadEffect(const char* pszFilePath);

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine();
    SimpleAudioEngine(const SimpleAudioEngine&) = delete;
    SimpleAudioEngine& operator=(const SimpleAudioEngine&) = delete;

    AudioMixer* m_pMixer; // the SDL2_mixer side; never NULL, inert without a device
};

} // namespace CocosDenshion

#endif
