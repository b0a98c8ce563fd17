#pragma once
// The process-wide audio state: the back end, the listener settings and the
// live audio sources (so mixer and listener changes reach every voice at once).
// Audio is the facade game code and tests use.
#include "engine/audio/AudioBackend.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource;
class NullAudioBackend;

class AudioSystem {
public:
    static AudioSystem& Instance();

    AudioBackend& backend() { return *backend_; }
    // Playing sources carry on on the new back end from where they are; null
    // installs a fresh null back end.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused);

    // Recomputes and sends every source's gain (after a mixer or listener change).
    void RefreshGains();

    const std::vector<AudioSource*>& sources() const { return sources_; }
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

private:
    AudioSystem();
    std::unique_ptr<AudioBackend> backend_;
    float listenerVolume_ = 1;
    bool listenerPaused_ = false;
    std::vector<AudioSource*> sources_;
};

struct Audio {
    static AudioBackend& backend() { return AudioSystem::Instance().backend(); }
    static void SetBackend(std::unique_ptr<AudioBackend> backend) {
        AudioSystem::Instance().SetBackend(std::move(backend));
    }
    // The current back end when it is the null one, else null.
    static NullAudioBackend* nullBackend();
    // A fresh null back end and default listener settings; tests call it first.
    static void Reset();
};

} // namespace engine
