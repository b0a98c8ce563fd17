// OpenAL Soft as the audio back end. Sections: buffers and offsets (unnamed
// namespace); opening (device, loopback, context); voices (start, stop, pause,
// gain, pitch, loop, seek); loopback and inspection (rendering for tests).

#include "engine/audio/openal/OpenALBackend.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

// Emscripten's OpenAL plays through Web Audio and cannot render into memory.
#if defined(ALC_SOFT_loopback) && !defined(__EMSCRIPTEN__)
#define TH_AL_LOOPBACK 1
#else
// Without loopback, LoopbackSupported and Render return false, and opening with the loopback
// option fails with an error text.
#define TH_AL_LOOPBACK 0
#endif

namespace engine {

namespace {

// The highest gain a source may reach: mixer groups can boost above unity.
constexpr float kMaxGain = 16.0f;

// NaN is tested first because std::clamp would let it through. A gain of -0.5 becomes 0 and one of
// 20 becomes 16.
float SafeGain(float gain) { return std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, kMaxGain); }

// Clip frames at `offset` seconds: wrapped into the clip when it loops; the
// clip's length (or beyond) when a one-pass voice has already ended.
std::int64_t FrameAt(double offset, int frequency, std::int64_t frames, bool loop) {
    // Written as a negated comparison so that NaN, like zero and negative offsets, gives frame 0.
    if (!(offset > 0)) return 0;
    // At 44100 Hz, 1.5 seconds is frame 66150. A looping clip of 44100 frames wraps that to 22050;
    // a one-pass voice keeps 66150, which callers compare with the clip's length to see that it
    // has ended.
    auto at = static_cast<std::int64_t>(std::llround(offset * frequency));
    if (loop && frames > 0) at %= frames;
    return at;
}

} // namespace

// The state behind the back end. A voice holds the index of its slot and the slot holds the
// voice's id; both sides must change together. Slots are added but not removed, so an index stays
// valid, while a voice may outlive its hold on a slot and stay in the map silently.
struct OpenALBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int frequency = 0;
    // An upper bound that FreeSlot lowers when the library refuses to make another source.
    int maxSources = 64;
#if TH_AL_LOOPBACK
    LPALCRENDERSAMPLESSOFT render = nullptr;
