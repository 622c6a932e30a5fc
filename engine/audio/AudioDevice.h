// Where the audio device stands. It opens in the background when the audio engine is first used, so
// what must know that sounds really play (tests, mostly) asks here. Games never see it.
#ifndef ONETAP_ENGINE_AUDIO_AUDIODEVICE_H
#define ONETAP_ENGINE_AUDIO_AUDIODEVICE_H

namespace CocosDenshion {

/** True once the shared audio engine's device is open; false while it opens, without one or without an
 * engine. */
bool isAudioDeviceOpen();

/** Waits (main thread) until the shared engine's device has opened or failed to; true when it is open. */
bool waitForAudioDevice();

} // namespace CocosDenshion

#endif
