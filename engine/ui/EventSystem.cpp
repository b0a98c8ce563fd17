#include "engine/ui/EventSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/RemoteSurface.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicIgnoreRaycast.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The enabled systems, latest last; the last is the current one. Each
// engine has its own list, so a new engine starts with none.
struct EnabledSystems {
    std::vector<EventSystem*> systems;
};

std::vector<EventSystem*>& Enabled() { return Engine::Current().Extension<EnabledSystems>().systems; }

bool BlocksRaycasts(const GameObject& object, bool inherited) {
    for (const auto& component : object.components()) {
        const auto* group = ComponentCast<const CanvasGroup>(component.get());
        if (!group || !group->enabled()) continue;
        if (group->ignoreParentGroups) inherited = true;
    }
    for (const auto& component : object.components()) {
        const auto* group = ComponentCast<const CanvasGroup>(component.get());
        if (group && group->enabled() && !group->blocksRaycasts) return false;
    }
    return inherited;
}

// Drawing order is hierarchy order, so the last hit of a walk is the topmost.
void Walk(GameObject& object, const UiPlacement& parent, float alpha, bool blocks, Vec2 point, GameObject*& hit) {
    if (!object.activeSelf()) return;
    const std::optional<UiPlacement> placement = UiPlacement::Of(object, parent);
    if (!placement) return;
    alpha *= CanvasGroupAlpha(object);
    if (alpha <= 0) return;
    blocks = BlocksRaycasts(object, blocks);
    if (const auto* rt = object.GetComponent<RectTransform>(); rt && blocks) {
        bool target = false;
        for (const auto& component : object.components()) {
            const auto* graphic = ComponentCast<const Graphic>(component.get());
            if (graphic && graphic->enabled() && graphic->raycastTarget) target = true;
        }
        if (target && placement->Apply(rt->ScreenRect()).Contains(point)) {
            const auto* filter = object.GetComponent<GraphicIgnoreRaycast>();
            if (!filter || !filter->enabled() || filter->AcceptMouse) hit = &object;
        }
    }
    // A group that ignores its parents may block again below one that does not.
    for (Transform* child : object.transform().children())
        Walk(child->gameObject(), *placement, alpha, blocks, point, hit);
}

constexpr const char* kDirectionButtons[] = {"DPadLeft", "DPadUp", "DPadRight", "DPadDown"};

} // namespace

EventSystem* EventSystem::current() {
    if (!Engine::HasCurrent()) return nullptr;
    const std::vector<EventSystem*>& systems = Enabled();
    return systems.empty() ? nullptr : systems.back();
}

GameObject* EventSystem::RaycastAt(Vec2 screenPoint) {
    if (!Engine::HasCurrent()) return nullptr;
    const std::vector<Canvas*> canvases = OverlayCanvases(Engine::Current());
    // Canvases drawn later cover earlier ones.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        GameObject* hit = nullptr;
        Walk((*canvas)->gameObject(), UiPlacement{}, 1, true, screenPoint, hit);
        if (hit) return hit;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    return std::any_of(presses_.begin(), presses_.end(), [](const Press& p) { return static_cast<bool>(p.hit); });
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (selecting_) return;  // a select or deselect handler asked for another: the first change stands
    if (selected == selected_.get()) return;
    selecting_ = true;
    GameObject* old = selected_.get();
    selected_ = Ref<GameObject>(selected);
    if (old)
        if (auto* handler = FindHandler<IDeselectHandler>(old)) handler->OnDeselect();
    if (selected) {
        lastSelected_ = Ref<GameObject>(selected);
        if (auto* handler = FindHandler<ISelectHandler>(selected)) handler->OnSelect();
    }
    selecting_ = false;
}

void EventSystem::OnEnable() { Enabled().push_back(this); }

void EventSystem::OnDisable() {
    auto& systems = Enabled();
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
    presses_.clear();
    hovers_.clear();
    heldDirection_ = -1;
    remoteDown_ = false;
}

