/*
 * Implements SimpleAudioEngine as a thin layer over one AudioMixer, along with the process-wide
 * shared engine and the request listener. Each play or preload call first reports the file, as the
 * game named it, to the listener. It then resolves the file to a full path and passes it to the
 * mixer. Stop, pause, resume and volume calls go straight through. The mixer pointer is kept
 * beside the engine, so the device queries can answer without creating an engine.
 */
#include "SimpleAudioEngine.h"

#include <string>
#include <utility>

#include "audio/AudioDevice.h"
#include "audio/AudioMixer.h"
#include "audio/AudioRequests.h"
#include "base/CCFileUtils.h"

namespace CocosDenshion {

namespace {

// Created lazily by sharedEngine and destroyed by end; s_pSharedMixer is set and cleared along
// with it.
SimpleAudioEngine* s_pSharedEngine = nullptr;
AudioMixer* s_pSharedMixer = nullptr; // the shared engine's
AudioRequestListener s_requestListener;

// A NULL path is reported as "", so the listener never receives NULL.
void tellListener(AudioRequestKind kind, const char* path) {
    if (s_requestListener)
        s_requestListener(kind, path ? path : "");
}

// A NULL or empty name skips the file lookup and gives an empty path.
std::string resolvePath(const char* path) {
    if (!path || !*path) {
        return std::string();
    }
    return cocos2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
}

} // namespace

void setAudioRequestListener(AudioRequestListener listener) {
    s_requestListener = std::move(listener);
}

// Returns false when there is no shared engine, and does not create one.
bool isAudioDeviceOpen() {
    return s_pSharedMixer && s_pSharedMixer->hasDevice();
}

// Blocks until the opener thread has been joined; returns false at once without an engine.
bool waitForAudioDevice() {
    return s_pSharedMixer && s_pSharedMixer->waitUntilOpened();
}

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    if (!s_pSharedEngine) {
        s_pSharedEngine = new SimpleAudioEngine();
        s_pSharedMixer = s_pSharedEngine->m_pMixer;
    }
    return s_pSharedEngine;
}

void SimpleAudioEngine::end() {
    // Cleared before the delete because the mixer's destructor waits on the opener. From here on,
    // the device queries answer false instead of reaching a mixer that is being destroyed.
    s_pSharedMixer = nullptr;
    delete s_pSharedEngine;
    s_pSharedEngine = nullptr;
}

// The mixer constructor starts SDL's audio subsystem, so the first sharedEngine call belongs on
// the main thread.
SimpleAudioEngine::SimpleAudioEngine() : m_pMixer(new AudioMixer()) {}

SimpleAudioEngine::~SimpleAudioEngine() {
    delete m_pMixer;
}

// ------------------------------------------------------------------ background music

void SimpleAudioEngine::preloadBackgroundMusic(const char* pszFilePath) {
    tellListener(AudioRequestKind::Preload, pszFilePath);
    m_pMixer->preloadMusic(resolvePath(pszFilePath));
}

void SimpleAudioEngine::playBackgroundMusic(const char* pszFilePath, bool bLoop) {
    tellListener(AudioRequestKind::Music, pszFilePath);
    m_pMixer->playMusic(resolvePath(pszFilePath), bLoop);
}

// Stops, pauses and unloads are not reported; the listener hears only the Effect, Music and
// Preload kinds.
void SimpleAudioEngine::stopBackgroundMusic(bool bReleaseData) {
    m_pMixer->stopMusic(bReleaseData);
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    m_pMixer->pauseMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    m_pMixer->resumeMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic() {
    m_pMixer->rewindMusic();
}

bool SimpleAudioEngine::willPlayBackgroundMusic() {
    return m_pMixer->hasMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() {
    return m_pMixer->isMusicPlaying();
}

float SimpleAudioEngine::getBackgroundMusicVolume() {
    return m_pMixer->getMusicVolume();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    m_pMixer->setMusicVolume(volume);
}

// ------------------------------------------------------------------ effects

float SimpleAudioEngine::getEffectsVolume() {
    return m_pMixer->getEffectsVolume();
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    m_pMixer->setEffectsVolume(volume);
}

// pitch is accepted for the interface but never passed on. The id returned is a fresh one even
// when no sound plays.
unsigned int SimpleAudioEngine::playEffect(const char* pszFilePath, bool bLoop, float /*pitch*/, float pan,
                                           float gain) {
    tellListener(AudioRequestKind::Effect, pszFilePath);
    return m_pMixer->playEffect(resolvePath(pszFilePath), bLoop, pan, gain);
}

void SimpleAudioEngine::pauseEffect(unsigned int nSoundId) {
    m_pMixer->pauseEffect(nSoundId);
}

void SimpleAudioEngine::pauseAllEffects() {
    m_pMixer->pauseAllEffects();
}

void SimpleAudioEngine::resumeEffect(unsigned int nSoundId) {
    m_pMixer->resumeEffect(nSoundId);
}

void SimpleAudioEngine::resumeAllEffects() {
    m_pMixer->resumeAllEffects();
}

void SimpleAudioEngine::stopEffect(unsigned int nSoundId) {
    m_pMixer->stopEffect(nSoundId);
}

void SimpleAudioEngine::stopAllEffects() {
    m_pMixer->stopAllEffects();
}

void SimpleAudioEngine::preloadEffect(const char* pszFilePath) {
    tellListener(AudioRequestKind::Preload, pszFilePath);
    m_pMixer->preloadEffect(resolvePath(pszFilePath));
}

// The path is resolved the same way as at preload, so it matches the key the effect was stored
// under.
void SimpleAudioEngine::unloadEffect(const char* pszFilePath) {
    m_pMixer->unloadEffect(resolvePath(pszFilePath));
}

} // namespace CocosDenshion
