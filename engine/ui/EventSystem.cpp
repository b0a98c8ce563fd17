#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicIgnoreRaycast.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Drawing order is hierarchy order, so the last hit of a walk is the topmost.
void Walk(GameObject& object, const UiPlacement& parent, float alpha, Vec2 point, GameObject*& hit) {
    if (!object.activeSelf()) return;
    const std::optional<UiPlacement> placement = UiPlacement::Of(object, parent);
    if (!placement) return;
    alpha *= CanvasGroupAlpha(object);
    if (alpha <= 0) return;
    if (const auto* rt = object.GetComponent<RectTransform>()) {
        bool target = false;
        for (const auto& component : object.components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (graphic && graphic->enabled() && graphic->raycastTarget) target = true;
        }
        if (target && placement->Apply(rt->ScreenRect()).Contains(point)) {
            const auto* filter = object.GetComponent<GraphicIgnoreRaycast>();
            if (!filter || !filter->enabled() || filter->AcceptMouse) hit = &object;
        }
    }
    for (Transform* child : object.transform().children()) Walk(child->gameObject(), *placement, alpha, point, hit);
}

} // namespace

EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

GameObject* EventSystem::RaycastAt(Vec2 screenPoint) {
    if (!Engine::HasCurrent()) return nullptr;
    const std::vector<Canvas*> canvases = OverlayCanvases(Engine::Current());
    // Canvases drawn later cover earlier ones.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        GameObject* hit = nullptr;
        Walk((*canvas)->gameObject(), UiPlacement{}, 1, screenPoint, hit);
        if (hit) return hit;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    return std::any_of(presses_.begin(), presses_.end(), [](const Press& p) { return static_cast<bool>(p.hit); });
}

void EventSystem::OnEnable() { Enabled().push_back(this); }

void EventSystem::OnDisable() {
    auto& systems = Enabled();
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
    presses_.clear();
}

void EventSystem::Update() {
    if (current() != this) return;
    for (const Touch& touch : Input::touches()) {
        auto press = std::find_if(presses_.begin(), presses_.end(),
                                  [&](const Press& p) { return p.fingerId == touch.fingerId; });
        switch (touch.phase) {
        case TouchPhase::Began:
            if (press != presses_.end()) presses_.erase(press);
            Began(touch.fingerId, touch.position);
            break;
        case TouchPhase::Moved:
            if (press != presses_.end()) Moved(*press, touch.position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (press != presses_.end()) {
                Press ended = *press;
                presses_.erase(press);
                Ended(ended, touch.position, touch.phase == TouchPhase::Ended);
            }
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) Submit();
}

void EventSystem::Began(int fingerId, Vec2 position) {
    Press press;
    press.fingerId = fingerId;
    press.data.pointerId = fingerId;
    press.data.position = press.data.pressPosition = position;
    GameObject* hit = RaycastAt(position);
    press.hit = Ref<GameObject>(hit);
    if (hit) {
        press.data.pointerPress = hit;
        if (auto* down = FindHandler<IPointerDownHandler>(hit)) {
            press.down = Ref<GameObject>(&dynamic_cast<Component*>(down)->gameObject());
            down->OnPointerDown(press.data);
        }
        if (auto* click = FindHandler<IPointerClickHandler>(hit))
            press.click = Ref<GameObject>(&dynamic_cast<Component*>(click)->gameObject());
        if (auto* drag = FindHandler<IDragHandler>(hit))
            press.drag = Ref<GameObject>(&dynamic_cast<Component*>(drag)->gameObject());
    }
    presses_.push_back(press);
}

void EventSystem::Moved(Press& press, Vec2 position) {
    press.data.delta = position - press.data.position;
    press.data.position = position;
    if (!press.drag) return;
    if (!press.data.dragging) {
        if (glm::length(position - press.data.pressPosition) < pixelDragThreshold) return;
        press.data.dragging = true;
        if (auto* begin = FindHandler<IBeginDragHandler>(press.drag.get())) begin->OnBeginDrag(press.data);
    }
    if (auto* drag = FindHandler<IDragHandler>(press.drag.get())) drag->OnDrag(press.data);
}

void EventSystem::Ended(Press& press, Vec2 position, bool lifted) {
    press.data.delta = position - press.data.position;
    press.data.position = position;
    if (press.down)
        if (auto* up = FindHandler<IPointerUpHandler>(press.down.get())) up->OnPointerUp(press.data);
    // A click needs the finger lifted over the element that took the press (or
    // below it); a cancelled touch clicks nothing.
    if (press.click && lifted) {
        GameObject* now = RaycastAt(position);
        auto* handler = now ? FindHandler<IPointerClickHandler>(now) : nullptr;
        if (handler && &dynamic_cast<Component*>(handler)->gameObject() == press.click.get())
            handler->OnPointerClick(press.data);
    }
    if (press.drag && press.data.dragging)
        if (auto* end = FindHandler<IEndDragHandler>(press.drag.get())) end->OnEndDrag(press.data);
}

void EventSystem::Submit() {
    if (GameObject* selected = selected_.get())
        if (auto* handler = FindHandler<ISubmitHandler>(selected)) handler->OnSubmit();
}

} // namespace engine
