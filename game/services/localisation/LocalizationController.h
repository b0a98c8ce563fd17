#pragma once
// The scene's language switch: changes the facility's language, tells the
// components that listen (onLanguageChange) and answers two text parameters,
// GAME_CENTER (the platform's game-service name) and VERSION (the application's).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/external/localisation/Localization.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An event without arguments that listeners join and leave by owner; a
// destroyed owner's listener never runs.
class LanguageChangedEvent {
public:
    void AddListener(engine::Object* owner, std::function<void()> listener);
    void RemoveListener(engine::Object* owner);
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke();

private:
    struct Listener {
        engine::Ref<engine::Object> owner;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
};

class LocalizationController : public engine::Component, public engine::LocalizationParameterProvider {
public:
    // The cached instance; when none is cached (or it was destroyed), the first
    // one in the loaded scenes, which is then cached.
    static LocalizationController* Instance();

    LanguageChangedEvent onLanguageChange;

    // The language at that index of the facility's list (disabled ones left
    // out); an index out of range is logged and changes nothing.
    void ChangeLanguage(int language);
    // Makes it current when the facility has it and raises onLanguageChange; otherwise nothing.
    void SetLanguage(const std::string& language);

    std::optional<std::string> GetParameterValue(std::string_view param) override;

    void Awake() override;
    void OnDestroy() override;
};
