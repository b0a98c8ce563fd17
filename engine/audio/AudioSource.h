#pragma once
// A component that plays clips: one main clip (Play, Pause, Stop, loop) and any
// number of overlapping one-shots. Audio runs in real time: time scale does not
// slow it, and a non-looping clip ends by itself once its length has played.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <optional>
#include <vector>

namespace engine {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops the main clip (one-shots carry on).
    void SetClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    // Playback rate, clamped to [0, 3]: at 2 a clip ends in half its length.
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    // A muted source goes on playing, silently.
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // Plays the clip each time the source is enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool ignore);
    // Null sends the source straight to the listener.
    const AudioMixerGroupPtr& outputAudioMixerGroup() const { return output_; }
    void SetOutputAudioMixerGroup(AudioMixerGroupPtr group);

    // Starts the clip from its beginning (also when playing or paused). A
    // source that is disabled or on an inactive object logs and does not play.
    void Play();
    void Stop();                // the main clip and every one-shot
    void Pause();               // the same; isPlaying turns false
    void UnPause();
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);  // scale clamped to [0, 1]

    // Something is playing (not paused). Listener pause does not change it.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the main clip; 0 when it is not playing.
    double time() const { return main_ ? main_->time : 0.0; }
    // Moves the playing or paused main clip (clamped to its length).
    void SetTime(double seconds);

    // What the listener hears of the main clip: volume × mute × mixer group
    // chain × listener volume. One-shots are this × their scale.
    float effectiveGain() const;
    // The back-end voice of the main clip, or kNoVoice.
    VoiceId voice() const { return main_ ? main_->id : kNoVoice; }
    std::vector<VoiceId> oneShotVoices() const;

    // Called by AudioSystem.
    void DropVoices();
    void RestartVoices();
    void SyncGain();
    void SyncPause();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Voice {
        AudioClipPtr clip;
        float scale = 1;
        bool oneShot = false;
        double time = 0;
        bool paused = false;
        bool ended = false;
        int startFrame = 0;
        VoiceId id = kNoVoice;
        float sentGain = -1;
    };
    bool CanPlay(const char* what) const;
    Voice& StartVoice(Voice& voice);
    void EndVoice(Voice& voice);
    bool HeldByListener() const;
    bool Advance(Voice& voice, double delta, bool loop, int frame);  // false once it has ended
    void SendGain(Voice& voice, float base);
    void SendPause(const Voice& voice);

    AudioClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool ignoreListenerPause_ = false;
    AudioMixerGroupPtr output_;

    std::optional<Voice> main_;
    std::vector<Voice> shots_;
};

} // namespace engine
