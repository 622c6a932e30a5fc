// Every sound a game asks the audio engine for, heard before the mixer acts on it, whether or not a
// device plays it: the runner lists a run's sounds through it. Games never see it.
#ifndef ONETAP_ENGINE_AUDIO_AUDIOREQUESTS_H
#define ONETAP_ENGINE_AUDIO_AUDIOREQUESTS_H

#include <functional>

namespace CocosDenshion {

enum class AudioRequestKind { Effect, Music, Preload };

/** The kind of request and the file as the game named it ("" for none). */
typedef std::function<void(AudioRequestKind kind, const char* file)> AudioRequestListener;

/** Sets the one listener; an empty one removes it. */
void setAudioRequestListener(AudioRequestListener listener);

} // namespace CocosDenshion

#endif
