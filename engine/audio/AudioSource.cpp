/*
 * Turns the component's settings and play calls into back-end voices: one optional main voice and
 * a list of overlapping one-shots. Play and PlayOneShot build a Voice and pass it to StartVoice,
 * which stores the id the back end gives; the setters then push changes to those ids. Nothing here
 * asks the back end whether a voice has finished: Update advances each position itself and ends
 * what has run out. AudioSystem reaches the voices through the sync, drop and restart methods, so
 * a source stays registered from construction to destruction.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// NaN is tested first because std::clamp would hand it straight back; it becomes lo, so a NaN
// volume is silence and a NaN pitch is 0.
float Clamp(float value, float lo, float hi) { return std::isnan(value) ? lo : std::clamp(value, lo, hi); }
// Without a current engine the frame and clock read as 0, so neither needs one to start a voice.
int FrameNow() { return Engine::HasCurrent() ? Time::frameCount() : 0; }
double RealNow() { return Engine::HasCurrent() ? Time::realtimeAsDouble() : 0.0; }
} // namespace

AudioSource::AudioSource() { AudioSystem::Instance().Register(*this); }

AudioSource::~AudioSource() {
    if (main_) EndVoice(*main_);
    for (Voice& shot : shots_) EndVoice(shot);
    AudioSystem::Instance().Unregister(*this);
}

// ---- settings -------------------------------------------------------------

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again must not cut off the main voice.
    if (clip == clip_) return;
    if (main_) {
        EndVoice(*main_);
        main_.reset();
    }
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp(volume, 0, 1);
    SyncGain();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = Clamp(pitch, 0, 3);
    AudioBackend& backend = AudioSystem::Instance().backend();
    if (main_) backend.SetPitch(main_->id, pitch_);
    for (const Voice& shot : shots_) backend.SetPitch(shot.id, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (main_) AudioSystem::Instance().backend().SetLoop(main_->id, loop_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    SyncGain();
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
    ignoreListenerPause_ = ignore;
    SyncPause();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroupPtr group) {
    output_ = std::move(group);
    SyncGain();
}

// ---- playback -------------------------------------------------------------

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("Can not ") + what + " a disabled audio source (" + gameObject().name() + ")");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    if (main_) {
        // The old voice is stopped before main_ is replaced, since its id is held nowhere else and
        // it would sound on unowned.
        EndVoice(*main_);
        main_.reset();
    }
    if (!clip_) return;
    main_ = Voice{clip_};
    main_->startFrame = FrameNow();
    StartVoice(*main_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot was called with a null AudioClip (" + gameObject().name() + ")");
        return;
    }
    if (!CanPlay("play a one-shot on")) return;
    // The braces fill Voice in declaration order: clip, scale, oneShot. Reordering those fields
    // changes what this means.
    Voice shot{clip, Clamp(volumeScale, 0, 1), true};
    shot.startFrame = FrameNow();
    shots_.push_back(shot);
    // The stored element is started, not the local copy, so the id and sent gain land in the voice
    // that later calls update.
    StartVoice(shots_.back());
}

void AudioSource::Stop() {
    if (main_) EndVoice(*main_);
    main_.reset();
    for (Voice& shot : shots_) EndVoice(shot);
    shots_.clear();
}

void AudioSource::Pause() {
    auto pause = [this](Voice& v) {
        v.paused = true;
        SendPause(v);
    };
    if (main_) pause(*main_);
    for (Voice& shot : shots_) pause(shot);
}

void AudioSource::UnPause() {
    auto resume = [this](Voice& v) {
        v.paused = false;
        SendPause(v);
    };
    if (main_) resume(*main_);
    for (Voice& shot : shots_) resume(shot);
}

bool AudioSource::isPlaying() const {
    if (main_ && !main_->paused) return true;
    return std::any_of(shots_.begin(), shots_.end(), [](const Voice& v) { return !v.paused; });
}

// The main clip alone decides when there is one. With a paused main clip and a one-shot started
// afterwards, isPaused and isPlaying are both true.
bool AudioSource::isPaused() const {
    if (main_) return main_->paused;
    return !shots_.empty() && std::all_of(shots_.begin(), shots_.end(), [](const Voice& v) { return v.paused; });
}

void AudioSource::SetTime(double seconds) {
    if (!main_) return;
    // Seeking to the full length is allowed; a non-looping clip then ends at the next Update that
    // advances it.
    main_->time = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, main_->clip->length());
    AudioSystem::Instance().backend().Seek(main_->id, main_->time);
}

// Leaves out a voice's own scale, which callers multiply in. Volume 0.5, group 0.5 and listener
// 0.8 give 0.2; a one-shot of scale 0.5 is then sent 0.1.
float AudioSource::effectiveGain() const {
    if (mute_) return 0.0f;
    const float group = output_ ? output_->attenuation() : 1.0f;
    return volume_ * group * AudioSystem::Instance().listenerVolume();
}

std::vector<VoiceId> AudioSource::oneShotVoices() const {
    std::vector<VoiceId> out;
    for (const Voice& shot : shots_) out.push_back(shot.id);
    return out;
}

// ---- voices ---------------------------------------------------------------

bool AudioSource::HeldByListener() const {
    return !ignoreListenerPause_ && AudioSystem::Instance().listenerPaused();
}

AudioSource::Voice& AudioSource::StartVoice(Voice& v) {
    VoiceStart start;
    start.clip = v.clip;
    start.sourceName = gameObject().name();
    start.volume = volume_ * v.scale;
    start.gain = effectiveGain() * v.scale;
    start.pitch = pitch_;
    start.loop = !v.oneShot && loop_;
    start.oneShot = v.oneShot;
    // Zero for a new voice; after a back-end change it is the position reached so far, which lets
    // RestartVoices carry on from there.
    start.offset = v.time;
    start.time = RealNow();
    // Remembered so that the next SyncGain sends nothing unless the gain has changed.
    v.sentGain = start.gain;
    v.id = AudioSystem::Instance().backend().Start(start);
    // A restarted voice may already be paused, and a new one may begin while the listener is
    // paused, so the hold is sent right after the start.
    if (v.paused || HeldByListener()) AudioSystem::Instance().backend().Pause(v.id);
    return v;
}

// Clearing the id makes a second call send nothing. The ended flag is what Update looks for when
// it removes one-shots.
void AudioSource::EndVoice(Voice& v) {
    if (v.id != kNoVoice) AudioSystem::Instance().backend().Stop(v.id);
    v.id = kNoVoice;
    v.ended = true;
}

void AudioSource::SendGain(Voice& v, float base) {
    const float gain = base * v.scale;
    if (gain == v.sentGain || v.id == kNoVoice) return;
    v.sentGain = gain;
    AudioSystem::Instance().backend().SetGain(v.id, gain);
}

void AudioSource::SendPause(const Voice& v) {
    if (v.id == kNoVoice) return;
    AudioBackend& backend = AudioSystem::Instance().backend();
    // A voice has two independent reasons to be held, and resumes only when neither applies.
    // Lifting the listener pause therefore leaves a voice paused by Pause() as it was.
    if (v.paused || HeldByListener()) backend.Pause(v.id);
    else backend.Resume(v.id);
}

void AudioSource::SyncGain() {
    const float base = effectiveGain();
    if (main_) SendGain(*main_, base);
    for (Voice& shot : shots_) SendGain(shot, base);
}

void AudioSource::SyncPause() {
    if (main_) SendPause(*main_);
    for (const Voice& shot : shots_) SendPause(shot);
}

// Forgets the ids without stopping them, because the back end that issued them is about to be
// destroyed. Position, scale and pause state stay for RestartVoices.
void AudioSource::DropVoices() {
    if (main_) main_->id = kNoVoice;
    for (Voice& shot : shots_) shot.id = kNoVoice;
}

void AudioSource::RestartVoices() {
    if (main_) StartVoice(*main_);
    for (Voice& shot : shots_) StartVoice(shot);
}

bool AudioSource::Advance(Voice& v, double delta, bool loop, int frame) {
    // A voice started during this frame's updates has not yet played any of it.
    if (v.paused || v.startFrame == frame) return true;
    // The delta already includes pitch: a 0.02 s frame at pitch 2 moves the position by 0.04 s.
    v.time += delta;
    const double length = v.clip->length();
    if (v.time < length) return true;
    if (!loop) return false;
    // Keeps the overshoot so loops stay in time: with length 2, a position of 2.2 wraps to 0.2. A
    // clip of length 0 is kept at 0, as fmod by zero gives NaN.
    v.time = length > 0 ? std::fmod(v.time, length) : 0.0;
    return true;
}

// ---- lifecycle ------------------------------------------------------------

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

// Disabling discards the voices instead of pausing them, so play-on-awake starts from the
// beginning at the next enable.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (HeldByListener()) return;
    // Real time: audio does not follow the game's time scale.
    const double delta = static_cast<double>(Time::unscaledDeltaTime()) * pitch_;
    const int frame = Time::frameCount();
    if (main_ && !Advance(*main_, delta, loop_, frame)) {
        EndVoice(*main_);
        main_.reset();
    }
    // Ended one-shots are only marked here and erased after the loop, so the vector does not
    // change while it is being walked.
    for (Voice& shot : shots_)
        if (!Advance(shot, delta, false, frame)) EndVoice(shot);
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [](const Voice& v) { return v.ended; }),
                 shots_.end());
    // Picks up a mixer group level that changed since the last frame; SendGain drops gains equal
    // to the last one sent.
    SyncGain();
}

} // namespace engine
