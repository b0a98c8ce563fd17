#pragma once
// The play scenes with their panels, pressed the way a finger presses them:
// a touch down and up at the middle of the drawn button, through the event system.
#include "game/play/manager/PlaySceneFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

class PanelsTest : public PlaySceneTest {
protected:
    engine::GameObject* Shown(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object && object->activeInHierarchy() ? object : nullptr;
    }
    bool IsShown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

    // A tap on the named button; fails the test when it is not on screen.
    void Tap(const char* name) {
        engine::GameObject* button = Shown(name);
        ASSERT_NE(button, nullptr) << name << " is not shown";
        const engine::Vec2 at = engine::RectTransform::Of(*button).ScreenRect().center();
        engine.input().InjectTouch(0, engine::TouchPhase::Began, at);
        Frame();
        engine.input().InjectTouch(0, engine::TouchPhase::Ended, at);
        Frame();
    }
    void Back() {
        engine.input().InjectKey(engine::KeyCode::Escape, true);
        Frame();
        engine.input().InjectKey(engine::KeyCode::Escape, false);
        Frame();
    }
};
