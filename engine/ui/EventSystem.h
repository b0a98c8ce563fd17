#pragma once
// Routes the touch list (the mouse is its first touch on the desktop) to the UI:
// each new touch is hit-tested against the overlay canvases, topmost element
// first, exactly where they are drawn; down, up, click and drag events go to
// the nearest handler at or above the element hit. It also keeps the selected
// element, which the submit key presses. One per scene, on its own object.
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

    // The running scene's event system (the most recently enabled one), or null.
    static EventSystem* current();

    // The topmost raycast-target element under a screen point, or null: an
    // enabled Image or Text with raycastTarget, in an active, visible branch, not
    // let through by a GraphicIgnoreRaycast that refuses pointers.
    static GameObject* RaycastAt(Vec2 screenPoint);

    // Some pointer is down and went down on a UI element.
    bool IsPointerOverGameObject() const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* selected) { selected_ = Ref<GameObject>(selected); }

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
    void Began(int fingerId, Vec2 position);
    void Moved(Press& press, Vec2 position);
    void Ended(Press& press, Vec2 position, bool lifted);
    void Submit();

    std::vector<Press> presses_;
    Ref<GameObject> selected_;
};

// The nearest enabled component implementing the handler at or above the
// object, in an active hierarchy; null when there is none.
template <class Handler> Handler* FindHandler(GameObject* object) {
    for (GameObject* at = object; at; at = at->transform().parent() ? &at->transform().parent()->gameObject() : nullptr) {
        if (!at->activeInHierarchy()) return nullptr;
        for (const auto& component : at->components())
            if (component->enabled())
                if (auto* handler = dynamic_cast<Handler*>(component.get())) return handler;
    }
    return nullptr;
}

} // namespace engine
