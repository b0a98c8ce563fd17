/*
 * Plays one key press as a whole remote gesture through InputSystem: an arrow picks the direction
 * of a swipe from the screen centre, while a select key injects a mouse press and release and
 * returns early.
 */
#include "engine/input/RemoteSurface.h"

#include "engine/input/InputSystem.h"

namespace engine {

bool RemoteSurface::Press(InputSystem& input, KeyCode key) {
    Vec2 way{0, 0};
    switch (key) {
    case KeyCode::UpArrow: way = {0, 1}; break;
    case KeyCode::DownArrow: way = {0, -1}; break;
    case KeyCode::LeftArrow: way = {-1, 0}; break;
    case KeyCode::RightArrow: way = {1, 0}; break;
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
    case KeyCode::Space:
        // The remote's click is its surface pressed: the mouse's first button.
        input.InjectMouse(input.mousePosition(), 0, true);
        input.InjectMouse(input.mousePosition(), 0, false);
        return true;
    default: return false;
    }
    // On a 1280 by 720 screen RightArrow swipes from (640, 360) to (880, 360).
    const Vec2 centre{static_cast<float>(input.screen.width) * 0.5f, static_cast<float>(input.screen.height) * 0.5f};
    input.InjectTouch(kFingerId, TouchPhase::Began, centre);
    input.InjectTouch(kFingerId, TouchPhase::Moved, centre + way * kSwipeLength);
    // Ends where the move ended, so lifting adds no travel.
    input.InjectTouch(kFingerId, TouchPhase::Ended, centre + way * kSwipeLength);
    return true;
}

} // namespace engine
