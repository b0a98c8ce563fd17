#pragma once
// Input as game code reads it: the static facade over the running engine's
// InputSystem (touches, mouse, keys, named buttons, axes). Escape is also the
// device's back key. Positions are screen pixels, origin bottom-left.
#include "engine/input/InputSystem.h"

#include <string_view>
#include <vector>

namespace engine {

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    static bool simulateTouchWithMouse();

    // (x, y, 0) in pixels.
    static Vec3 mousePosition();
    static Vec2 mouseScrollDelta();
    // Characters typed since the previous frame, UTF-8.
    static const std::string& inputString();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Held / pressed this frame / released this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // "DPadUp", "DPadDown", "DPadLeft", "DPadRight", "Back".
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // "Horizontal", "Vertical".
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
};

} // namespace engine
