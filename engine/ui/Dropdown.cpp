/*
 * Keeps a chosen option index in step with a caption and builds the pop-up list from scratch on
 * each opening. The list is a separate root object with its own canvas, holding a full-screen
 * blocker, then a panel with one row per option. Rows and blocker refer back to the dropdown: a
 * row calls Pick, which sets the value and then hides, while the blocker only hides. The list_
 * reference is the sole record of being open, so Show does nothing while it is set and Hide does
 * nothing once it is cleared.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownBlocker.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

RectTransform& Child(GameObject& parent, const std::string& name) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    return RectTransform::Of(object);
}

void Stretch(RectTransform& rt) {
    rt.anchorMin = Vec2(0);
    rt.anchorMax = Vec2(1);
    rt.sizeDelta = Vec2(0);
    rt.anchoredPosition = Vec2(0);
}

} // namespace

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

// The caption is refreshed before listeners run, so they see the new state.
void Dropdown::Set(int value, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0; an empty list is handled apart because
    // clamp needs its upper bound not below its lower.
    value = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    if (value == value_) return;
    value_ = value;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) options.push_back(OptionData{text, nullptr});
    RefreshShownValue();
}

// The value drops to 0 without telling listeners.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The options are public and may shrink without the value following; the caption then goes
    // blank.
    const OptionData* chosen = value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
    if (Text* caption = captionText.get()) caption->SetText(chosen ? chosen->text : std::string());
    if (Image* image = captionImage.get()) {
        image->sprite = chosen ? chosen->image : nullptr;
        image->SetEnabled(image->sprite != nullptr);
    }
}

void Dropdown::OnPointerClick(PointerEventData&) { Show(); }
void Dropdown::OnSubmit() { Show(); }

void Dropdown::Show() {
    if (isExpanded() || !IsInteractable() || !isActiveAndEnabled() || options.empty()) return;
    const RectTransform* own = GetComponent<RectTransform>();
    const Canvas* rootCanvas = own ? own->rootCanvas() : nullptr;
    if (!own || !rootCanvas) return;

    // Its own canvas, scaled as ours, so it lies in our canvas units over everything.
    GameObject& root = GameObject::Create(gameObject().name() + " List");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.scaleMode = rootCanvas->scaleMode;
    canvas.referenceResolution = rootCanvas->referenceResolution;
    canvas.screenMatchMode = rootCanvas->screenMatchMode;
    canvas.matchWidthOrHeight = rootCanvas->matchWidthOrHeight;
    canvas.referencePixelsPerUnit = rootCanvas->referencePixelsPerUnit;
    canvas.sortingOrder = kListSortingOrder;
    RectTransform::Of(root);
    list_ = Ref<GameObject>(&root);

    // Made before the panel, since later siblings win the hit test: rows get their presses and the
    // blocker gets the rest.
    RectTransform& blocker = Child(root, "Blocker");
    Stretch(blocker);
    // Hit testing needs an enabled graphic but ignores its colour, so a fully transparent image
    // still catches presses.
    blocker.gameObject().AddComponent<Image>().color = Vec4(0, 0, 0, 0);
    blocker.gameObject().AddComponent<DropdownBlocker>().owner = Ref<Dropdown>(this);

    // Below the dropdown, or above it when the screen ends first.
    const Rect at = own->CanvasRect();
    const float height = itemHeight * static_cast<float>(options.size());
    RectTransform& panel = Child(root, "Panel");
    panel.anchorMin = panel.anchorMax = Vec2(0);
    panel.sizeDelta = Vec2(at.width, height);
    // Five rows of 40 need 200 units: with the dropdown's bottom edge at 150 they would end at
    // -50, so the panel grows upward from its top edge instead.
    if (at.y - height >= 0) {
        panel.pivot = Vec2(0, 1);
        panel.anchoredPosition = Vec2(at.x, at.y);
    } else {
        panel.pivot = Vec2(0, 0);
        panel.anchoredPosition = Vec2(at.x, at.y + at.height);
    }
    panel.gameObject().AddComponent<Image>().color = listColor;

    std::vector<DropdownItem*> items;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        RectTransform& rt = Child(panel.gameObject(), "Item " + std::to_string(i) + ": " + options[i].text);
        rt.anchorMin = Vec2(0, 1);
        rt.anchorMax = Vec2(1, 1);
        rt.pivot = Vec2(0.5f, 1);
        rt.sizeDelta = Vec2(0, itemHeight);
        // Rows hang from the panel's top edge: at height 40, row 2 sits at -80.
        rt.anchoredPosition = Vec2(0, -itemHeight * static_cast<float>(i));
        Image& background = rt.gameObject().AddComponent<Image>();
        background.color = i == value_ ? chosenItemColor : itemColor;
        DropdownItem& item = rt.gameObject().AddComponent<DropdownItem>();
        item.owner = Ref<Dropdown>(this);
        item.index = i;
        item.targetGraphic = Ref<Graphic>(&background);
        items.push_back(&item);

        RectTransform& label = Child(rt.gameObject(), "Label");
        Stretch(label);
        label.sizeDelta = Vec2(-itemHeight * 0.5f, 0);  // a margin each side
        Text& text = label.gameObject().AddComponent<Text>(options[i].text);
        text.font = font;
        text.fontSize = fontSize;
        text.color = itemTextColor;
        text.alignment = TextAnchor::MiddleLeft;
        text.raycastTarget = false;
    }
    // The keys go along the list only, never out to what lies under it.
    for (std::size_t i = 0; i < items.size(); ++i) {
        Navigation& nav = items[i]->navigation;
        nav.mode = Navigation::Mode::Explicit;
        if (i > 0) nav.selectOnUp = Ref<Selectable>(items[i - 1]);
        if (i + 1 < items.size()) nav.selectOnDown = Ref<Selectable>(items[i + 1]);
    }
    // Keys start from the current choice.
    items[static_cast<std::size_t>(value_)]->Select();
}

void Dropdown::Hide() {
    GameObject* root = list_.get();
    if (!root) return;
    // Cleared first, so a Hide reached during the teardown returns at once.
    list_ = {};
    // An inactive branch is skipped by hit tests, whenever the destruction itself takes effect.
    root->SetActive(false);
    Destroy(root);
    if (isActiveAndEnabled()) Select();
}

// Listeners run while the list is still open; if one closes it, the Hide here has nothing left to
// do.
void Dropdown::Pick(int index) {
    SetValue(index);
    Hide();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() { Hide(); }

} // namespace engine
