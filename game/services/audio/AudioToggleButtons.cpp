/*
 * Turns a press, by either route, into one Toggle call on the settings screen, which can dim the
 * icon in return.
 */
#include "game/services/audio/AudioToggleButtons.h"

#include "engine/core/Log.h"

namespace Tavrin {

void AudioToggleButton::OnClick() {
    // Null covers both an unset reference and a component without the interface.
    auto* settings = dynamic_cast<IAudioSettingsController*>(settingsController.get());
    if (!settings) {
        engine::Log::Warning("AudioToggleButton on " + name() + ": no settings screen to toggle");
        return;
    }
    Toggle(*settings);
}

void AudioToggleButton::OnPointerDown(engine::PointerEventData&) {
    if (toggleOnPointerDown && isActiveAndEnabled()) OnClick();
}

void AudioToggleButton::ShowEnabled(bool enabled) {
    if (engine::Image* image = icon.get()) image->SetOpacity(enabled ? 1.0f : offOpacity);
}

} // namespace Tavrin
