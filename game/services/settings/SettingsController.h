#pragma once
// The settings panel's switches: music and sound take effect at once and are
// saved by the audio controller; the pictures show the state each time the
// panel opens. The privacy policy, the terms and the language picker open from here.
#include "engine/core/Component.h"

#include <functional>
#include <memory>

namespace engine {
class Image;
struct Sprite;
} // namespace engine
class AudioController;
class RedirectMessage;

class SettingsController : public engine::Component {
public:
    // The switches' pictures, which show the state.
    engine::Ref<engine::Image> soundButton;
    engine::Ref<engine::Image> musicButton;
    std::shared_ptr<engine::Sprite> toggleOnImage;
    std::shared_ptr<engine::Sprite> toggleOffImage;
    // The game's audio controller (the master controller's), whose switches these are.
    engine::Ref<AudioController> audioController;
    engine::Ref<engine::GameObject> parentGate;  // kept for the panel's wiring; the gate guards its own links
    engine::Ref<RedirectMessage> redirectMessage;
    // The in-game policy pages and the terms panel.
    engine::Ref<engine::GameObject> privacyPolicyPage;
    engine::Ref<engine::GameObject> termsPanel;
    // Opens the language choice; until there is one, it logs.
    std::function<void()> openLanguagePicker;

    void SetSound();
    void SetMusic();
    void ToggleSound();
    void ToggleMusic();
    // The notice before the published policy opens outside the game.
    void ShowPrivacyPolicy();
    // The policy's pages inside the game.
    void ShowPrivacyPolicyPages();
    void ShowTerms();
    void ShowLanguagePicker();

protected:
    void OnEnable() override;
};
