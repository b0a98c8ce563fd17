#pragma once
// What plays sound: the engine times every voice itself and tells the back end
// when a voice starts, changes and ends, so playback state never depends on a
// device (the null back end records; an OpenAL one plays).
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

using VoiceId = std::uint64_t;
constexpr VoiceId kNoVoice = 0;

struct VoiceStart {
    std::shared_ptr<const AudioClip> clip;
    std::string sourceName;  // the object the source is on
    float volume = 1;        // the source's volume (× the one-shot scale)
    float gain = 1;          // what is heard: volume, mute, mixer groups and listener together
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    double offset = 0;       // seconds into the clip
    double time = 0;         // real time since start-up when it started
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Never returns kNoVoice.
    virtual VoiceId Start(const VoiceStart& voice) = 0;
    // Calls for a voice that has ended or is unknown are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void Seek(VoiceId voice, double offset) = 0;
};

} // namespace engine
