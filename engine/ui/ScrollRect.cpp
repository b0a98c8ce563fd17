/*
 * Moves a content rectangle behind a view by changing its anchoredPosition. Drags and the wheel
 * propose a position, CalculateOffset tells how far that leaves the content out of bounds, and
 * SetContentPosition applies it and notifies. LateUpdate measures the content's speed during a
 * drag and, after release, uses it to glide or springs the content back. Distances are in canvas
 * units, so pointer pixels are converted first.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// How far a content pulled `over` past its end shows, in a view `size` long:
// almost all of a short pull, ever less of a long one, never more than size.
float RubberDelta(float over, float size) {
    if (size <= 0) return over;
    // In a view of 200, a pull of 100 shows as about 43 and one of 1000 as about 147.
    return (1 - 1 / (std::abs(over) * 0.55f / size + 1)) * size * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward target that takes about smoothTime seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps a zero smoothTime from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // On reaching or passing the target it snaps there and stops, so the spring does not swing
    // back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = 0;
    }
    return out;
}

} // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

// A view 400 units wide drawn over 800 pixels gives 2, so a pointer move of 100 pixels is 50
// units. An empty view gives 1, which keeps the division by this result valid.
Vec2 ScrollRect::PixelsPerUnit() const {
    const RectTransform* v = view();
    if (!v) return Vec2(1);
    const Rect units = v->CanvasRect(), drawn = DrawnScreenRect(*v);
    return Vec2(units.width > 0 ? drawn.width / units.width : 1, units.height > 0 ? drawn.height / units.height : 1);
}

// The correction that would bring the content back within bounds if it were first moved by delta;
// zero on an axis that is in bounds or does not scroll. With a view from 0 to 100, longer content
// starting at 20 gives -20, and content ending at 90 gives 10.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset(0, 0);
    const RectTransform* v = view();
    const RectTransform* c = content.get();
    if (!v || !c || movementType == MovementType::Unrestricted) return offset;
    const Rect viewRect = v->CanvasRect(), contentRect = c->CanvasRect();
    const bool axes[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        const float viewMin = viewRect.min()[i], viewMax = viewRect.max()[i];
        const float min = contentRect.min()[i] + delta[i], max = contentRect.max()[i] + delta[i];
        const float viewSize = viewMax - viewMin, size = max - min;
        if (size < viewSize) {
            // Shorter than the view: it rests where its pivot puts it.
            offset[i] = viewMin + (viewSize - size) * c->pivot[i] - min;
        } else if (min > viewMin) {
            offset[i] = viewMin - min;
        } else if (max < viewMax) {
            offset[i] = viewMax - max;
        }
    }
    return offset;
}

// 0 when the content's left or bottom edge meets the view's, 1 at the opposite end. A view from 0
// to 100 over content from -50 to 250 hides 200 and gives 0.25. Content pulled past an end gives
// values outside 0 to 1.
Vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* v = view();
    const RectTransform* c = content.get();
    if (!v || !c) return Vec2(0);
    const Rect viewRect = v->CanvasRect(), contentRect = c->CanvasRect();
    Vec2 out(0);
    for (int i = 0; i < 2; ++i) {
        const float hidden = contentRect.size()[i] - viewRect.size()[i];
        if (hidden <= 0) out[i] = viewRect.min()[i] > contentRect.min()[i] ? 1.0f : 0.0f;
        else out[i] = (viewRect.min()[i] - contentRect.min()[i]) / hidden;
    }
    return out;
}

// The inverse of normalizedPosition: 0.25 with 200 hidden puts the content's low edge 50 below the
// view's. It neither clamps the position nor heeds the horizontal and vertical switches.
void ScrollRect::SetNormalizedPosition(Vec2 position) {
    const RectTransform* v = view();
    RectTransform* c = content.get();
    if (!v || !c) return;
    const Rect viewRect = v->CanvasRect(), contentRect = c->CanvasRect();
    Vec2 anchored = c->anchoredPosition;
    for (int i = 0; i < 2; ++i) {
        const float hidden = std::max(0.0f, contentRect.size()[i] - viewRect.size()[i]);
        const float wantMin = viewRect.min()[i] - position[i] * hidden;
        anchored[i] += wantMin - contentRect.min()[i];
    }
    if (anchored != c->anchoredPosition) {
        c->anchoredPosition = anchored;
        Notify();
    }
    // Taken as the new starting point, so LateUpdate does not read the jump as drag speed.
    previous_ = anchored;
    hasPrevious_ = true;
}

// An axis that does not scroll keeps its place, and an unchanged position returns before Notify,
// so content at rest sends no events.
void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    if (position == c->anchoredPosition) return;
    c->anchoredPosition = position;
    Notify();
}

void ScrollRect::Notify() {
    const Vec2 at = normalizedPosition();
    if (Scrollbar* bar = horizontalScrollbar.get()) bar->SetValue(at.x);
    if (Scrollbar* bar = verticalScrollbar.get()) bar->SetValue(at.y);
    onValueChanged.Invoke(at);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vec2(0, 0); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content) return;
    dragging_ = true;
    pointerStart_ = data.position / PixelsPerUnit();
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content) return;
    // Measured from where the drag began rather than from the last event, so the damping past an
    // end does not build up from one event to the next.
    Vec2 position = contentStart_ + data.position / PixelsPerUnit() - pointerStart_;
    const Vec2 offset = CalculateOffset(position - content->anchoredPosition);
    if (movementType == MovementType::Clamped) {
        position += offset;
    } else if (movementType == MovementType::Elastic) {
        // Adding the offset puts the content at its end, and taking off the damped part lets it
        // hang over: 100 past the end of a view of 200 is moved back by about 57, leaving 43.
        const Rect viewRect = view()->CanvasRect();
        for (int i = 0; i < 2; ++i)
            if (offset[i] != 0) position[i] += offset[i] - RubberDelta(offset[i], viewRect.size()[i]);
    }
    SetContentPosition(position);
}

// The speed is kept, and LateUpdate glides on with it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content) return;
    // The wheel turned up shows what is above: the content goes down.
    Vec2 delta(data.scrollDelta.x, -data.scrollDelta.y);
    // A list that scrolls one way follows whichever wheel axis turned more, so an ordinary wheel
    // also moves a horizontal list.
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    Vec2 position = content->anchoredPosition + delta * scrollSensitivity;
    // Only Clamped is held here; an Elastic content may overshoot and is sprung back by
    // LateUpdate.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vec2(0, 0);
    // Otherwise a move made while disabled would count as speed in the first frame of a later
    // drag.
    hasPrevious_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // Real time: a list in a panel that stops the game still glides.
    const float dt = Time::unscaledDeltaTime();
    // Also guards the division by dt further down.
    if (dt <= 0) return;
    const Vec2 offset = CalculateOffset(Vec2(0));
    if (!dragging_ && (offset != Vec2(0) || velocity_ != Vec2(0))) {
        Vec2 position = c->anchoredPosition;
        for (int i = 0; i < 2; ++i) {
            // Out of bounds the spring takes over the current speed, so a fling runs into the end
            // and is drawn back without a jolt.
            if (movementType == MovementType::Elastic && offset[i] != 0) {
                float speed = velocity_[i];
                position[i] = SmoothDamp(position[i], position[i] + offset[i], speed, elasticity, dt);
                velocity_[i] = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate: at 0.25, a speed of 800 falls to 400 in half a second.
                velocity_[i] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[i]) < 1) velocity_[i] = 0;
                position[i] += velocity_[i] * dt;
            } else {
                velocity_[i] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            const Vec2 clamp = CalculateOffset(position - c->anchoredPosition);
            position += clamp;
            // Hitting an end stops the glide on that axis only.
            for (int i = 0; i < 2; ++i)
                if (clamp[i] != 0) velocity_[i] = 0;
        }
        SetContentPosition(position);
    }
    // Blends in a tenth of a second's worth of recent motion, a share of 0.2 for a frame of 0.02
    // s, so one uneven frame does not decide the fling. Holding still before release lets the
    // speed die away.
    if (dragging_ && inertia && hasPrevious_) {
        const Vec2 now = (c->anchoredPosition - previous_) / dt;
        velocity_ = glm::mix(velocity_, now, std::min(1.0f, dt * 10));
    }
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    // Recorded after this frame's movement, whether dragging or not, so the next difference covers
    // one frame.
    previous_ = c->anchoredPosition;
    hasPrevious_ = true;
}

} // namespace engine
