#pragma once
// The language picker as a drop-down: a header button that shows the current
// language's display name and, pressed, opens a list of every offered
// language; picking one changes the language through the scene's controller
// and closes the list. Built on plain buttons until the engine has a drop-down widget.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine

// On the opened list: the header's arrow points up while the list is open.
class LanguageDropdownItems : public engine::Component {
public:
    engine::Ref<engine::Transform> arrow;

    void OnEnable() override;
    void OnDestroy() override;
};

class LanguageDropdown : public engine::Component {
public:
    // Index of the current language in the facility's list (disabled ones left
    // out), by exact name; -1 when it is not there.
    static int GetCurrentLanguageIndex();

    // Display names in the facility's language order; empty: the facility's names.
    std::vector<std::string> options;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Transform> arrow;
    engine::Vec2 itemSize{360, 90};
    int value = -1;

    bool isOpen() const { return static_cast<bool>(list_); }
    void Open();
    void Close();
    void Toggle() { isOpen() ? Close() : Open(); }
    // What a list entry does: the language at that index, then the list closes.
    void Pick(int index);
    // The header shows that entry (no language change).
    void Show(int index);

    // The header (button, label, arrow) under parent, with this component on it.
    static LanguageDropdown& Create(engine::GameObject& parent, engine::Vec2 size, int fontSize);

    void Start() override;

private:
    std::string OptionName(int index) const;
    engine::Ref<engine::GameObject> list_;
    int fontSize_ = 40;
};
