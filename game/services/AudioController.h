#pragma once
// The game's music and gameplay sounds: one music source that fades from one
// clip to the next frame by frame, and one source for overlapping one-shots.
// One instance on the master controller serves every scene; it keeps the game's
// own music and sound mute switches.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

enum class FadeState { None = 0, FadingOut = 1, FadingIn = 2 };

class AudioController : public engine::Component {
public:
    static constexpr const char* MUSIC_MUTED_PREFS = "MusicMuted";
    static constexpr const char* SOUND_MUTED_PREFS = "SoundMuted";

    float FadeOutThreshold = 0.05f;  // music volume at which a fade-out counts as done
    float FadeSpeed = 0.05f;         // volume change per second while fading
    engine::Ref<engine::AudioSource> musicAudioSource;
    engine::Ref<engine::AudioSource> soundAudioSource;

    FadeState fadeState = FadeState::None;
    engine::AudioClipPtr nextClip;
    bool nextClipLoop = false;
    float nextClipVolume = 0;
    bool musicMuted = false;
    bool soundMuted = false;

    // Switches the music to the clip with a fade; nothing for no clip or the clip already on.
    void Fade(const engine::AudioClipPtr& clip, float volume, bool loop);
    void Play();
    void Stop();
    // A sound effect on the sound source, unless the game's sound is muted.
    void PlayOneShot(const engine::AudioClipPtr& clip, float oneShotVolume = 1);
    bool ToggleMusicMuted();  // the new muted state
    bool ToggleSoundMuted();

    engine::AudioClipPtr Clip() const;
    bool IsPlaying() const;
    bool Loop() const;
    float Volume() const;
    void SetVolume(float volume);

    void Awake() override;
    void Update() override;

private:
    void FadeToNextClip();
};