void EventSystem::Update() {
    if (current() != this) return;
    if (sendNavigationEvents) {
        Navigate();
    } else {
        heldDirection_ = -1;
        remoteDown_ = false;
    }
    // The TV box has no pointer: its mouse button is the remote's click, which
    // presses the selected element wherever the (unseen) pointer rests.
    const bool tvBox = Application::platform() == RuntimePlatform::tvOS;
    for (const Touch& touch : Input::touches()) {
        if (touch.fingerId == RemoteSurface::kFingerId) {
            if (sendNavigationEvents) RemoteSwipe(touch);
            continue;
        }
        if (tvBox && touch.fingerId == Touch::kMouseFingerId) continue;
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
    if (!tvBox) HoverMouse();
    Wheel();
    // A select key and the remote's click in one frame (the desktop plays the
    // remote from the keyboard) are one press.
    const bool remoteClick = tvBox && Input::GetMouseButtonDown(0);
    if (sendNavigationEvents && !KeyboardTaken() && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
                             Input::GetKeyDown(KeyCode::Space) || remoteClick))
        Submit();
}

// ---- pointers ---------------------------------------------------------------

void EventSystem::HoverOver(int pointerId, GameObject* over, PointerEventData& data) {
    auto hover = std::find_if(hovers_.begin(), hovers_.end(), [&](const Hover& h) { return h.pointerId == pointerId; });
    GameObject* was = hover != hovers_.end() ? hover->over.get() : nullptr;
    if (hover == hovers_.end()) hover = hovers_.insert(hovers_.end(), Hover{pointerId, {}});
    if (was == over) return;
    hover->over = Ref<GameObject>(over);
    if (!over) hovers_.erase(hover);
    data.pointerEnter = over;
    // Moving within one handler's element (onto its icon, say) is neither an exit nor an enter.
    auto* oldExit = was ? FindHandler<IPointerExitHandler>(was) : nullptr;
    auto* newExit = over ? FindHandler<IPointerExitHandler>(over) : nullptr;
    if (oldExit && oldExit != newExit) oldExit->OnPointerExit(data);
    auto* oldEnter = was ? FindHandler<IPointerEnterHandler>(was) : nullptr;
    auto* newEnter = over ? FindHandler<IPointerEnterHandler>(over) : nullptr;
    if (newEnter && newEnter != oldEnter) newEnter->OnPointerEnter(data);
}

// The mouse hovers once it has moved; its presses are the first touch's.
void EventSystem::HoverMouse() {
    const Vec2 mouse(Input::mousePosition());
    if (mouse != lastMouse_) mouseSeen_ = true;
    lastMouse_ = mouse;
    if (!mouseSeen_) return;
    PointerEventData data;
    data.pointerId = Touch::kMouseFingerId;
    data.position = mouse;
    HoverOver(Touch::kMouseFingerId, RaycastAt(mouse), data);
}

void EventSystem::Wheel() {
    const Vec2 wheel = Input::mouseScrollDelta();
    if (wheel == Vec2(0, 0)) return;
    PointerEventData data;
    data.pointerId = Touch::kMouseFingerId;
    data.position = Vec2(Input::mousePosition());
    data.scrollDelta = wheel;
    if (auto* handler = FindHandler<IScrollHandler>(RaycastAt(data.position))) handler->OnScroll(data);
}

void EventSystem::Began(int fingerId, Vec2 position) {
    Press press;
    press.fingerId = fingerId;
    press.data.pointerId = fingerId;
    press.data.position = press.data.pressPosition = position;
    GameObject* hit = RaycastAt(position);
    press.hit = Ref<GameObject>(hit);
    if (fingerId != Touch::kMouseFingerId) HoverOver(fingerId, hit, press.data);
    if (hit) {
        press.data.pointerPress = hit;
        press.data.pointerEnter = hit;
        // Pressing another element lets go of the selection (a selectable pressed takes it).
        if (HandlerObject(FindHandler<ISelectHandler>(hit)) != selected_.get()) SetSelectedGameObject(nullptr);
        if (auto* down = FindHandler<IPointerDownHandler>(hit)) {
            press.down = Ref<GameObject>(HandlerObject(down));
            down->OnPointerDown(press.data);
        }
        press.click = Ref<GameObject>(HandlerObject(FindHandler<IPointerClickHandler>(hit)));
        press.drag = Ref<GameObject>(HandlerObject(FindHandler<IDragHandler>(hit)));
        if (auto* init = FindHandler<IInitializePotentialDragHandler>(press.drag.get()))
            init->OnInitializePotentialDrag(press.data);
    }
    presses_.push_back(press);
}

