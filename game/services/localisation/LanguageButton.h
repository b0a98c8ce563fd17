#pragma once
// A button that steps through the offered languages, one per press, and shows
// the current one's display name. Its list follows the facility's language
// order; the two are matched by position only.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

class LanguageButton : public engine::Component, public engine::IPointerDownHandler {
public:
    // Display names in the facility's language order (a setting).
    std::vector<std::string> languages;
    engine::Ref<engine::Text> text;
    int value = 0;

    // The next language (value + 1), for a button's click binding.
    void OnClick();
    // value mod the list's length (value itself for an empty list) becomes the
    // current language through the scene's controller.
    void SetLanguage(int newValue);
    // Stores value; the label shows languages[value] when there is one.
    void SetLanguageText(int newValue);

    void Start() override;
    void OnPointerDown(engine::PointerEventData& data) override;
};
