/*
 * Shrinks the button from press until Release, which pointer up and disabling both reach, and
 * sends clicks and submits through one check to onClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void Button::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // A second press while held would save the shrunk scale as the one to restore.
    if (!IsInteractable() || pressed_) return;
    pressed_ = true;
    restScale_ = transform().localScale();
    transform().SetLocalScale(restScale_ * pressedScale);
}

void Button::OnPointerUp(PointerEventData& data) {
    Selectable::OnPointerUp(data);
    Release();
}

void Button::Release() {
    if (!pressed_) return;
    pressed_ = false;
    transform().SetLocalScale(restScale_);
}

void Button::OnPointerClick(PointerEventData&) { Press(); }
void Button::OnSubmit() { Press(); }

void Button::Press() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::OnDisable() {
    Release();
    Selectable::OnDisable();
}

} // namespace engine
