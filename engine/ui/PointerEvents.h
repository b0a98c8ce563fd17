#pragma once
// What a component implements to hear pointers on its UI element (or on an
// element below it): the event system sends each event to the nearest enabled
// handler at or above the element the pointer is over.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};       // screen pixels from the bottom-left
    Vec2 pressPosition{0, 0};  // where the pointer went down
    Vec2 delta{0, 0};          // since the last event of this pointer
    Vec2 scrollDelta{0, 0};    // the wheel's turn this frame, y up
    GameObject* pointerPress = nullptr;  // the element that took the press
    GameObject* pointerEnter = nullptr;  // the element the pointer is over
    bool dragging = false;
};

// The way a key, d-pad or remote swipe moves the selection.
enum class MoveDirection { Left, Up, Right, Down };

// A pointer comes over the element (or below it) / leaves it. The mouse
// hovers; a finger is over what it touches from the moment it goes down until
// it lifts.
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Down and up on the same element (or below it), however far the pointer went between.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// A press went down where a drag may start: a flung list stops under the finger.
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
// A drag begins once the pointer has moved past the event system's threshold.
// The handler is the nearest at or above the element pressed, so a drag that
// starts on a button in a list scrolls the list, and the button is not clicked.
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
// The mouse wheel turned over the element.
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
// The element became / stopped being the event system's selection.
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// An arrow key, d-pad button or remote swipe while the element is selected.
struct IMoveHandler {
    virtual ~IMoveHandler() = default;
    virtual void OnMove(MoveDirection direction) = 0;
};
// The selected element takes the keyboard for itself (a text field being
// edited): the event system then neither moves the selection nor submits.
struct IKeyboardFocus {
    virtual ~IKeyboardFocus() = default;
    virtual bool hasKeyboardFocus() const = 0;
    // Also true on the frame the focus ended, so the key that ended it is not read twice.
    virtual bool hadKeyboardFocusThisFrame() const { return hasKeyboardFocus(); }
};
// The selected element when the submit key (Return, Space, a pad's A) goes down.
struct ISubmitHandler {
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

} // namespace engine
