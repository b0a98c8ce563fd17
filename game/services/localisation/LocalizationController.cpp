/*
 * Switches the game's language and passes the news on. A change by index is turned into a language
 * name and handed to the by-name path, which sets the facility's language and then runs the
 * listeners in the order they joined. The controller is also a parameter provider: it joins the
 * facility in Awake and leaves in OnDestroy, so texts can hold values it works out on request.
 */
#include "game/services/localisation/LocalizationController.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace {
engine::Ref<LocalizationController> g_instance;
} // namespace

void LanguageChangedEvent::AddListener(engine::Object* owner, std::function<void()> listener) {
    if (owner && listener) listeners_.push_back(Listener{engine::Ref<engine::Object>(owner), std::move(listener)});
}

void LanguageChangedEvent::RemoveListener(engine::Object* owner) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [owner](const Listener& l) { return !l.owner || l.owner.get() == owner; }),
                     listeners_.end());
}

void LanguageChangedEvent::Invoke() {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return !l.owner; }),
                     listeners_.end());
    // A copy: a listener may leave, or destroy a later one's owner.
    const std::vector<Listener> now = listeners_;
    // The owner is tested again right before the call, since an earlier listener in this round may
    // have destroyed it. A listener added during the round is not in the copy and waits for the
    // next Invoke.
    for (const Listener& l : now)
        if (l.owner) l.call();
}

LocalizationController* LocalizationController::Instance() {
    if (!g_instance) g_instance = engine::Ref<LocalizationController>(engine::FindObjectOfType<LocalizationController>());
    return g_instance.get();
}

void LocalizationController::Awake() { engine::Localization::AddParameterProvider(this); }

void LocalizationController::OnDestroy() { engine::Localization::RemoveParameterProvider(this); }

void LocalizationController::ChangeLanguage(int language) {
    const std::vector<std::string> languages = engine::Localization::GetAllLanguages();
    // With three languages 0 to 2 pass, while 3 is logged, as is -1, the drop-down's value for no
    // match.
    if (language < 0 || language >= static_cast<int>(languages.size())) {
        engine::Log::Warning("LocalizationController: no language at index " + std::to_string(language) + " (there are " +
                             std::to_string(languages.size()) + ")");
        return;
    }
    SetLanguage(languages[static_cast<std::size_t>(language)]);
}

void LocalizationController::SetLanguage(const std::string& language) {
    if (!engine::Localization::HasLanguage(language)) return;
    // The facility refreshes its own texts first; then the listeners hear of it.
    engine::Localization::SetCurrentLanguage(language);
    onLanguageChange.Invoke();
}

std::optional<std::string> LocalizationController::GetParameterValue(std::string_view param) {
    // The name is itself a term, so it follows the current language; nullopt tells the caller the
    // parameter is not one of these two.
    if (param == "GAME_CENTER") return engine::Localization::Get("Settings/GameCenter");
    if (param == "VERSION") return engine::Application::version();
    return std::nullopt;
}
