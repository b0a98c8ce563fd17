/*
 * Builds the mixer with its two groups and shares it through the Resources registry.
 * EnsureRegistered looks the name up first, so repeated calls keep the mixer already there.
 */
#include "game/services/audio/TavAudioMixer.h"

#include "engine/resources/Resources.h"

namespace Tavrin::TavAudioMixer {

engine::AudioMixerPtr Create() {
    engine::AudioMixerPtr mixer = engine::AudioMixer::Create(kName);
    mixer->ExposeVolume(kMusicVolume, mixer->AddGroup(kMusicGroup));
    mixer->ExposeVolume(kSoundEffectsVolume, mixer->AddGroup(kSoundEffectsGroup));
    return mixer;
}

void EnsureRegistered() {
    if (!engine::Resources::Find<engine::AudioMixer>(kName)) engine::Resources::RegisterMixer(kName, Create());
}

} // namespace Tavrin::TavAudioMixer