#endif

    // One upload of one version of a clip's samples. The weak pointer tells a
    // clip that is gone from a new one at the same address.
    struct Buffer {
        // Only compared, not dereferenced, since the clip may already be gone.
        const AudioClip* key = nullptr;
        std::weak_ptr<const AudioClip> clip;
        std::uint64_t version = 0;
        ALuint id = 0;
        // How many slots have this buffer attached. OpenAL will not delete a buffer that a source
        // still holds, so it must be 0 before the sweep may delete it.
        int users = 0;
    };
    struct Slot {
        ALuint source = 0;
        // kNoVoice marks the slot as free to borrow.
        VoiceId voice = kNoVoice;
        ALuint buffer = 0;
    };
    struct Voice {
        int slot = -1;  // -1: silent (no samples, no free source, or its source was taken back)
        bool paused = false;
        // Keeps a pitch of 0 too, which the source itself is not given.
        float pitch = 1;
        bool loop = false;
        // The clip's rate, not the device's; it turns seconds into frames and back.
        int frequency = 1;
        std::int64_t frames = 0;
    };

    std::vector<Buffer> buffers;
    std::vector<Slot> slots;
    std::unordered_map<VoiceId, Voice> voices;
    // Ids count up and are not handed out again after Stop, so a stale id finds no voice instead
    // of somebody else's.
    VoiceId next = 1;
    bool warnedBusy = false;
    std::set<std::string> warnedEmpty;

    // The order matters: sources let go of their buffers before these are deleted, and the context
    // is no longer current when it is destroyed. The device closes last, since it must have no
    // contexts left.
    ~Impl() {
        if (!context) return;
        MakeCurrent();
        for (Slot& slot : slots) {
            alSourceStop(slot.source);
            alSourcei(slot.source, AL_BUFFER, 0);
            alDeleteSources(1, &slot.source);
        }
        for (Buffer& buffer : buffers) alDeleteBuffers(1, &buffer.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    // Every call makes its own context current: a test or a back-end switch may
    // have two alive for a moment.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // The pointer stays good while other voices are added, because unordered_map does not move its
    // elements, but not after this voice is erased.
    Voice* Find(VoiceId id) {
        auto it = voices.find(id);
        return it == voices.end() ? nullptr : &it->second;
    }
    const Voice* Find(VoiceId id) const { return const_cast<Impl*>(this)->Find(id); }
    // The voice must have a slot: a slot of -1 would index far outside the vector.
    ALuint SourceOf(const Voice& v) const { return slots[static_cast<std::size_t>(v.slot)].source; }

    ALint State(ALuint source) const {
        ALint state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    // ---- buffers ----

    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        for (Buffer& b : buffers)
            if (b.key == clip.get() && b.version == clip->dataVersion() && b.clip.lock() == clip) return b.id;

        const std::vector<float>& samples = clip->samples();
        const int channels = clip->channels();
        // Rounds down, so stray samples after the last whole frame are dropped: 7 stereo samples
        // make 3 frames.
        const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
        // OpenAL takes mono or stereo; anything wider is folded to mono.
        const int outChannels = channels == 2 ? 2 : 1;
        std::vector<std::int16_t> pcm(frames * static_cast<std::size_t>(outChannels));
        // The WAV reader's scale, so a clip from a 16-bit file uploads exactly as it was.
        auto quantise = [](float x) {
            // 0.5 becomes 16384 and -1.0 becomes -32768, but 1.0 would be 32768, one more than 16
            // bits hold, and is clamped to 32767. NaN becomes silence.
            const long v = std::isnan(x) ? 0 : std::clamp(std::lround(static_cast<double>(x) * 32768.0), -32768L, 32767L);
            return static_cast<std::int16_t>(v);
        };
        if (channels <= 2) {
            // Stops at pcm.size() rather than samples.end(), or an incomplete last frame would be
            // written past the end of pcm.
            std::transform(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(pcm.size()), pcm.begin(),
                           quantise);
        } else {
            // Takes the mean rather than the sum, so full-scale channels do not clip: four
            // channels of 0.8, 0.4, 0 and 0 give 0.3.
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) sum += samples[f * static_cast<std::size_t>(channels) + c];
                pcm[f] = quantise(sum / static_cast<float>(channels));
            }
        }

        // Clears an error left by an earlier call, which the check below would otherwise blame on
        // alGenBuffers.
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        if (alGetError() != AL_NO_ERROR) {
            Log::Error("Audio: OpenAL could not make a buffer for " + clip->name());
            return 0;
        }
        // The size is in bytes, not samples. OpenAL copies the data, so pcm may go when this
        // method returns.
        alBufferData(id, outChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency());
        if (alGetError() != AL_NO_ERROR) {
            Log::Error("Audio: OpenAL refused the samples of " + clip->name());
            alDeleteBuffers(1, &id);
            return 0;
        }
        // Starts with no users; Start counts itself in once it has a slot. If it finds none, the
        // upload stays here for the next voice of the same clip.
        buffers.push_back({clip.get(), clip, clip->dataVersion(), id, 0});
        return id;
    }

    void Use(ALuint buffer, int delta) {
        for (Buffer& b : buffers)
            if (b.id == buffer) b.users += delta;
    }

    // Unused uploads of clips that are gone or have new samples.
    void SweepBuffers() {
        // An unused upload of a living, unchanged clip is not stale, so playing a short sound
        // again and again uploads it once.
        auto stale = [](const Buffer& b) {
            if (b.users > 0) return false;
            const std::shared_ptr<const AudioClip> clip = b.clip.lock();
            return !clip || clip->dataVersion() != b.version;
        };
        // The library's buffers are deleted while the list is still whole, because remove_if
        // leaves unspecified entries at its tail.
        for (Buffer& b : buffers)
            if (stale(b)) alDeleteBuffers(1, &b.id);
        buffers.erase(std::remove_if(buffers.begin(), buffers.end(), stale), buffers.end());
    }

    // ---- sources ----

    // Back to the start state (not merely stopped), so the next voice's offset
    // applies when it plays.
    void Detach(Slot& slot) {
        // The rewind has to come first: OpenAL refuses to change the buffer of a source that is
        // playing or paused.
        alSourceRewind(slot.source);
        alSourcei(slot.source, AL_BUFFER, 0);
        Use(slot.buffer, -1);
        slot.buffer = 0;
        // The voice stays in the map without a source, so later calls with its id still find it
        // and do no harm.
        if (Voice* v = Find(slot.voice)) v->slot = -1;
        slot.voice = kNoVoice;
    }

    // A free source: an idle one, else a new one, else one whose voice has
    // played to its end on the device (the engine has not stopped it yet).
    int FreeSlot() {
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].voice == kNoVoice) return static_cast<int>(i);
        if (static_cast<int>(slots.size()) < maxSources) {
            // Drops any older error, so that a failure seen below really comes from alGenSources.
            alGetError();
            ALuint source = 0;
            alGenSources(1, &source);
            if (alGetError() == AL_NO_ERROR) {
                // Sounds are not placed in space: every source sits on the listener.
                alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
                alSource3f(source, AL_POSITION, 0, 0, 0);
                alSourcef(source, AL_ROLLOFF_FACTOR, 0);
#ifndef __EMSCRIPTEN__
                // AL_MAX_GAIN is 1 by default, which would cut every boosted gain back to 1.
                alSourcef(source, AL_MAX_GAIN, kMaxGain);
#endif
                // Clears whatever the setup calls above may have raised, as the source is usable
                // all the same.
                alGetError();
                slots.push_back({source});
                return static_cast<int>(slots.size() - 1);
            }
            // With a limit of 64 and a library that stops at 32, the limit becomes 32 and later
            // calls go straight to reusing ended sources.
            maxSources = static_cast<int>(slots.size());  // the library's own limit
        }
        // Takes the first ended source in slot order. Paused voices are in AL_PAUSED and ones held
        // since their start in AL_INITIAL, so neither loses its source here.
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (State(slots[i].source) == AL_STOPPED) {
                Detach(slots[i]);
                return static_cast<int>(i);
            }
        return -1;
    }

    // Plays or holds the source as the voice's pause flag and pitch say; a
    // pitch of 0 stands the voice still (OpenAL has no rate of 0).
    void Apply(const Voice& v) {
        // A stopped source matches neither branch below, so resuming or changing the pitch of a
        // voice that has ended does not play it again. A voice started while paused stays in
        // AL_INITIAL and keeps the offset it was given.
        if (v.slot < 0) return;
        const ALuint source = SourceOf(v);
        const ALint state = State(source);
        const bool run = !v.paused && v.pitch > 0;
        if (run && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(source);
        else if (!run && state == AL_PLAYING) alSourcePause(source);
    }
};

