#pragma once
// The back end that plays through OpenAL: one buffer per clip's samples, a pool
// of sources that voices borrow while they play. The engine keeps the clock; this
// only mirrors what it is told. A loopback device renders on demand, for tests.
#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

class OpenALBackend final : public AudioBackend {
public:
    struct Options {
        // Render only when asked (Render) instead of to a sound device.
        bool loopback = false;
        // Output rate of the loopback device; a real device picks its own.
        int frequency = 44100;
        // The device to open; empty for the system's default.
        std::string device;
        // Voices beyond this many sources play silently (with one log line).
        int maxSources = 64;
    };

    // Null, after one log line saying why, when no device or context can be had.
    static std::unique_ptr<OpenALBackend> Open(const Options& options);
    static std::unique_ptr<OpenALBackend> Open() { return Open(Options{}); }
    // The OpenAL back end, or the null one after one log line, so the game runs
    // silently on a machine without sound.
    static std::unique_ptr<AudioBackend> OpenOrNull(const Options& options);
    static std::unique_ptr<AudioBackend> OpenOrNull() { return OpenOrNull(Options{}); }
    // The OpenAL library here can render into memory (ALC_SOFT_loopback).
    static bool LoopbackSupported();

    ~OpenALBackend() override;
    OpenALBackend(const OpenALBackend&) = delete;
    OpenALBackend& operator=(const OpenALBackend&) = delete;

    const char* name() const override { return "openal"; }
    VoiceId Start(const VoiceStart& voice) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, double offset) override;

    bool isLoopback() const;
    // The output rate of the device.
    int frequency() const;
    // Loopback only: mixes the next `frames` frames of output into `out` as
    // interleaved stereo floats (2 × frames values). False on a real device.
    bool Render(float* out, int frames);

    // What the device is doing, for tests and diagnostics.
    int bufferCount() const;  // clip uploads held
    int sourceCount() const;  // sources in the pool, busy or free
    // The voice is sounding on the device: started, not paused or held, not ended.
    bool IsPlaying(VoiceId voice) const;
    // Seconds into the clip the device has reached; negative for a voice without a source.
    double PlaybackOffset(VoiceId voice) const;

private:
    struct Impl;
    // Null, with the reason in `error`, when no device or context can be had.
    static std::unique_ptr<OpenALBackend> Create(const Options& options, std::string& error);
    explicit OpenALBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
