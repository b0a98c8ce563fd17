#pragma once
// A choice of one option from a list: its caption shows the chosen option; a
// click or submit opens the list over everything else on screen, where a tap
// (or the keys, then submit) picks an option and closes it. A press anywhere
// outside the list closes it with the choice unchanged.
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    // The sorting order of the open list's canvas: above every other canvas.
    static constexpr int kListSortingOrder = 30000;

    std::vector<OptionData> options;
    // Show the chosen option's text and picture, when set.
    Ref<Text> captionText;
    Ref<Image> captionImage;
    UiEvent<int> onValueChanged;

    // The open list's look, in canvas units.
    float itemHeight = 40;
    Vec4 listColor{1, 1, 1, 1};
    Vec4 itemColor{1, 1, 1, 1};
    Vec4 chosenItemColor{0.85f, 0.92f, 1, 1};
    Vec4 itemTextColor{0.1f, 0.1f, 0.1f, 1};
    std::string font = "DejaVuSans";
    int fontSize = 24;

    int value() const { return value_; }
    // Clamped to the options; listeners hear real changes only.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Puts the chosen option into the caption.
    void RefreshShownValue();

    bool isExpanded() const { return static_cast<bool>(list_); }
    // The open list's root (its own canvas), or null.
    GameObject* list() const { return list_.get(); }
    void Show();
    void Hide();
    // Called by the list's items.
    void Pick(int index);

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int value, bool notify);
    int value_ = 0;
    Ref<GameObject> list_;
};

} // namespace engine
