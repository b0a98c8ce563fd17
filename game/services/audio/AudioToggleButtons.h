#pragma once
// The settings screen's music and sound switches. Each press asks the settings
// screen to toggle (it owns the game's mute switches and the buttons' pictures).
//
// Two ways in: a pointer-down on the button's own object (toggleOnPointerDown,
// on by default), or OnClick bound to a Button's click. Wire one of them: both
// would toggle twice per press.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

namespace Tavrin {

// What the settings screen offers the two buttons.
class IAudioSettingsController {
public:
    virtual ~IAudioSettingsController() = default;
    virtual void ToggleMusic() = 0;
    virtual void ToggleSound() = 0;
};

class AudioToggleButton : public engine::Component, public engine::IPointerDownHandler {
public:
    // The settings screen component; it must implement IAudioSettingsController.
    engine::Ref<engine::Component> settingsController;
    bool toggleOnPointerDown = true;
    // The button's picture, dimmed while its sound is off (see ShowEnabled).
    engine::Ref<engine::Image> icon;
    float offOpacity = 0.4f;

    void OnClick();
    void OnPointerDown(engine::PointerEventData& data) override;
    // For the settings screen refreshing its pictures.
    void ShowEnabled(bool enabled);

protected:
    virtual void Toggle(IAudioSettingsController& settings) = 0;
};

class MusicButton : public AudioToggleButton {
protected:
    void Toggle(IAudioSettingsController& settings) override { settings.ToggleMusic(); }
};

class SoundButton : public AudioToggleButton {
protected:
    void Toggle(IAudioSettingsController& settings) override { settings.ToggleSound(); }
};

} // namespace Tavrin
