#pragma once
// A scrolling view: its content moves inside the viewport as a finger drags it
// (from anywhere on it, buttons included), glides on after a fling and slows
// down, and either springs back from past its ends (elastic) or stops at them
// (clamped). The mouse wheel scrolls it too. Positions are canvas units; the
// normalised position is 0 at the left / bottom end and 1 at the right / top.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType {
        Unrestricted,  // goes as far as it is pushed
        Elastic,       // may be pulled past an end, against growing resistance, and springs back
        Clamped,       // never past an end
    };

    Ref<RectTransform> content;
    // Null: this object's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the spring back from past an end takes, roughly.
    float elasticity = 0.1f;
    bool inertia = true;
    // The part of its speed a gliding content keeps after one second.
    float decelerationRate = 0.135f;
    // Canvas units per step of the mouse wheel.
    float scrollSensitivity = 20;
    // Follow the normalised position, when set.
    Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;

    UiEvent<Vec2> onValueChanged;

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = Vec2(0, 0); }
    bool isDragging() const { return dragging_; }

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition({value, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition({normalizedPosition().x, value}); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* view() const;
    // How far the content must move to stand within its ends after moving by delta.
    Vec2 CalculateOffset(Vec2 delta) const;
    // Screen pixels per canvas unit of the view as drawn.
    Vec2 PixelsPerUnit() const;
    void SetContentPosition(Vec2 position);
    void Notify();

    bool dragging_ = false;
    Vec2 velocity_{0, 0};
    Vec2 pointerStart_{0, 0};
    Vec2 contentStart_{0, 0};
    Vec2 previous_{0, 0};
    bool hasPrevious_ = false;
};

} // namespace engine
