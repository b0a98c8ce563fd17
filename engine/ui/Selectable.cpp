/*
 * Turns pointer, selection and move events into flags, and on each update derives from them one
 * state whose colour is multiplied into the target graphic. Selection goes through the event
 * system: Select only asks it, and hasSelection_ changes when OnSelect or OnDeselect arrives or
 * OnEnable looks it up. A move asks FindSelectable for a neighbour, either one named explicitly or
 * the best-scoring one on screen, and selects it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

#include <cmath>

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

// The order of the tests ranks the states: Disabled hides the rest, and Pressed outranks Selected.
// Dragging off while held drops Pressed and coming back restores it, since pointerDown_ lasts
// until the release.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (hasSelection_) return State::Selected;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(&gameObject());
}

std::vector<Selectable*> Selectable::AllSelectables() {
    std::vector<Selectable*> all;
    if (!Engine::HasCurrent()) return all;
    for (Component* component : Engine::Current().components())
        if (auto* selectable = ComponentCast<Selectable>(component); selectable && selectable->isActiveAndEnabled())
            all.push_back(selectable);
    return all;
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
    using Mode = Navigation::Mode;
    const bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    switch (navigation.mode) {
    case Mode::None: return nullptr;
    case Mode::Explicit: {
        const Ref<Selectable>* to = nullptr;
        switch (direction) {
        case MoveDirection::Up: to = &navigation.selectOnUp; break;
        case MoveDirection::Down: to = &navigation.selectOnDown; break;
        case MoveDirection::Left: to = &navigation.selectOnLeft; break;
        case MoveDirection::Right: to = &navigation.selectOnRight; break;
        }
        Selectable* target = to->get();
        // An explicit neighbour needs only to be enabled and active; unlike in FindNearest,
        // whether it is interactable isn't checked.
        return target && target->isActiveAndEnabled() ? target : nullptr;
    }
    case Mode::Horizontal:
        if (!horizontal) return nullptr;
        break;
    case Mode::Vertical:
        if (horizontal) return nullptr;
        break;
    case Mode::Automatic: break;
    }
    switch (direction) {
    case MoveDirection::Up: return FindNearest({0, 1});
    case MoveDirection::Down: return FindNearest({0, -1});
    case MoveDirection::Left: return FindNearest({-1, 0});
    case MoveDirection::Right: return FindNearest({1, 0});
    }
    return nullptr;
}

// From the middle of this control's edge that way, the candidate whose centre
// lies most nearly that way and nearest: score = along / distance², so a
// control straight ahead beats a nearer one off to the side only when not too
// far. Rectangles as drawn, so a scaled or moved panel navigates as it looks.
Selectable* Selectable::FindNearest(Vec2 direction) const {
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own) return nullptr;
    const Rect from = DrawnScreenRect(*own);
    // Only the axis of travel shifts: going right, a rectangle 100 wide centred at x 150 starts
    // from 200, at its middle height.
    const Vec2 start = from.center() + direction * from.size() * 0.5f;
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* other : AllSelectables()) {
        if (other == this || !other->IsInteractable() || other->navigation.mode == Navigation::Mode::None) continue;
        const RectTransform* rt = other->GetComponent<RectTransform>();
        if (!rt) continue;
        const Vec2 to = DrawnScreenRect(*rt).center() - start;
        const float along = glm::dot(direction, to);
        // Drops centres behind or level with the starting point, and keeps the division below from
        // meeting a zero distance.
        if (along <= 0) continue;
        // Going up, a centre at (0, 100) from the start scores 100 / 10000 = 0.01 and beats one at
        // (60, 60) with 60 / 7200 ≈ 0.0083; at (0, 130) it would score 0.0077 and lose. On a tie
        // the first found stays.
        const float score = along / glm::dot(to, to);
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

void Selectable::OnMove(MoveDirection direction) {
    if (Selectable* next = FindSelectable(direction)) next->Select();
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    if (navigation.mode != Navigation::Mode::None) Select();
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }
void Selectable::OnSelect() { hasSelection_ = true; }
void Selectable::OnDeselect() { hasSelection_ = false; }

void Selectable::OnEnable() {
    if (EventSystem* events = EventSystem::current())
        hasSelection_ = events->currentSelectedGameObject() == &gameObject();
    ApplyState(currentState());
}

// Hands the graphic back untinted. The cleared flags keep the control from coming back pressed or
// highlighted.
void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = false;
    if (tinted_) {
        tinted_->color = baseColor_;
        written_ = baseColor_;
    }
}

// Polled, because interactable or a canvas group can change without any event reaching this
// control.
void Selectable::Update() { ApplyState(currentState()); }

void Selectable::ApplyState(State state) {
    Graphic* graphic = targetGraphic.get();
    if (!graphic) return;
    // A colour other than the last one written came from elsewhere and becomes the new base.
    // Tinting starts from that base, so a 0.5 channel pressed at 0.78 stays at 0.39 instead of
    // darkening with each update.
    if (graphic != tinted_.get() || graphic->color != written_) {
        tinted_ = Ref<Graphic>(graphic);
        baseColor_ = graphic->color;
    }
    Vec4 tint = colors.normalColor;
    switch (state) {
    case State::Normal: break;
    case State::Highlighted: tint = colors.highlightedColor; break;
    case State::Pressed: tint = colors.pressedColor; break;
    case State::Selected: tint = colors.selectedColor; break;
    case State::Disabled: tint = colors.disabledColor; break;
    }
    written_ = graphic->color = baseColor_ * tint;
}

} // namespace engine
