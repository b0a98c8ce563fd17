/*
 * Polls Escape each frame and invokes the click of the Button on the same object, but not while a
 * text field has the focus.
 */
#include "game/menus/BackKeyButton.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Button.h"

void BackKeyButton::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::EventSystem::TextFieldFocused()) return;
    auto* button = GetComponent<engine::Button>();
    if (button && button->interactable && button->isActiveAndEnabled()) button->onClick.Invoke();
}