// ---- opening -------------------------------------------------------------

bool OpenALBackend::LoopbackSupported() {
#if TH_AL_LOOPBACK
    // A null device asks the library itself, so this works before any device is open.
    return alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_TRUE;
#else
    return false;
#endif
}

namespace {

// What OpenDevice hands to Create. A null context means failure, with the reason in `error`; the
// device may still be open then, and Create has to close it.
struct Opened {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
#if TH_AL_LOOPBACK
    LPALCRENDERSAMPLESSOFT render = nullptr;
#endif
    std::string error;
};

Opened OpenDevice(const OpenALBackend::Options& options) {
    Opened out;
    std::vector<ALCint> attributes;
    if (options.loopback) {
#if TH_AL_LOOPBACK
        if (!OpenALBackend::LoopbackSupported()) {
            out.error = "the OpenAL library has no loopback device";
            return out;
        }
        // Loopback is an extension, so its functions are looked up at run time and any of them may
        // come back null.
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        out.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openLoopback || !formatSupported || !out.render) {
            out.error = "the OpenAL library lacks the loopback functions";
            return out;
        }
        out.device = openLoopback(nullptr);
        if (!out.device) {
            out.error = "the loopback device did not open";
            return out;
        }
        if (formatSupported(out.device, options.frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
            out.error = "the loopback device cannot render stereo floats at " + std::to_string(options.frequency) + " Hz";
            return out;
        }
        // Pairs of attribute and value. The format has to be the interleaved stereo floats that
        // Render promises its callers.
        attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                      ALC_FREQUENCY, options.frequency};
        // Tests read the plain mix: no head-related filtering, no limiter.
#ifdef ALC_HRTF_SOFT
        if (alcIsExtensionPresent(out.device, "ALC_SOFT_HRTF") == ALC_TRUE)
            attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE});
