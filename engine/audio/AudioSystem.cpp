/*
 * Holds the one back end, the listener's volume and pause, and plain pointers to the live sources,
 * which add and remove themselves. A change is stored here first and then passed to each source,
 * which reads it back and tells the back end.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem& AudioSystem::Instance() {
    static AudioSystem system;
    return system;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    // The old back end goes with all its voices; the sources forget theirs first.
    for (AudioSource* source : sources_) source->DropVoices();
    backend_ = std::move(backend);
    // Must follow the swap, because each source starts its voices on whatever backend() returns at
    // that moment.
    for (AudioSource* source : sources_) source->RestartVoices();
}

void AudioSystem::SetListenerVolume(float volume) {
    // NaN becomes silence, as std::clamp would let it through.
    listenerVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    RefreshGains();
}

void AudioSystem::SetListenerPaused(bool paused) {
    if (paused == listenerPaused_) return;
    listenerPaused_ = paused;
    for (AudioSource* source : sources_) source->SyncPause();
}

void AudioSystem::RefreshGains() {
    for (AudioSource* source : sources_) source->SyncGain();
}

void AudioSystem::Register(AudioSource& source) { sources_.push_back(&source); }

void AudioSystem::Unregister(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

NullAudioBackend* Audio::nullBackend() { return dynamic_cast<NullAudioBackend*>(&backend()); }

void Audio::Reset() {
    AudioSystem& system = AudioSystem::Instance();
    // Listener settings go first, so voices restarted by SetBackend begin unpaused and at full
    // listener volume.
    system.SetListenerPaused(false);
    system.SetListenerVolume(1);
    system.SetBackend(nullptr);
}

} // namespace engine
