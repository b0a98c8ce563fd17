/*
 * Builds a header button with a list of languages below it and switches the language when one is
 * picked. Create wires up the header, its label and the arrow. Open builds the list afresh and
 * Close destroys it, with list_ set in between. Pick updates the label, informs the controller and
 * closes the list. Positions are the only link between entries and languages, so options must
 * follow the order of GetAllLanguages.
 */
#include "game/services/localisation/LanguageDropdown.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/external/localisation/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/audio/TavButtonSound.h"
#include "game/services/localisation/LocalizationController.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

GameObject& Element(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    GameObject& element = GameObject::Create(name);
    element.transform().SetParent(&parent.transform(), false);
    auto& rect = engine::RectTransform::Of(element);
    // Both anchors are the same point, so the element keeps the given size and does not stretch
    // with its parent.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return element;
}

engine::Text& Label(GameObject& parent, Vec2 size, int fontSize, const std::string& text) {
    GameObject& element = Element(parent, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto& label = element.AddComponent<engine::Text>(text);
    label.fontSize = fontSize;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.color = Vec4(0.16f, 0.13f, 0.32f, 1);
    // The label lies over the button's image; if it took pointer hits itself, it would stand
    // between the pointer and the button.
    label.raycastTarget = false;
    return label;
}

engine::Button& Key(GameObject& object, Vec4 colour) {
    auto& back = object.AddComponent<engine::Image>();
    back.color = colour;
    back.raycastTarget = true;
    engine::Button& button = object.AddComponent<engine::Button>();
    // Added after the Button, because TavButtonSound::Awake looks for one on the same object and
    // does nothing if there is none.
    object.AddComponent<Tavrin::TavButtonSound>();
    return button;
}

} // namespace

void LanguageDropdownItems::OnEnable() {
    // The negative y scale turns the arrow upside down while the list is there.
    if (arrow) arrow->SetLocalScale(engine::Vec3(1, -1, 1));
}

void LanguageDropdownItems::OnDestroy() {
    // Close destroys the list, so this is where the arrow turns back.
    if (arrow) arrow->SetLocalScale(engine::Vec3(1, 1, 1));
}

// Gives -1 when the current language is not in the list; callers test for that before they use the
// index.
int LanguageDropdown::GetCurrentLanguageIndex() {
    const std::vector<std::string> languages = engine::Localization::GetAllLanguages();
    const std::string& current = engine::Localization::CurrentLanguage();
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i] == current) return static_cast<int>(i);
    return -1;
}

std::string LanguageDropdown::OptionName(int index) const {
    // The given names come first. An index past their end falls through to the language table, and
    // one outside both gives an empty name.
    if (index >= 0 && index < static_cast<int>(options.size())) return options[static_cast<std::size_t>(index)];
    const std::vector<std::string> languages = engine::Localization::GetAllLanguages();
    if (index < 0 || index >= static_cast<int>(languages.size())) return {};
    // The language's own name for itself, when the table gives one.
    const std::string& name = languages[static_cast<std::size_t>(index)];
    return engine::Localization::GetIn("Language/Name", name).value_or(name);
}

void LanguageDropdown::Start() {
    if (const int current = GetCurrentLanguageIndex(); current >= 0) Show(current);
}

void LanguageDropdown::Show(int index) {
    // Changes only what the header shows; Start relies on this to display the current language
    // without switching to it.
    value = index;
    if (label) label->SetText(OptionName(index));
}

void LanguageDropdown::Open() {
    if (list_) return;
    // Given options decide the number of entries, whatever the table holds. Three entries of
    // height 40 make a list 120 high.
    const int count = static_cast<int>(options.empty() ? engine::Localization::GetAllLanguages().size() : options.size());
    // Below the header, one entry per language.
    GameObject& list = Element(gameObject(), "LanguageList", {0.5f, 0}, {0.5f, 1}, {0, -8},
                               {itemSize.x, itemSize.y * static_cast<float>(count)});
    list.AddComponent<engine::Image>().color = Vec4(1, 1, 1, 0.96f);
    for (int i = 0; i < count; ++i) {
        // Anchor and pivot are both at the top, so item i hangs i heights below the list's upper
        // edge: at height 40, item 2 sits at -80.
        GameObject& item = Element(list, "Item" + std::to_string(i), {0.5f, 1}, {0.5f, 1},
                                   {0, -itemSize.y * static_cast<float>(i)}, itemSize);
        engine::Button& button =
            Key(item, i == value ? Vec4(0.80f, 0.92f, 1.0f, 1) : Vec4(1, 1, 1, 0));
        Label(item, itemSize, fontSize_, OptionName(i));
        // The index is captured by value, since each entry needs its own and the loop variable is
        // gone by the time of a click.
        button.onClick.AddListener(this, [this, i] { Pick(i); });
    }
    // Awake only once it knows the arrow, so opening turns it.
    list.SetActive(false);
    list.AddComponent<LanguageDropdownItems>().arrow = arrow.get();
    list.SetActive(true);
    list_ = &list;
}

void LanguageDropdown::Close() {
    if (!list_) return;
    // The pointer is taken first because list_ is emptied before the destruction. The dropdown
    // thus counts as closed at once, and Open can build a new list.
    GameObject* list = list_.get();
    list_ = {};
    engine::Destroy(list);
}

void LanguageDropdown::Pick(int index) {
    Show(index);
    // Without a controller the header still shows the choice and the list still closes, but no
    // language change is requested here.
    if (LocalizationController* controller = LocalizationController::Instance()) controller->ChangeLanguage(index);
    Close();
}

LanguageDropdown& LanguageDropdown::Create(GameObject& parent, Vec2 size, int fontSize) {
    GameObject& header = Element(parent, "LanguageDropdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    engine::Button& button = Key(header, Vec4(1, 1, 1, 1));
    auto& dropdown = header.AddComponent<LanguageDropdown>();
    dropdown.fontSize_ = fontSize;
    dropdown.itemSize = size;
    // One header height narrower than the header: at 200 by 40 the centred label is 160 wide, with
    // 20 left on either side.
    dropdown.label = &Label(header, {size.x - size.y, size.y}, fontSize, "");
    // Scaled from the header's height: at 40 the mark is 20 square and its right edge lies 8
    // inside the header's.
    GameObject& arrow = Element(header, "Arrow", {1, 0.5f}, {1, 0.5f}, {-size.y * 0.2f, 0}, {size.y * 0.5f, size.y * 0.5f});
    auto& mark = arrow.AddComponent<engine::Text>("v");
    mark.fontSize = fontSize;
    mark.alignment = engine::TextAnchor::MiddleCenter;
    mark.color = Vec4(0.16f, 0.13f, 0.32f, 1);
    mark.raycastTarget = false;
    dropdown.arrow = &arrow.transform();
    // The reference is to the component itself, not to a local. It sits on the same object as the
    // button, so the two share a lifetime.
    button.onClick.AddListener(&dropdown, [&dropdown] { dropdown.Toggle(); });
    return dropdown;
}
