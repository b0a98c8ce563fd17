/*
 * Plays named sounds through TavAudioManager when a button is clicked or a panel object is enabled
 * or disabled; an empty name means silence.
 */
#include "game/services/audio/TavButtonSound.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/services/audio/TavAudioManager.h"

namespace Tavrin {

void TavButtonSound::Awake() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) return;
    // The name is read at each click, so soundName may still be changed after Awake.
    button->onClick.AddListener(this, [this] {
        if (!soundName.empty()) TavAudioManager::PlayNamed(soundName);
    });
}

void TavPanelSound::OnEnable() {
    if (!appearSound.empty()) TavAudioManager::PlayNamed(appearSound);
}

void TavPanelSound::OnDisable() {
    if (!disappearSound.empty()) TavAudioManager::PlayNamed(disappearSound);
}

} // namespace Tavrin