#endif
#ifdef ALC_OUTPUT_LIMITER_SOFT
        if (alcIsExtensionPresent(out.device, "ALC_SOFT_output_limiter") == ALC_TRUE)
            attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
#endif
#else
        out.error = "this build has no loopback device";
        return out;
#endif
    } else {
        out.device = alcOpenDevice(options.device.empty() ? nullptr : options.device.c_str());
        if (!out.device) {
            out.error = options.device.empty() ? "no default sound device" : "no sound device named " + options.device;
            return out;
        }
    }
    // The list must end in 0; for a real device that is all it holds.
    attributes.push_back(0);
    out.context = alcCreateContext(out.device, attributes.data());
    // A context that was made but cannot be made current is destroyed and set to null here, since
    // a null context is the one sign of failure Create looks at.
    if (!out.context || alcMakeContextCurrent(out.context) != ALC_TRUE) {
        out.error = "the device would not make a context";
        if (out.context) alcDestroyContext(out.context);
        out.context = nullptr;
    }
    return out;
}

} // namespace

OpenALBackend::OpenALBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenALBackend::~OpenALBackend() = default;

// Logs nothing on failure, so that Open and OpenOrNull can each report the reason in their own
// words.
std::unique_ptr<OpenALBackend> OpenALBackend::Create(const Options& options, std::string& error) {
    Opened opened = OpenDevice(options);
    if (!opened.context) {
        if (opened.device) alcCloseDevice(opened.device);
        error = opened.error;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = opened.device;
    impl->context = opened.context;
    impl->loopback = options.loopback;
    // A limit of zero or less still allows one source.
    impl->maxSources = std::max(1, options.maxSources);
#if TH_AL_LOOPBACK
    impl->render = opened.render;
#endif
    ALCint frequency = options.frequency;
    // A real device may run at another rate than the one asked for, so it is queried; the loopback
    // device renders at the rate in the options.
    if (!options.loopback) alcGetIntegerv(opened.device, ALC_FREQUENCY, 1, &frequency);
    impl->frequency = frequency;
    if (!options.loopback) {
        const ALCchar* deviceName = alcGetString(opened.device, ALC_DEVICE_SPECIFIER);
        Log::Info(std::string("Audio: OpenAL plays on ") + (deviceName ? deviceName : "the default device"));
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(impl)));
}

std::unique_ptr<OpenALBackend> OpenALBackend::Open(const Options& options) {
    std::string error;
    std::unique_ptr<OpenALBackend> backend = Create(options, error);
    if (!backend) Log::Warning("Audio: OpenAL did not start: " + error);
    return backend;
}

std::unique_ptr<AudioBackend> OpenALBackend::OpenOrNull(const Options& options) {
    std::string error;
    // Goes through Create rather than Open, which would add a second log line for the same
    // failure.
    if (std::unique_ptr<OpenALBackend> backend = Create(options, error)) return backend;
    Log::Warning("Audio: no sound (" + error + "); the game runs silently");
    return std::make_unique<NullAudioBackend>();
}

// ---- voices --------------------------------------------------------------

