#pragma once
// The grown-ups' screens as the master controller carries them through every
// scene: settings, the privacy policy pages and their redirect notice, the terms
// panel, the VIP codes window, other games, rate, the notifications prompt and, on top of all, the
// parental gate. One canvas of their own, kept across scene loads.
#include <memory>

namespace engine {
class AnimatorController;
class GameObject;
} // namespace engine
class MasterController;
class MasterControllerScreens;
class PrivacyPolicy;
class RedirectMessage;
class SettingsController;
class TOS;
class VIPCodes;
class UI_Parental_Gateway;

namespace GrownUpScreens {

struct Screens {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* settings = nullptr;
    engine::GameObject* privacyPolicy = nullptr;
    engine::GameObject* redirect = nullptr;
    engine::GameObject* terms = nullptr;
    engine::GameObject* moreGames = nullptr;
    engine::GameObject* rate = nullptr;
    engine::GameObject* notificationsPrompt = nullptr;
    engine::GameObject* gate = nullptr;
    engine::GameObject* vipCodes = nullptr;
    MasterControllerScreens* controller = nullptr;
    SettingsController* settingsController = nullptr;
    PrivacyPolicy* privacyPolicyPage = nullptr;
    RedirectMessage* redirectMessage = nullptr;
    TOS* tos = nullptr;
    UI_Parental_Gateway* gateway = nullptr;
    VIPCodes* vipCodesWindow = nullptr;
};

// The screens' animator: "Enter" on showing, "Exit" and "Shake" on their triggers.
std::shared_ptr<const engine::AnimatorController> ScreenController();

// Builds the screens, all hidden, adds their controller to the master's object
// and wires both. Call inside the master controller's build scope, before it wakes.
Screens Build(MasterController& master);

} // namespace GrownUpScreens
