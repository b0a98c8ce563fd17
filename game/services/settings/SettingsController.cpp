/*
 * Passes switch presses to the audio controller and redraws the switches from its muted flags, so
 * no second copy of that state is kept here. The remaining methods open a panel or the language
 * picker if one is wired.
 */
#include "game/services/settings/SettingsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/services/AudioController.h"
#include "game/services/settings/RedirectMessage.h"

void SettingsController::OnEnable() {
    SetSound();
    SetMusic();
}

void SettingsController::SetSound() {
    // Without an audio controller muted is false, so the switch shows the "on" picture.
    const bool muted = audioController && audioController->soundMuted;
    if (soundButton) soundButton->sprite = muted ? toggleOffImage : toggleOnImage;
    engine::Log::Info(std::string("SOUND MUTED: ") + (muted ? "True" : "False"));
}

void SettingsController::SetMusic() {
    const bool muted = audioController && audioController->musicMuted;
    if (musicButton) musicButton->sprite = muted ? toggleOffImage : toggleOnImage;
}

void SettingsController::ToggleSound() {
    engine::Log::Info("Toggle sound");
    if (audioController) audioController->ToggleSoundMuted();
    else engine::Log::Error("SettingsController: no audio controller is wired");
    // Must follow the toggle: the picture is read back from the controller and would otherwise
    // show the old state.
    SetSound();
}

void SettingsController::ToggleMusic() {
    if (audioController) audioController->ToggleMusicMuted();
    else engine::Log::Error("SettingsController: no audio controller is wired");
    SetMusic();
}

void SettingsController::ShowPrivacyPolicy() {
    if (redirectMessage) redirectMessage->gameObject().SetActive(true);
}

void SettingsController::ShowPrivacyPolicyPages() {
    if (privacyPolicyPage) privacyPolicyPage->SetActive(true);
}

void SettingsController::ShowTerms() {
    if (termsPanel) termsPanel->SetActive(true);
}

void SettingsController::ShowLanguagePicker() {
    // An unset std::function throws when called, hence the test.
    if (openLanguagePicker) openLanguagePicker();
    else engine::Log::Info("SettingsController: the language choice is not in the game yet");
}
