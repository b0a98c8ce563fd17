#pragma once
// The standard push button: a click (down and up on it) or a submit while it is
// selected runs onClick, when interactable. It dips a little while held, so a
// small finger sees the press land.
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    // The button's scale while held, against its scale when pressed; 1 for no dip.
    float pressedScale = 0.92f;
    UiEvent<> onClick;

    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    void OnDisable() override;

private:
    void Release();
    void Press();
    bool pressed_ = false;
    Vec3 restScale_{1, 1, 1};
};

} // namespace engine
