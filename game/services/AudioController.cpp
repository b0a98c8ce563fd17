/*
 * Runs the music as a small state machine: Fade stores the wanted clip, volume and loop flag,
 * Update moves the source's volume frame by frame, and FadeToNextClip swaps the clip between the
 * falling and the rising half. Awake reads the mute switches from the preferences and the two
 * toggles write them back. Muting disables the music source, and Update then leaves the volume
 * alone. A missing source turns the calls on it into no-ops.
 */
#include "game/services/AudioController.h"

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/audio/TavAudioManager.h"

void AudioController::Awake() {
    musicMuted = engine::PlayerPrefs::GetInt(MUSIC_MUTED_PREFS, 0) != 0;
    soundMuted = engine::PlayerPrefs::GetInt(SOUND_MUTED_PREFS, 0) != 0;
    // The player has one sound switch: the menus' sounds follow the game's.
    Tavrin::TavAudioManager::SetSoundEffectsEnabled(!soundMuted);
    if (engine::AudioSource* music = musicAudioSource.get()) {
        music->SetVolume(0);
        music->SetEnabled(!musicMuted);
        // Silent until the first Fade: the fade state stays None.
        if (music->enabled() && music->clip()) music->Play();
    }
}

void AudioController::Fade(const engine::AudioClipPtr& clip, float volume, bool loop) {
    engine::AudioSource* music = musicAudioSource.get();
    if (!clip || !music || clip == music->clip()) return;
    nextClip = clip;
    nextClipVolume = volume;
    nextClipLoop = loop;
    // Music that is playing has to fade out first, and Update makes the swap later. A stopped or
    // disabled source has nothing to fade, so the clip changes at once; under mute it is set but
    // stays silent until ToggleMusicMuted calls Play.
    if (music->enabled() && music->isPlaying())
        fadeState = FadeState::FadingOut;
    else
        FadeToNextClip();
}

void AudioController::FadeToNextClip() {
    engine::AudioSource* music = musicAudioSource.get();
    if (!music) return;
    music->SetClip(nextClip);
    music->SetLoop(nextClipLoop);
    fadeState = FadeState::FadingIn;
    if (music->enabled()) music->Play();
}

void AudioController::Update() {
    engine::AudioSource* music = musicAudioSource.get();
    if (!music || !music->enabled() || musicMuted) return;
    const float step = FadeSpeed * engine::Time::deltaTime();
    switch (fadeState) {
    // At the default speed of 0.05 a rise from 0.05 to 0.5 takes about 9 seconds. The step is not
    // clamped, so the volume can end up to one step above the target.
    case FadeState::FadingIn:
        if (music->volume() < nextClipVolume)
            music->SetVolume(music->volume() + step);
        else
            fadeState = FadeState::None;
        break;
    case FadeState::FadingOut:
        if (music->volume() > FadeOutThreshold)
            music->SetVolume(music->volume() - step);
        else
            FadeToNextClip();
        break;
    case FadeState::None:
        break;
    }
}

void AudioController::Play() {
    fadeState = FadeState::FadingIn;
    if (engine::AudioSource* music = musicAudioSource.get(); music && music->enabled()) music->Play();
}

void AudioController::Stop() {
    if (engine::AudioSource* music = musicAudioSource.get()) music->Stop();
    // Without this, a fade-out still in progress would let Update reach FadeToNextClip and start
    // the music again.
    fadeState = FadeState::None;
}

void AudioController::PlayOneShot(const engine::AudioClipPtr& clip, float oneShotVolume) {
    if (soundMuted || !clip) return;
    if (engine::AudioSource* sound = soundAudioSource.get(); sound && sound->isActiveAndEnabled())
        sound->PlayOneShot(clip, oneShotVolume);
}

bool AudioController::ToggleMusicMuted() {
    engine::AudioSource* music = musicAudioSource.get();
    if (musicMuted) {
        musicMuted = false;
        // Must come before Play, which starts only an enabled source.
        if (music) music->SetEnabled(true);
        engine::PlayerPrefs::SetInt(MUSIC_MUTED_PREFS, 0);
        Play();
    } else {
        musicMuted = true;
        if (music) music->SetEnabled(false);
        engine::PlayerPrefs::SetInt(MUSIC_MUTED_PREFS, 1);
        Stop();
    }
    engine::PlayerPrefs::Save();
    return musicMuted;
}

// PlayOneShot reads the flag on each call, so the sound source itself need not be disabled.
bool AudioController::ToggleSoundMuted() {
    soundMuted = !soundMuted;
    engine::PlayerPrefs::SetInt(SOUND_MUTED_PREFS, soundMuted ? 1 : 0);
    Tavrin::TavAudioManager::SetSoundEffectsEnabled(!soundMuted);
    engine::PlayerPrefs::Save();
    return soundMuted;
}

engine::AudioClipPtr AudioController::Clip() const {
    const engine::AudioSource* music = musicAudioSource.get();
    return music ? music->clip() : nullptr;
}

bool AudioController::IsPlaying() const {
    const engine::AudioSource* music = musicAudioSource.get();
    return music && music->isPlaying();
}

bool AudioController::Loop() const {
    const engine::AudioSource* music = musicAudioSource.get();
    return music && music->loop();
}

float AudioController::Volume() const {
    const engine::AudioSource* music = musicAudioSource.get();
    return music ? music->volume() : 0;
}

void AudioController::SetVolume(float volume) {
    if (engine::AudioSource* music = musicAudioSource.get()) music->SetVolume(volume);
}
