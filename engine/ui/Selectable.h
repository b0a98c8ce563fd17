#pragma once
// The base of the UI controls a player can use: whether it takes input
// (interactable, and every canvas group above it), the state it shows (normal,
// highlighted under a pointer, pressed, selected, disabled) as a colour tint of
// its target graphic, and where the arrow keys, d-pad and TV remote go from it:
// to explicit neighbours, or to the nearest usable control that way on screen.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

#include "engine/ui/Graphic.h"

#include <vector>

namespace engine {

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    struct Navigation {
        enum class Mode {
            None,        // never selected by navigation, and no way out of it
            Horizontal,  // left and right only, to the nearest that way
            Vertical,    // up and down only
            Automatic,   // every way, to the nearest that way
            Explicit,    // only to the neighbours named here
        };
        Mode mode = Mode::Automatic;
        Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
    };

    // Multiplied into the target graphic's colour in each state.
    struct ColorBlock {
        Vec4 normalColor{1, 1, 1, 1};
        Vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
        Vec4 selectedColor{0.96f, 0.96f, 0.96f, 1};
        Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable = true;
    Navigation navigation;
    // Null: the control shows no state. A colour written to it from elsewhere
    // becomes the colour the tint is applied to.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // interactable, and no canvas group at or above it says otherwise.
    bool IsInteractable() const;
    State currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return hasSelection_; }

    // Becomes the event system's selection.
    void Select();

    // The control navigation in that way reaches from here, or null.
    Selectable* FindSelectable(MoveDirection direction) const;
    // Every enabled selectable of the running engine on an active object.
    static std::vector<Selectable*> AllSelectables();

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnMove(MoveDirection direction) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // Called whenever the shown state may have changed.
    virtual void ApplyState(State state);

private:
    Selectable* FindNearest(Vec2 direction) const;

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    Vec4 baseColor_{1, 1, 1, 1};
    Vec4 written_{-1, -1, -1, -1};
    Ref<Graphic> tinted_;
};

} // namespace engine
