#pragma once
// The service library's mixer asset "Tav_AudioMixer": groups "Music" and
// "SoundEffects" under Master, their levels exposed as "Music Volume" and
// "Sound Effects Volume" (decibels).
#include "engine/audio/AudioMixer.h"

namespace Tavrin::TavAudioMixer {

inline constexpr const char* kName = "Tav_AudioMixer";
inline constexpr const char* kMusicGroup = "Music";
inline constexpr const char* kSoundEffectsGroup = "SoundEffects";
inline constexpr const char* kMusicVolume = "Music Volume";
inline constexpr const char* kSoundEffectsVolume = "Sound Effects Volume";

// A new mixer laid out as above.
engine::AudioMixerPtr Create();
// Registers a new one under kName unless a mixer of that name is already there.
void EnsureRegistered();

} // namespace Tavrin::TavAudioMixer
