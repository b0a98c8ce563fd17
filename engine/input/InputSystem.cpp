/*
 * Turns queued input events into state that stays fixed for a whole frame. The Inject calls only
 * append to pending_ (typed text to pendingText_); BeginFrame replays that queue in order, asking
 * ChannelsOf what each event would change and passing it to Apply, or keeping it for a later frame
 * when its channel has already changed. It then settles the touch phases into touches_ and derives
 * named buttons and axes from the held keys. The getters read only this settled state. Events and
 * axes refer to buttons by index, so buttons_ may grow but must not be reordered.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

// Quick taps closer than this in time and space count up tapCount.
constexpr double kMultiTapSeconds = 0.3;
// Multiplied by screen.dpi to get pixels: at 160 dpi the slop is 40 pixels. It limits both the gap
// between successive taps and how far from its start a finger may lift and still count as a tap.
constexpr float kTapSlopInches = 0.25f;
// How fast the eased axis part follows the keys, in units per second.
constexpr float kAxisSensitivity = 3.0f;

// Part of the channel number, so that key 5 and button 5 are tracked apart.
enum class ChannelType : std::uint32_t { Key = 1, Button, Axis, MousePosition, MouseButton, Touch, Scroll };

// Type in the high 32 bits, id in the low 32: key 5 becomes 0x100000005. The id goes through
// uint32 first, because a negative one would otherwise sign-extend over the type bits.
constexpr std::uint64_t MakeChannel(ChannelType type, int id) {
    return (static_cast<std::uint64_t>(type) << 32) | static_cast<std::uint32_t>(id);
}

const char* const kDefaultButtons[] = {"DPadUp", "DPadDown", "DPadLeft", "DPadRight", "Back"};

} // namespace

// The buttons must exist before the rest runs: BindKey only warns about an unknown name, and the
// axes store the indexes that ButtonIndex returns here.
InputSystem::InputSystem() {
    for (const char* name : kDefaultButtons) DefineButton(name);
    // Keyboards drive the d-pad buttons, so desktop play needs no game pad.
    BindKey("DPadUp", KeyCode::UpArrow);
    BindKey("DPadDown", KeyCode::DownArrow);
    BindKey("DPadLeft", KeyCode::LeftArrow);
    BindKey("DPadRight", KeyCode::RightArrow);
    // Negative side first, then positive. An arrow key is both listed here and bound to its d-pad
    // button; the two are OR-ed when read, so it still counts as 1, not 2.
    axes_.push_back({"Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, ButtonIndex("DPadLeft"),
                     ButtonIndex("DPadRight")});
    axes_.push_back({"Vertical", KeyCode::DownArrow, KeyCode::UpArrow, ButtonIndex("DPadDown"),
                     ButtonIndex("DPadUp")});
}

// ---- definitions ------------------------------------------------------------

void InputSystem::DefineButton(std::string name) {
    // Defining a name again keeps the existing button with its keys and state.
    if (ButtonIndex(name) >= 0) return;
    ButtonState button;
    button.name = std::move(name);
    buttons_.push_back(std::move(button));
}

bool InputSystem::HasButton(std::string_view name) const { return ButtonIndex(name) >= 0; }

void InputSystem::BindKey(std::string_view button, KeyCode key) {
    const int index = ButtonIndex(button);
    if (index < 0) {
        WarnOnce(warnedButtons_, "button", button);
        return;
    }
    auto& keys = buttons_[static_cast<std::size_t>(index)].keys;
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

int InputSystem::ButtonIndex(std::string_view name) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].name == name) return static_cast<int>(i);
    return -1;
}

int InputSystem::AxisIndex(std::string_view name) const {
    for (std::size_t i = 0; i < axes_.size(); ++i)
        if (axes_[i].name == name) return static_cast<int>(i);
    return -1;
}

void InputSystem::WarnOnce(std::set<std::string, std::less<>>& warned, std::string_view kind,
                           std::string_view name) const {
    // The set compares with std::less<>, so the string_view is looked up without building a
    // string; only the first warning for a name allocates one. Buttons and axes have separate
    // sets.
    if (warned.find(name) != warned.end()) return;
    warned.emplace(name);
    Log::Warning("Input " + std::string(kind) + " \"" + std::string(name) + "\" is not defined");
}

// The pointer goes into buttons_, so a later DefineButton can invalidate it; use it at once.
const InputSystem::ButtonState* InputSystem::LookUpButton(std::string_view name) const {
    const int index = ButtonIndex(name);
    if (index < 0) {
        WarnOnce(warnedButtons_, "button", name);
        return nullptr;
    }
    return &buttons_[static_cast<std::size_t>(index)];
}

const InputSystem::AxisState* InputSystem::LookUpAxis(std::string_view name) const {
    const int index = AxisIndex(name);
    if (index < 0) {
        WarnOnce(warnedAxes_, "axis", name);
        return nullptr;
    }
    return &axes_[static_cast<std::size_t>(index)];
}

// ---- injection --------------------------------------------------------------

void InputSystem::InjectTouch(int fingerId, TouchPhase phase, Vec2 position) {
    // Whether the finger is down is not checked here, since that depends on events still ahead in
    // the queue; BeginFrame decides when this one's turn comes.
    Event e{EventKind::Touch};
    e.id = fingerId;
    e.phase = phase;
    e.vec = position;
    Enqueue(e);
}

// Text skips the event queue, so it arrives whole in the next frame even when key events are held
// back.
void InputSystem::InjectText(std::string_view utf8) { pendingText_.append(utf8); }

void InputSystem::InjectKey(KeyCode key, bool down) {
    const int index = static_cast<int>(key);
    // ChannelsOf and Apply index the key bitsets with this id unchecked, so the range is enforced
    // here; code 0 is refused too.
    if (index <= 0 || index >= kKeyCodeCount) return;
    Event e{EventKind::Key};
    e.id = index;
    e.down = down;
    Enqueue(e);
}

void InputSystem::InjectButton(std::string_view name, bool down) {
    // The name is resolved now and the event carries only the index.
    const int index = ButtonIndex(name);
    if (index < 0) {
        WarnOnce(warnedButtons_, "button", name);
        return;
    }
    Event e{EventKind::Button};
    e.id = index;
    e.down = down;
    Enqueue(e);
}

void InputSystem::InjectAxis(std::string_view name, float value) {
    const int index = AxisIndex(name);
    if (index < 0) {
        WarnOnce(warnedAxes_, "axis", name);
        return;
    }
    Event e{EventKind::Axis};
    e.id = index;
    // NaN and infinity become 0 so that they cannot spread into the axis sums; 2.5 becomes 1.
    e.value = std::isfinite(value) ? Math::Clamp(value, -1.0f, 1.0f) : 0.0f;
    Enqueue(e);
}

void InputSystem::InjectMouse(Vec2 position) {
    Event e{EventKind::MouseMove};
    e.vec = position;
    Enqueue(e);
}

void InputSystem::InjectMouse(Vec2 position, int button, bool down) {
    // The move is queued first, so mousePosition_ is current when the button event begins or ends
    // the simulated touch. It also takes effect when the button number is out of range.
    InjectMouse(position);
    if (button < 0 || button >= kMouseButtons) return;
    Event e{EventKind::MouseButton};
    e.id = button;
    e.down = down;
    Enqueue(e);
}

void InputSystem::InjectScroll(Vec2 delta) {
    Event e{EventKind::Scroll};
    e.vec = delta;
    Enqueue(e);
}

// Queued like any other event, so whatever was injected before it still takes effect first.
void InputSystem::ReleaseAll() { Enqueue(Event{EventKind::ReleaseAll}); }

// ---- the frame --------------------------------------------------------------

InputSystem::Effect InputSystem::ChannelsOf(const Event& e, std::vector<ChannelUse>& uses) const {
    // The effect is judged against the state left by events already applied this frame. It means
    // nothing for an event that must wait behind another, and BeginFrame then ignores it.
    uses.clear();
    auto changes = [](bool change) { return change ? Effect::Changes : Effect::NoChange; };
    switch (e.kind) {
    case EventKind::Key:
        uses.push_back({MakeChannel(ChannelType::Key, e.id), true});
        return changes(keyHeld_[static_cast<std::size_t>(e.id)] != e.down);
    case EventKind::Button:
        uses.push_back({MakeChannel(ChannelType::Button, e.id), true});
        // Compared with the injected part alone, so a bound key holding the button does not make
        // the injection redundant.
        return changes(buttons_[static_cast<std::size_t>(e.id)].injected != e.down);
    case EventKind::Axis:
        // Not a transition: several values in one frame coalesce, and the last one wins.
        uses.push_back({MakeChannel(ChannelType::Axis, e.id), false});
        return Effect::Changes;
    case EventKind::Scroll:
        uses.push_back({MakeChannel(ChannelType::Scroll, 0), false});
        return Effect::Changes;
    case EventKind::MouseMove:
        uses.push_back({MakeChannel(ChannelType::MousePosition, 0), false});
        // While the left button drags the simulated touch, a move changes that touch too, and so
        // waits if the touch has just begun.
        if (simulateTouchWithMouse && mouseHeld_[0])
            uses.push_back({MakeChannel(ChannelType::Touch, Touch::kMouseFingerId), false});
        // Hosts send the position with every button event; staying put must not
        // count as a move that would hold the release back a frame.
        return changes(e.vec != mousePosition_);
    case EventKind::MouseButton:
        // The position takes part so that a press waits behind a move that waits.
        uses.push_back({MakeChannel(ChannelType::MousePosition, 0), false});
        uses.push_back({MakeChannel(ChannelType::MouseButton, e.id), true});
        if (simulateTouchWithMouse && e.id == 0)
            uses.push_back({MakeChannel(ChannelType::Touch, Touch::kMouseFingerId), true});
        return changes(mouseHeld_[static_cast<std::size_t>(e.id)] != e.down);
    case EventKind::Touch: {
        const bool transition = e.phase == TouchPhase::Began || e.phase == TouchPhase::Ended ||
                                e.phase == TouchPhase::Canceled;
        uses.push_back({MakeChannel(ChannelType::Touch, e.id), transition});
        // Counts even if the finger is already down; TouchBegin then restarts the record with a
        // warning.
        if (e.phase == TouchPhase::Began) return Effect::Changes;
        const TouchRecord* record = FindTouch(e.id);
        // A touch that ended this frame is still in live_ but counts as up, so a late move for it
        // is dropped instead of waiting.
        if (!record || record->op == FrameOp::Ended) return Effect::UnknownTouch;
        if (!transition && e.vec == record->touch.position) return Effect::NoChange;
        return Effect::Changes;
    }
    case EventKind::ReleaseAll:
        break;  // the caller handles it: it takes every channel
    }
    return Effect::Changes;
}

// The order matters: last frame's ended touches and edges go first, then the queue is replayed,
// then touch phases are settled, and buttons and axes come last because they read the resulting
// key state.
void InputSystem::BeginFrame() {
    // Without a current engine both stay 0, which also makes the axis easing step 0.
    double now = 0;
    float dt = 0;
    if (Engine::HasCurrent()) {
        now = Engine::Current().time().realtimeSinceStartup;
        dt = Engine::Current().time().unscaledDeltaTime;
    }

    // Last frame's ends leave the list; the rest start the frame unchanged.
    live_.erase(std::remove_if(live_.begin(), live_.end(),
                               [](const TouchRecord& r) { return r.op == FrameOp::Ended; }),
                live_.end());
    for (TouchRecord& r : live_) {
        r.op = FrameOp::None;
        r.lastFramePosition = r.touch.position;
        r.touch.deltaPosition = Vec2(0, 0);
    }
    // The down and up bits last one frame; the held bits carry over.
    keyDown_.reset();
    keyUp_.reset();
    mouseDown_.reset();
    mouseUp_.reset();
    scroll_ = Vec2(0, 0);
    text_ = std::move(pendingText_);
    // A moved-from string has unspecified contents, so it is emptied explicitly.
    pendingText_.clear();

    std::map<Channel, bool> used;  // channel -> changed by a transition this frame
    std::set<Channel> blocked;     // channels with an event waiting for a later frame
    bool allUsed = false;          // a ReleaseAll ran: nothing else changes this frame
    bool allBlocked = false;       // a ReleaseAll waits: so does everything after it

    if (!simulateTouchWithMouse)
        if (TouchRecord* mouse = FindTouch(Touch::kMouseFingerId)) {
            // With simulation switched off, mouse events no longer reach this touch, so it is
            // cancelled here rather than left down.
            TouchEnd(Touch::kMouseFingerId, mouse->touch.position, TouchPhase::Canceled, now);
            used[MakeChannel(ChannelType::Touch, Touch::kMouseFingerId)] = true;
        }

    std::vector<Event> waiting;
    std::vector<ChannelUse> uses;
    // Press, release, press of one key in a single batch takes three frames: down, then up, then
    // down again. Channels are independent, so with A down, A up, B down, both presses land in
    // this frame and only A's release waits.
    for (const Event& e : pending_) {
        if (e.kind == EventKind::ReleaseAll) {
            // Runs only in a frame where nothing else has changed. A key press queued just before
            // it is therefore seen as down for one frame, and everything is released in the next.
            if (allBlocked || allUsed || !used.empty() || !blocked.empty()) {
                waiting.push_back(e);
                allBlocked = true;
            } else {
                Apply(e, now);
                allUsed = true;
            }
            continue;
        }
        if (allBlocked || allUsed) {
            waiting.push_back(e);
            allBlocked = true;
            continue;
        }
        const Effect effect = ChannelsOf(e, uses);
        bool wait = false;
        for (const ChannelUse& u : uses)
            if (blocked.count(u.channel)) wait = true;
        // Unless something ahead of it waits, the state here is the state the event follows.
        if (!wait && effect == Effect::NoChange) continue;
        if (!wait && effect == Effect::UnknownTouch) {
            Log::Warning("Input: touch " + std::to_string(e.id) + " is not down; event ignored");
            continue;
        }
        // Moves may share a channel within a frame, but a transition needs it untouched. A finger
        // that moves and then lifts reports the move now and the end next frame; one that begins
        // and then moves reports the move next frame.
        for (const ChannelUse& u : uses) {
            auto it = used.find(u.channel);
            if (it != used.end() && (it->second || u.transition)) wait = true;
        }
        if (wait) {
            waiting.push_back(e);
            // Every channel of the event is blocked, not just the one that clashed. A waiting
            // mouse release thus also holds back later moves, which would otherwise change the
            // position it releases at.
            for (const ChannelUse& u : uses) blocked.insert(u.channel);
            continue;
        }
        // Once a transition has marked the channel, a later move must not clear the mark.
        for (const ChannelUse& u : uses) used[u.channel] = used[u.channel] || u.transition;
        Apply(e, now);
    }
    // Held-back events are now at the front, ahead of anything injected before the next frame,
    // which keeps the order.
    pending_ = std::move(waiting);

    // Settle each touch's phase and deltas for this frame.
    touches_.clear();
    for (TouchRecord& r : live_) {
        Touch& t = r.touch;
        switch (r.op) {
        case FrameOp::Began:
            // deltaPosition is already zero from the fresh Touch that TouchBegin made.
            t.phase = TouchPhase::Began;
            t.deltaTime = 0;
            r.lastChange = now;
            break;
        case FrameOp::Moved:
        case FrameOp::None:
            // The net displacement decides the phase, so moving away and back within one frame
            // gives Stationary. lastChange advances only on a real move: a touch begun at 1.00 and
            // still at 1.02 has deltaTime 0.02, and if it moves at 1.04 it gets 0.04.
            t.deltaPosition = t.position - r.lastFramePosition;
            t.deltaTime = static_cast<float>(now - r.lastChange);
            if (t.deltaPosition != Vec2(0, 0)) {
                t.phase = TouchPhase::Moved;
                r.lastChange = now;
            } else {
                t.phase = TouchPhase::Stationary;
            }
            break;
        case FrameOp::Ended:
            // TouchEnd has already set the phase to Ended or Canceled. The record stays for this
            // frame so the game can see it, and the next BeginFrame removes it.
            t.deltaPosition = t.position - r.lastFramePosition;
            t.deltaTime = static_cast<float>(now - r.lastChange);
            r.lastChange = now;
            break;
        }
        touches_.push_back(t);
    }

    UpdateButtonsAndAxes(dt);
}

// Applies the event without checking it; BeginFrame must have filtered it through ChannelsOf. The
// down and up bits are set without comparing the old state, so a repeated key-down makes no second
// edge only because it was dropped earlier.
void InputSystem::Apply(const Event& e, double now) {
    switch (e.kind) {
    case EventKind::Key: {
        const auto i = static_cast<std::size_t>(e.id);
        keyHeld_[i] = e.down;
        (e.down ? keyDown_ : keyUp_)[i] = true;
        break;
    }
    case EventKind::Button:
        buttons_[static_cast<std::size_t>(e.id)].injected = e.down;
        break;
    case EventKind::Axis:
        axes_[static_cast<std::size_t>(e.id)].analog = e.value;
        break;
    case EventKind::Scroll:
        // Scrolls add up within a frame, unlike axis values, which replace each other.
        scroll_ += e.vec;
        break;
    case EventKind::MouseMove:
        mousePosition_ = e.vec;
        if (simulateTouchWithMouse && mouseHeld_[0]) TouchMove(Touch::kMouseFingerId, e.vec);
        break;
    case EventKind::MouseButton: {
        const auto i = static_cast<std::size_t>(e.id);
        mouseHeld_[i] = e.down;
        (e.down ? mouseDown_ : mouseUp_)[i] = true;
        if (simulateTouchWithMouse && e.id == 0) {
            // Uses the stored position because a button event carries none of its own.
            if (e.down) TouchBegin(Touch::kMouseFingerId, mousePosition_, now);
            else TouchEnd(Touch::kMouseFingerId, mousePosition_, TouchPhase::Ended, now);
        }
        break;
    }
    case EventKind::Touch:
        if (e.phase == TouchPhase::Began) TouchBegin(e.id, e.vec, now);
        else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) TouchEnd(e.id, e.vec, e.phase, now);
        else TouchMove(e.id, e.vec);
        break;
    case EventKind::ReleaseAll:
        // Only keys that were held get an up edge; the loop starts at 1 because InjectKey never
        // lets code 0 in.
        for (int k = 1; k < kKeyCodeCount; ++k) {
            const auto i = static_cast<std::size_t>(k);
            if (keyHeld_[i]) {
                keyHeld_[i] = false;
                keyUp_[i] = true;
            }
        }
        for (int b = 0; b < kMouseButtons; ++b) {
            const auto i = static_cast<std::size_t>(b);
            if (mouseHeld_[i]) {
                mouseHeld_[i] = false;
                mouseUp_[i] = true;
            }
        }
        for (ButtonState& button : buttons_) button.injected = false;
        // Only the analog part drops at once; the key part of GetAxis still eases back to 0 over
        // the following frames.
        for (AxisState& axis : axes_) axis.analog = 0;
        // TouchEnd marks records without erasing them, so live_ can be walked while it runs.
        for (TouchRecord& r : live_)
            if (r.op != FrameOp::Ended) TouchEnd(r.touch.fingerId, r.touch.position, TouchPhase::Canceled, now);
        break;
    }
}

// Also finds touches that ended this frame, so callers check op. The pointer is good only until a
// record is added to or removed from live_.
InputSystem::TouchRecord* InputSystem::FindTouch(int fingerId) {
    for (TouchRecord& r : live_)
        if (r.touch.fingerId == fingerId) return &r;
    return nullptr;
}

const InputSystem::TouchRecord* InputSystem::FindTouch(int fingerId) const {
    for (const TouchRecord& r : live_)
        if (r.touch.fingerId == fingerId) return &r;
    return nullptr;
}

void InputSystem::TouchBegin(int fingerId, Vec2 position, double now) {
    TouchRecord* record = FindTouch(fingerId);
    if (record) {
        Log::Warning("Input: touch " + std::to_string(fingerId) + " began again without ending");
    } else if (fingerId == Touch::kMouseFingerId) {
        // Put at the front so the simulated touch comes first in touches_, which follows the order
        // of live_.
        record = &*live_.insert(live_.begin(), TouchRecord{});
    } else {
        record = &live_.emplace_back();
    }
    const float slop = kTapSlopInches * screen.dpi;
    // The time runs from the previous tap's lift to this touch-down: after a lift at 2.00 s, a
    // touch nearby at 2.25 s has tapCount 2, while one at 2.35 s starts again at 1.
    int taps = 1;
    if (lastTap_ && now - lastTap_->time <= kMultiTapSeconds && glm::distance(position, lastTap_->position) <= slop)
        taps = lastTap_->count + 1;
    record->touch = Touch{};
    record->touch.fingerId = fingerId;
    record->touch.position = position;
    record->touch.tapCount = taps;
    record->startPosition = position;
    record->lastFramePosition = position;
    record->op = FrameOp::Began;
}

void InputSystem::TouchMove(int fingerId, Vec2 position) {
    TouchRecord* record = FindTouch(fingerId);
    if (!record || record->op == FrameOp::Ended) return;
    record->touch.position = position;
    // Only None is upgraded, so a touch in its first frame stays Began.
    if (record->op == FrameOp::None) record->op = FrameOp::Moved;
}

void InputSystem::TouchEnd(int fingerId, Vec2 position, TouchPhase phase, double now) {
    TouchRecord* record = FindTouch(fingerId);
    if (!record || record->op == FrameOp::Ended) return;
    record->touch.position = position;
    record->touch.phase = phase;
    record->op = FrameOp::Ended;
    const float slop = kTapSlopInches * screen.dpi;
    // Only the lift point is compared with the start: neither the path between them nor the time
    // held matters. A drag or a cancel clears lastTap_, so the next touch counts from 1.
    if (phase == TouchPhase::Ended && glm::distance(position, record->startPosition) <= slop)
        lastTap_ = LastTap{position, now, record->touch.tapCount};
    else
        lastTap_.reset();
}

// A button is held while its injected state or a bound key holds it, and the edges come from
// comparing that with last frame. Releasing one of two holders therefore gives no up edge.
void InputSystem::UpdateButtonsAndAxes(float dt) {
    for (ButtonState& b : buttons_) {
        bool held = b.injected;
        for (KeyCode key : b.keys) held = held || keyHeld_[static_cast<std::size_t>(key)];
        b.down = held && !b.held;
        b.up = !held && b.held;
        b.held = held;
    }
    auto pressed = [&](KeyCode key, int button) {
        // Reads this frame's held value, so the button loop above must run first.
        return keyHeld_[static_cast<std::size_t>(key)] || (button >= 0 && buttons_[static_cast<std::size_t>(button)].held);
    };
    for (AxisState& a : axes_) {
        // Opposite directions held together cancel to 0.
        const float digital = (pressed(a.positiveKey, a.positiveButton) ? 1.0f : 0.0f) -
                              (pressed(a.negativeKey, a.negativeButton) ? 1.0f : 0.0f);
        // Turning round snaps through zero instead of easing across it.
        if (digital != 0 && a.eased != 0 && (digital > 0) != (a.eased > 0)) a.eased = 0;
        // At 60 frames per second the step is 3/60 = 0.05, so a full press takes 20 frames, a
        // third of a second, to reach 1.
        a.eased = Math::MoveTowards(a.eased, digital, kAxisSensitivity * dt);
        // The analog part is added before clamping: 1 + 0.5 gives 1, and -1 + 0.5 gives -0.5.
        a.raw = Math::Clamp(digital + a.analog, -1.0f, 1.0f);
        a.value = Math::Clamp(a.eased + a.analog, -1.0f, 1.0f);
    }
}

// ---- reads ------------------------------------------------------------------

const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        // Static, because the function returns a reference that must outlive the call.
        static const Touch kNone{};
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(touchCount()) + " touches)");
        return kNone;
    }
    return touches_[static_cast<std::size_t>(index)];
}

bool InputSystem::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && mouseHeld_[static_cast<std::size_t>(button)];
}
bool InputSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && mouseDown_[static_cast<std::size_t>(button)];
}
bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && mouseUp_[static_cast<std::size_t>(button)];
}

namespace {
// std::bitset's operator[] does no range check, so the getters below test this first and rely on
// && to stop there.
bool ValidKey(KeyCode key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCodeCount; }
} // namespace

bool InputSystem::GetKey(KeyCode key) const { return ValidKey(key) && keyHeld_[static_cast<std::size_t>(key)]; }
bool InputSystem::GetKeyDown(KeyCode key) const { return ValidKey(key) && keyDown_[static_cast<std::size_t>(key)]; }
bool InputSystem::GetKeyUp(KeyCode key) const { return ValidKey(key) && keyUp_[static_cast<std::size_t>(key)]; }
// Mouse buttons count as keys here; touches and injected named buttons do not.
bool InputSystem::anyKey() const { return keyHeld_.any() || mouseHeld_.any(); }
bool InputSystem::anyKeyDown() const { return keyDown_.any() || mouseDown_.any(); }

bool InputSystem::GetButton(std::string_view name) const {
    const ButtonState* b = LookUpButton(name);
    return b && b->held;
}
bool InputSystem::GetButtonDown(std::string_view name) const {
    const ButtonState* b = LookUpButton(name);
    return b && b->down;
}
bool InputSystem::GetButtonUp(std::string_view name) const {
    const ButtonState* b = LookUpButton(name);
    return b && b->up;
}

float InputSystem::GetAxis(std::string_view name) const {
    const AxisState* a = LookUpAxis(name);
    return a ? a->value : 0.0f;
}
float InputSystem::GetAxisRaw(std::string_view name) const {
    const AxisState* a = LookUpAxis(name);
    return a ? a->raw : 0.0f;
}

} // namespace engine
