/*
 * Forwards static input reads to the InputSystem of the engine that is current at the moment of
 * the call. Nothing is stored here, so the answers are whatever that system's last BeginFrame
 * settled. Only mousePosition reshapes its value, widening the 2D position to a Vec3 with z = 0.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Looked up on each call instead of cached, so a read goes to whichever engine is current then.
InputSystem& In() { return Engine::Current().input(); }
} // namespace

int Input::touchCount() { return In().touchCount(); }
Touch Input::GetTouch(int index) { return In().GetTouch(index); }
// The reference is to the system's own list, which BeginFrame clears and refills; copy it to
// compare frames.
const std::vector<Touch>& Input::touches() { return In().touches(); }
bool Input::touchSupported() { return In().touchSupported(); }
bool Input::simulateTouchWithMouse() { return In().simulateTouchWithMouse; }

Vec3 Input::mousePosition() {
    const Vec2 p = In().mousePosition();
    return Vec3(p.x, p.y, 0);
}
Vec2 Input::mouseScrollDelta() { return In().mouseScrollDelta(); }
const std::string& Input::inputString() { return In().inputString(); }
bool Input::GetMouseButton(int button) { return In().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return In().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return In().GetMouseButtonUp(button); }

bool Input::GetKey(KeyCode key) { return In().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return In().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return In().GetKeyUp(key); }
bool Input::anyKey() { return In().anyKey(); }
bool Input::anyKeyDown() { return In().anyKeyDown(); }

bool Input::GetButton(std::string_view name) { return In().GetButton(name); }
bool Input::GetButtonDown(std::string_view name) { return In().GetButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return In().GetButtonUp(name); }

float Input::GetAxis(std::string_view name) { return In().GetAxis(name); }
float Input::GetAxisRaw(std::string_view name) { return In().GetAxisRaw(name); }

} // namespace engine
