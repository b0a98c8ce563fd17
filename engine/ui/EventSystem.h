#pragma once
// Routes the touch list (the mouse is its first touch on the desktop) to the UI:
// each new touch is hit-tested against the overlay canvases, topmost element
// first, exactly where they are drawn; enter, exit, down, up, click, drag and
// wheel events go to the nearest handler at or above the element hit. It also
// keeps the selected element: the arrow keys, the d-pad buttons and swipes on
// the TV remote's surface move it, and the submit key (Return, Space, a pad's
// A) presses it. On the TV box (RuntimePlatform::tvOS) the mouse's first button
// is the remote's click: a submit, never a pointer press. One per scene, on its
// own object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace engine {

class EventSystem : public Component {
public:
    // Screen pixels a pointer moves before its press becomes a drag.
    float pixelDragThreshold = 10;
    // Seconds (real time) an arrow or d-pad button is held before the selection
    // moves on by itself, then between such moves.
    float repeatDelay = 0.5f;
    float repeatRate = 0.1f;
    // Screen pixels a swipe on the TV remote's surface travels to move the selection.
    float remoteSwipeThreshold = 50;
    // Off: the arrow keys, d-pad, remote swipes and submit keys (the remote's
    // click on the TV box) neither move the selection nor press it, for a game
    // that reads them itself for a while. Pointers still work.
    bool sendNavigationEvents = true;
    // Selected by the first navigation when nothing (still shown) is selected and
    // nothing was before.
    Ref<GameObject> firstSelectedGameObject;

    // The running scene's event system (the most recently enabled one), or null.
    static EventSystem* current();
    // A text field has the keyboard (or gave it up this frame): keys such as
    // Escape are its, not the game's back key.
    static bool TextFieldFocused();

    // The topmost raycast-target element under a screen point, or null: an
    // enabled Image or Text with raycastTarget, in an active, visible branch that
    // blocks raycasts, not let through by a GraphicIgnoreRaycast that refuses pointers.
    static GameObject* RaycastAt(Vec2 screenPoint);

    // Some pointer is down and went down on a UI element.
    bool IsPointerOverGameObject() const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Tells the old selection it is deselected, then the new one it is selected.
    void SetSelectedGameObject(GameObject* selected);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Press {
        int fingerId = 0;
        Ref<GameObject> hit;   // what the pointer went down on
        Ref<GameObject> down;  // the handlers that took it
        Ref<GameObject> click;
        Ref<GameObject> drag;
        PointerEventData data;
    };
    struct Hover {
        int pointerId = 0;
        Ref<GameObject> over;
    };
    void Began(int fingerId, Vec2 position);
    void Moved(Press& press, Vec2 position);
    void Ended(Press& press, Vec2 position, bool lifted);
    void HoverOver(int pointerId, GameObject* over, PointerEventData& data);
    void HoverMouse();
    void Wheel();
    void Navigate();
    void RemoteSwipe(const struct Touch& touch);
    void Move(MoveDirection direction);
    void Submit();
    bool KeyboardTaken() const;

    std::vector<Press> presses_;
    std::vector<Hover> hovers_;
    Ref<GameObject> selected_;
    Ref<GameObject> lastSelected_;
    bool selecting_ = false;

    bool mouseSeen_ = false;
    Vec2 lastMouse_{0, 0};

    int heldDirection_ = -1;
    float heldFor_ = 0;
    float nextRepeat_ = 0;
    bool keyMovedThisFrame_ = false;

    bool remoteDown_ = false;
    bool remoteKeyed_ = false;  // the swipe came with an arrow key press, which moved already
    Vec2 remoteStart_{0, 0};
};

// The nearest enabled component implementing the handler at or above the
// object, in an active hierarchy; null when there is none.
template <class Handler> Handler* FindHandler(GameObject* object) {
    for (GameObject* at = object; at; at = at->transform().parent() ? &at->transform().parent()->gameObject() : nullptr) {
        if (!at->activeInHierarchy()) return nullptr;
        for (const auto& component : at->components())
            if (component->enabled())
                if (auto* handler = ComponentCast<Handler>(component.get())) return handler;
    }
    return nullptr;
}

// The nearest handler strictly above the component's object: how an element
// that takes an event passes it on to the list or carousel holding it.
template <class Handler> Handler* FindHandlerAbove(const Component& component) {
    Transform* parent = component.transform().parent();
    return parent ? FindHandler<Handler>(&parent->gameObject()) : nullptr;
}

// The object of a handler FindHandler returned.
template <class Handler> GameObject* HandlerObject(Handler* handler) {
    return handler ? &dynamic_cast<Component*>(handler)->gameObject() : nullptr;
}

} // namespace engine
