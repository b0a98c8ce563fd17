#pragma once
// The input state of one engine: touches, mouse, keys, named buttons and axes.
// Hosts, headless scripts and tests inject events at any time; BeginFrame (the
// start of every frame) turns the events injected since into that frame's
// state. A key, button or finger changes at most once per frame, so a press and
// a release injected between the same two frames are seen as down in one frame
// and up in the next; later events wait for the following frame, in order.
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Screen.h"
#include "engine/input/Touch.h"

#include <bitset>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class InputSystem {
public:
    static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

    InputSystem();

    // Start of a frame: injected events become this frame's state.
    void BeginFrame();

    // ---- injection: one way in for hosts, headless scripts and tests ----
    // Anything but Began for a finger that is not down is ignored, with a warning.
    // A Moved to where the finger already is changes nothing (it stays Stationary).
    void InjectTouch(int fingerId, TouchPhase phase, Vec2 position);
    void InjectKey(KeyCode key, bool down);
    void InjectButton(std::string_view name, bool down);
    // An analog part (stick, remote touch surface) added to what the keys and
    // the d-pad give; it holds until injected again.
    void InjectAxis(std::string_view name, float value);
    void InjectMouse(Vec2 position);
    void InjectMouse(Vec2 position, int button, bool down);
    void InjectScroll(Vec2 delta);
    // Typed characters, UTF-8, as the host's text input gives them (after the
    // keyboard layout and dead keys); they reach the game as the next frame's
    // inputString, in order.
    void InjectText(std::string_view utf8);
    // Focus lost: every key, button and mouse button held is released, every
    // touch is cancelled and the analog axis parts go back to 0, in one frame.
    void ReleaseAll();

    // The left mouse button then drives a touch (fingerId Touch::kMouseFingerId)
    // shown first in the touch list; the desktop host sets this.
    bool simulateTouchWithMouse = false;
    void SetTouchSupported(bool supported) { touchSupported_ = supported; }

    // Set by the host; read through Screen.
    ScreenState screen;

    // ---- room to grow: more named buttons, more keys on a button ----
    void DefineButton(std::string name);
    bool HasButton(std::string_view name) const;
    // The key holds the button down too (the arrow keys are bound to the d-pad buttons).
    void BindKey(std::string_view button, KeyCode key);

    // ---- what the game reads (through the Input facade) ----
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Out of range: logs an error and returns an empty touch.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    // True when the host said so or the mouse simulates touches.
    bool touchSupported() const { return touchSupported_ || simulateTouchWithMouse; }

    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseScrollDelta() const { return scroll_; }
    // The characters typed since the previous frame, UTF-8.
    const std::string& inputString() const { return text_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;

    // Unknown names give false and one warning line per name.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    // In [-1, 1]. GetAxisRaw: -1, 0 or 1 from keys and d-pad plus the analog
    // part; GetAxis eases the key and d-pad part in and out. Unknown names give 0.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;

private:
    enum class EventKind { Touch, Key, Button, Axis, MouseMove, MouseButton, Scroll, ReleaseAll };
    struct Event {
        EventKind kind;
        int id = 0;  // finger, key, button index, axis index or mouse button
        TouchPhase phase = TouchPhase::Began;
        Vec2 vec{0, 0};
        bool down = false;
        float value = 0;
    };

    enum class FrameOp { None, Began, Moved, Ended };
    struct TouchRecord {
        Touch touch;
        Vec2 startPosition{0, 0};
        Vec2 lastFramePosition{0, 0};
        double lastChange = 0;
        FrameOp op = FrameOp::None;
    };

    struct ButtonState {
        std::string name;
        std::vector<KeyCode> keys;
        bool injected = false;
        bool held = false;
        bool down = false;
        bool up = false;
    };

    struct AxisState {
        std::string name;
        KeyCode negativeKey, positiveKey;
        int negativeButton, positiveButton;
        float analog = 0;
        float eased = 0;  // the key and d-pad part after easing
        float raw = 0;
        float value = 0;
    };

    struct LastTap {
        Vec2 position;
        double time;
        int count;
    };

    // A key, button, finger, ... that an event changes, and whether the change is
    // a transition (press, release, touch begin or end) or a coalescing move.
    using Channel = std::uint64_t;
    struct ChannelUse {
        Channel channel;
        bool transition;
    };

    void Enqueue(Event event) { pending_.push_back(event); }
    enum class Effect { Changes, NoChange, UnknownTouch };
    // Fills uses with the channels the event touches; says whether it would change anything now.
    Effect ChannelsOf(const Event& event, std::vector<ChannelUse>& uses) const;
    void Apply(const Event& event, double now);
    void TouchBegin(int fingerId, Vec2 position, double now);
    void TouchMove(int fingerId, Vec2 position);
    void TouchEnd(int fingerId, Vec2 position, TouchPhase phase, double now);
    TouchRecord* FindTouch(int fingerId);
    const TouchRecord* FindTouch(int fingerId) const;
    void UpdateButtonsAndAxes(float dt);

    int ButtonIndex(std::string_view name) const;
    int AxisIndex(std::string_view name) const;
    const ButtonState* LookUpButton(std::string_view name) const;
    const AxisState* LookUpAxis(std::string_view name) const;
    void WarnOnce(std::set<std::string, std::less<>>& warned, std::string_view kind, std::string_view name) const;

    std::vector<Event> pending_;

    std::vector<TouchRecord> live_;
    std::vector<Touch> touches_;
    std::optional<LastTap> lastTap_;
    bool touchSupported_ = false;

    std::bitset<kKeyCodeCount> keyHeld_, keyDown_, keyUp_;

    Vec2 mousePosition_{0, 0};
    Vec2 scroll_{0, 0};
    std::string text_, pendingText_;
    std::bitset<kMouseButtons> mouseHeld_, mouseDown_, mouseUp_;

    std::vector<ButtonState> buttons_;
    std::vector<AxisState> axes_;

    mutable std::set<std::string, std::less<>> warnedButtons_;
    mutable std::set<std::string, std::less<>> warnedAxes_;
};

} // namespace engine
