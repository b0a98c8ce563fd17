/*
 * Forwards the static volume and pause calls to the one AudioSystem instance, so no listener
 * object holds a value of its own.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() { return AudioSystem::Instance().listenerVolume(); }
void AudioListener::SetVolume(float volume) { AudioSystem::Instance().SetListenerVolume(volume); }
bool AudioListener::pause() { return AudioSystem::Instance().listenerPaused(); }
void AudioListener::SetPause(bool paused) { AudioSystem::Instance().SetListenerPaused(paused); }

} // namespace engine