VoiceId OpenALBackend::Start(const VoiceStart& start) {
    Impl& m = *impl_;
    m.MakeCurrent();
    const VoiceId id = m.next++;
    Impl::Voice& v = m.voices[id];
    v.paused = false;
    // NaN plays at normal speed; a negative pitch becomes 0, which holds the voice still.
    v.pitch = std::isnan(start.pitch) ? 1.0f : std::max(0.0f, start.pitch);
    v.loop = start.loop;
    if (!start.clip) return id;
    v.frequency = start.clip->frequency();
    v.frames = start.clip->lengthSamples();
    if (!start.clip->hasData()) {
        // Remembered by name, so clips that share a name share one warning.
        if (m.warnedEmpty.insert(start.clip->name()).second)
            Log::Warning("Audio: clip " + start.clip->name() + " has no samples; it plays silently");
        return id;
    }

    // Sweeping before the lookup frees old uploads first, including an unused one of this clip if
    // its samples have changed.
    m.SweepBuffers();
    const ALuint buffer = m.BufferFor(start.clip);
    if (!buffer) return id;
    const std::int64_t at = FrameAt(start.offset, v.frequency, v.frames, v.loop);
    // Three seconds into a two-second clip at 44100 Hz is frame 132300 of 88200, so a one-pass
    // voice stops here. A looping one has been wrapped to 44100 and goes on.
    if (at >= v.frames) return id;  // started past its end: nothing left to hear
    const int slot = m.FreeSlot();
    if (slot < 0) {
        if (!m.warnedBusy) Log::Warning("Audio: every OpenAL source is busy; " + start.clip->name() + " plays silently");
        m.warnedBusy = true;
        return id;
    }

    Impl::Slot& s = m.slots[static_cast<std::size_t>(slot)];
    s.voice = id;
    s.buffer = buffer;
    // Matched by the -1 in Detach; a missed pair would keep the buffer for good or free it too
    // early.
    m.Use(buffer, +1);
    v.slot = slot;
    alSourcei(s.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(s.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    alSourcef(s.source, AL_GAIN, SafeGain(start.gain));
    // A held voice gets 1 as a placeholder, since AL_PITCH must be above 0; Apply does not start
    // it.
    alSourcef(s.source, AL_PITCH, v.pitch > 0 ? v.pitch : 1.0f);
    alSourcei(s.source, AL_SAMPLE_OFFSET, static_cast<ALint>(at));
    // Comes last, so the first frames heard already have the right gain, pitch and offset.
    m.Apply(v);
    return id;
}

// An unknown id is ignored, so stopping a voice twice does nothing the second time.
void OpenALBackend::Stop(VoiceId voice) {
    Impl& m = *impl_;
    Impl::Voice* v = m.Find(voice);
    if (!v) return;
    m.MakeCurrent();
    if (v->slot >= 0) m.Detach(m.slots[static_cast<std::size_t>(v->slot)]);
    // `v` dangles from here on. The sweep follows the detach because only then has this voice's
    // buffer lost its user.
    m.voices.erase(voice);
    m.SweepBuffers();
}

void OpenALBackend::Pause(VoiceId voice) {
    Impl& m = *impl_;
    if (Impl::Voice* v = m.Find(voice)) {
        m.MakeCurrent();
        // Kept apart from the pitch: a voice paused while its pitch is 0 stays paused when the
        // pitch rises again.
        v->paused = true;
        m.Apply(*v);
    }
}

void OpenALBackend::Resume(VoiceId voice) {
    Impl& m = *impl_;
    if (Impl::Voice* v = m.Find(voice)) {
        m.MakeCurrent();
        // With a pitch of 0 the voice remains held until SetPitch raises it.
        v->paused = false;
        m.Apply(*v);
    }
}

// The gain is not stored in the voice. One without a source can drop it, as only Start hands out
// sources.
void OpenALBackend::SetGain(VoiceId voice, float gain) {
    Impl& m = *impl_;
    const Impl::Voice* v = m.Find(voice);
    if (!v || v->slot < 0) return;
    m.MakeCurrent();
    alSourcef(m.SourceOf(*v), AL_GAIN, SafeGain(gain));
}

void OpenALBackend::SetPitch(VoiceId voice, float pitch) {
    Impl& m = *impl_;
    Impl::Voice* v = m.Find(voice);
    if (!v) return;
    m.MakeCurrent();
    v->pitch = std::isnan(pitch) ? 1.0f : std::max(0.0f, pitch);
    if (v->slot < 0) return;
    // At 0 the source keeps its old pitch and Apply pauses it. Going from 0 to 1.5 sets the new
    // pitch first, then plays on from the same place.
    if (v->pitch > 0) alSourcef(m.SourceOf(*v), AL_PITCH, v->pitch);
    m.Apply(*v);
}

void OpenALBackend::SetLoop(VoiceId voice, bool loop) {
    Impl& m = *impl_;
    Impl::Voice* v = m.Find(voice);
    if (!v) return;
    // Stored as well as sent to the source, because Seek uses it to decide whether an offset
    // wraps.
    v->loop = loop;
    if (v->slot < 0) return;
    m.MakeCurrent();
    alSourcei(m.SourceOf(*v), AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALBackend::Seek(VoiceId voice, double offset) {
    Impl& m = *impl_;
    Impl::Voice* v = m.Find(voice);
    if (!v || v->slot < 0) return;
    m.MakeCurrent();
    const ALuint source = m.SourceOf(*v);
    const std::int64_t at = FrameAt(offset, v->frequency, v->frames, v->loop);
    // Reached by one-pass voices only, since a looping offset has been wrapped. The stopped source
    // counts as ended, so FreeSlot may give it to another voice; until then, seeking back makes it
    // play again.
    if (at >= v->frames) {
        alSourceStop(source);
        return;
    }
    // A source that has played to its end goes back to the start state, so that
    // the new offset applies when it plays again.
    if (m.State(source) == AL_STOPPED) alSourceRewind(source);
    // A playing source jumps at once and a paused one stays paused at the new place; Apply then
    // starts a rewound one if the voice should run.
    alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(at));
    m.Apply(*v);
}

// ---- loopback and inspection ---------------------------------------------

bool OpenALBackend::isLoopback() const { return impl_->loopback; }
int OpenALBackend::frequency() const { return impl_->frequency; }

bool OpenALBackend::Render(float* out, int frames) {
#if TH_AL_LOOPBACK
    if (!impl_->loopback || !impl_->render || !out || frames < 0) return false;
    impl_->MakeCurrent();
    impl_->render(impl_->device, out, frames);
    return true;
#else
    (void)out;
    (void)frames;
    return false;
#endif
}

// Includes uploads no voice is using, which stay until a sweep finds their clip gone or changed.
int OpenALBackend::bufferCount() const { return static_cast<int>(impl_->buffers.size()); }
// Does not go down when voices stop, because their sources stay in the pool.
int OpenALBackend::sourceCount() const { return static_cast<int>(impl_->slots.size()); }

bool OpenALBackend::IsPlaying(VoiceId voice) const {
    const Impl::Voice* v = impl_->Find(voice);
    if (!v || v->slot < 0) return false;
    impl_->MakeCurrent();
    return impl_->State(impl_->SourceOf(*v)) == AL_PLAYING;
}

double OpenALBackend::PlaybackOffset(VoiceId voice) const {
    const Impl::Voice* v = impl_->Find(voice);
    if (!v || v->slot < 0) return -1.0;
    impl_->MakeCurrent();
    ALint frames = 0;
    alGetSourcei(impl_->SourceOf(*v), AL_SAMPLE_OFFSET, &frames);
    // AL_SAMPLE_OFFSET counts clip frames, so the clip's rate is the divisor whatever the device's
    // rate or the pitch: frame 22050 of a 44100 Hz clip is 0.5 seconds.
    return static_cast<double>(frames) / v->frequency;
}

} // namespace engine
