#pragma once
// The back end of headless runs and tests: plays nothing and remembers the
// voices it was asked to start (the newest few thousand) and what happened to
// them since.
#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    struct Play {
        VoiceId voice;
        std::string clip;
        std::string source;
        float volume;
        float gain;  // when it started; see gain() for now
        float pitch;
        bool loop;
        bool oneShot;
        double offset;
        double time;
    };

    const char* name() const override { return "null"; }
    VoiceId Start(const VoiceStart& voice) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, double offset) override;

    // The starts kept: at least the newest kKeptPlays, oldest first (kept after
    // the voice ends). Older ones are forgotten so a long headless run stays small.
    static constexpr std::size_t kKeptPlays = 4096;
    const std::vector<Play>& plays() const { return plays_; }
    int PlayCount(std::string_view clip) const;
    const Play* LastPlay(std::string_view clip) const;

    // Started and not yet stopped (paused voices are still active).
    bool IsActive(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    // The voice's current gain, pitch and loop flag; defaults for an unknown voice.
    float gain(VoiceId voice) const;
    float pitch(VoiceId voice) const;
    bool loop(VoiceId voice) const;
    int activeCount() const;

    // Forgets the history of plays; active voices stay as they are.
    void ClearPlays() { plays_.clear(); }

private:
    struct Voice {
        VoiceId id;
        float gain;
        float pitch;
        bool loop;
        bool paused = false;
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    VoiceId next_ = 1;
    std::vector<Play> plays_;
    std::vector<Voice> active_;
};

} // namespace engine