void EventSystem::Moved(Press& press, Vec2 position) {
    press.data.delta = position - press.data.position;
    press.data.position = position;
    if (press.fingerId != Touch::kMouseFingerId) HoverOver(press.fingerId, RaycastAt(position), press.data);
    if (!press.drag) return;
    if (!press.data.dragging) {
        if (glm::length(position - press.data.pressPosition) < pixelDragThreshold) return;
        press.data.dragging = true;
        // The drag belongs to something above what was pressed: the press is
        // let go and will not click.
        if (press.down && press.down.get() != press.drag.get()) {
            if (auto* up = FindHandler<IPointerUpHandler>(press.down.get())) up->OnPointerUp(press.data);
            press.down = {};
            press.click = {};
        }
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
        auto* handler = FindHandler<IPointerClickHandler>(RaycastAt(position));
        if (handler && HandlerObject(handler) == press.click.get()) handler->OnPointerClick(press.data);
    }
    if (press.drag && press.data.dragging)
        if (auto* end = FindHandler<IEndDragHandler>(press.drag.get())) end->OnEndDrag(press.data);
    // A finger that lifts is over nothing any more.
    if (press.fingerId != Touch::kMouseFingerId) HoverOver(press.fingerId, nullptr, press.data);
}

// ---- keys, d-pad and remote ---------------------------------------------------

bool EventSystem::TextFieldFocused() {
    const EventSystem* system = current();
    if (!system) return false;
    const auto* focus = FindHandler<IKeyboardFocus>(system->selected_.get());
    return focus && focus->hadKeyboardFocusThisFrame();
}

bool EventSystem::KeyboardTaken() const {
    const auto* focus = FindHandler<IKeyboardFocus>(selected_.get());
    return focus && focus->hasKeyboardFocus();
}

void EventSystem::Navigate() {
    keyMovedThisFrame_ = false;
    if (KeyboardTaken()) {
        heldDirection_ = -1;
        return;
    }
    for (int d = 0; d < 4; ++d)
        if (Input::GetButtonDown(kDirectionButtons[d])) {
            heldDirection_ = d;
            heldFor_ = 0;
            nextRepeat_ = repeatDelay;
            keyMovedThisFrame_ = true;
            Move(static_cast<MoveDirection>(d));
            return;
        }
    if (heldDirection_ < 0) return;
    if (!Input::GetButton(kDirectionButtons[heldDirection_])) {
        heldDirection_ = -1;
        return;
    }
    heldFor_ += Time::unscaledDeltaTime();
    if (heldFor_ < nextRepeat_) return;
    nextRepeat_ += std::max(repeatRate, 0.01f);
    keyMovedThisFrame_ = true;
    Move(static_cast<MoveDirection>(heldDirection_));
}

// A swipe on the remote's surface moves the selection one step its main way.
// Hosts that play the surface from the arrow keys send the key too: that
// swipe has moved already.
void EventSystem::RemoteSwipe(const Touch& touch) {
    switch (touch.phase) {
    case TouchPhase::Began:
        remoteDown_ = true;
        remoteStart_ = touch.position;
        remoteKeyed_ = keyMovedThisFrame_ || heldDirection_ >= 0;
        break;
    case TouchPhase::Ended: {
        if (!remoteDown_) break;
        remoteDown_ = false;
        const Vec2 way = touch.position - remoteStart_;
        if (remoteKeyed_ || KeyboardTaken() || glm::length(way) < remoteSwipeThreshold) break;
        if (std::abs(way.x) >= std::abs(way.y)) Move(way.x < 0 ? MoveDirection::Left : MoveDirection::Right);
        else Move(way.y < 0 ? MoveDirection::Down : MoveDirection::Up);
        break;
    }
    case TouchPhase::Canceled: remoteDown_ = false; break;
    default: break;
    }
}

void EventSystem::Move(MoveDirection direction) {
    GameObject* selected = selected_.get();
    if (!selected || !selected->activeInHierarchy()) {
        // Nothing to move from: the first move only gives the keys a place to start.
        GameObject* start = lastSelected_ && lastSelected_->activeInHierarchy() ? lastSelected_.get() : nullptr;
        if (!start && firstSelectedGameObject && firstSelectedGameObject->activeInHierarchy())
            start = firstSelectedGameObject.get();
        if (start) SetSelectedGameObject(start);
        return;
    }
    if (auto* handler = FindHandler<IMoveHandler>(selected)) handler->OnMove(direction);
}

void EventSystem::Submit() {
    if (GameObject* selected = selected_.get())
        if (auto* handler = FindHandler<ISubmitHandler>(selected)) handler->OnSubmit();
}

} // namespace engine
